/* Speed control: a proportional-integral controller with anti-windup. */
#include "pump.h"

#define KP_NUM 3
#define KP_DEN 2
#define KI_DEN 8
#define INTEGRAL_LIMIT 4000

int controller_step(Pump *pump, int pressure)
{
    int error;
    int command;

    error = pump->setpoint - pressure;
    pump->integral = pump->integral + error;
    /* Bounding the sum at 4000 either way keeps its share of the command within 500, however long
       an error lasts. */
    pump->integral = clamp(pump->integral, -INTEGRAL_LIMIT, INTEGRAL_LIMIT);
    command = error * KP_NUM / KP_DEN + pump->integral / KI_DEN;
    if (command > MAX_SPEED) {
        command = MAX_SPEED;
        pump->alarms |= 1;
    } else if (command < 0) {
        /* Alarm bit 0 keeps its value here; only a command within range clears it. */
        command = 0;
    } else {
        pump->alarms &= ~1;
    }
    return command;
}
