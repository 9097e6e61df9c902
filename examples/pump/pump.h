/* Pump station controller: shared types and interfaces. */
#ifndef PUMP_H
#define PUMP_H

#define SENSOR_COUNT 4
/* Nine points spaced 128 counts apart form eight intervals, so the table spans inputs 0 to 1024. */
#define TABLE_SIZE 9
#define MAX_SPEED 3000

typedef enum { PUMP_IDLE, PUMP_PRIMING, PUMP_RUNNING, PUMP_FAULT, PUMP_COOLDOWN } PumpState;

typedef struct {
    int raw[SENSOR_COUNT];
    int filtered[SENSOR_COUNT];
    int faults;
} SensorBank;

typedef struct {
    PumpState state;
    /* Steps taken in the current state; each state change sets it back to zero. */
    int ticks;
    int speed;
    int integral;
    int setpoint;
    /* Bit 0 marks a command cut to MAX_SPEED, bit 1 a visit to PUMP_FAULT. */
    unsigned int alarms;
} Pump;

int int_abs(int value);
int clamp(int value, int low, int high);
int table_lookup(int x);
int filter_step(int previous, int sample, int shift);
void sensors_update(SensorBank *bank, int tick);
int sensors_pressure(SensorBank *bank);
int controller_step(Pump *pump, int pressure);
void pump_init(Pump *pump, int setpoint);
void pump_step(Pump *pump, SensorBank *bank);

#endif
