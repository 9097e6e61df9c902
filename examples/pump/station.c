/* The pump's operating states and the station's main loop. */
#include "pump.h"

int printf();

void pump_init(Pump *pump, int setpoint)
{
    pump->state = PUMP_IDLE;
    pump->ticks = 0;
    pump->speed = 0;
    pump->integral = 0;
    pump->setpoint = setpoint;
    pump->alarms = 0;
}

void pump_step(Pump *pump, SensorBank *bank)
{
    int pressure;

    pressure = sensors_pressure(bank);
    /* Counting before the switch means the first step in a new state sees 1, not 0. */
    pump->ticks++;
    switch (pump->state) {
    case PUMP_IDLE:
        if (pump->setpoint > 0 && pump->ticks > 2) {
            pump->state = PUMP_PRIMING;
            pump->ticks = 0;
        }
        break;
    case PUMP_PRIMING:
        /* The ramp gives 150, 300, 450, 600 and 750, then hands over to the controller on the
           fifth step. */
        pump->speed = pump->ticks * 150;
        if (pump->ticks >= 5) {
            pump->state = PUMP_RUNNING;
            pump->ticks = 0;
        }
        break;
    case PUMP_RUNNING:
        pump->speed = controller_step(pump, pressure);
        /* The fourth fault trips the pump. Sensor 2 fails at ticks 0, 17, 34 and 51, so main sees
           this at tick 51; the controller's speed still stands for that step. */
        if (bank->faults > 3) {
            pump->state = PUMP_FAULT;
            pump->ticks = 0;
        }
        break;
    case PUMP_FAULT:
        pump->speed = 0;
        pump->alarms |= 2;
        if (pump->ticks >= 4) {
            /* Without this reset the old count would trip the pump again on its first running
               step. */
            bank->faults = 0;
            pump->state = PUMP_COOLDOWN;
            pump->ticks = 0;
        }
        break;
    /* Handles PUMP_COOLDOWN. PUMP_FAULT has already set the speed to zero, so one step here leads
       back to idle. */
    default:
        pump->speed = pump->speed / 2;
        if (pump->speed < 10) {
            pump->state = PUMP_IDLE;
            pump->ticks = 0;
        }
        break;
    }
}

int main(void)
{
    Pump pump;
    SensorBank bank;
    int tick;
    int i;
    int total;

    for (i = 0; i < SENSOR_COUNT; i++) {
        bank.raw[i] = 0;
        bank.filtered[i] = 0;
    }
    bank.faults = 0;
    pump_init(&pump, 300);
    total = 0;
    tick = 0;
    while (tick < 80) {
        /* Sampling comes first so that the pump acts on this tick's readings. */
        sensors_update(&bank, tick);
        pump_step(&pump, &bank);
        total += pump.speed;
        if (tick % 10 == 0)
            printf("tick %d state %d speed %d pressure %d alarms %u\n", tick, (int)pump.state, pump.speed,
                   sensors_pressure(&bank), pump.alarms);
        tick++;
    }
    printf("total %d faults %d\n", total, bank.faults);
    return 0;
}
