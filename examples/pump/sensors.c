/* Sensor acquisition: synthetic samples, a first-order filter and a calibration table. */
#include "pump.h"

/* Calibration: raw counts every 128 steps to pressure in decibar. */
static const int calibration[TABLE_SIZE] = {0, 40, 95, 160, 240, 330, 430, 545, 670};

int int_abs(int value)
{
    if (value < 0)
        return -value;
    return value;
}

int clamp(int value, int low, int high)
{
    if (value < low) {
        return low;
    } else if (value > high) {
        return high;
    }
    return value;
}

/* Linear interpolation in the calibration table; inputs outside the table are held at its ends. */
int table_lookup(int x)
{
    int index;
    int fraction;
    int low;
    int high;

    if (x <= 0)
        return calibration[0];
    index = x / 128;
    if (index >= TABLE_SIZE - 1)
        return calibration[TABLE_SIZE - 1];
    fraction = x % 128;
    low = calibration[index];
    high = calibration[index + 1];
    return low + (high - low) * fraction / 128;
}

int filter_step(int previous, int sample, int shift)
{
    return previous + (sample - previous) / (1 << shift);
}

void sensors_update(SensorBank *bank, int tick)
{
    int i;
    int sample;

    for (i = 0; i < SENSOR_COUNT; i++) {
        /* A slow ramp with a small saw-tooth ripple, different for each sensor. */
        sample = tick * 9 + i * 37 + (tick * (i + 3)) % 23;
        if (i == 2 && tick % 17 == 0)
            sample = -1;
        if (sample < 0) {
            bank->faults++;
            continue;
        }
        bank->raw[i] = sample;
        bank->filtered[i] = filter_step(bank->filtered[i], sample, 2);
    }
}

/* The median of the two middle sensors after calibration. */
int sensors_pressure(SensorBank *bank)
{
    int a;
    int b;

    a = table_lookup(bank->filtered[1]);
    b = table_lookup(bank->filtered[2]);
    return (a + b) / 2;
}
