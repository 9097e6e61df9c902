#include "simulation/SimVarListMarks.h"

#include "simulation/SimVarList.h"
#include "simulation/SimulationWindows.h"

void SimVarListMarks::RemoveInputRole(const std::string& name) {
    SimVarList* variables = table ? *table : nullptr;
    if (!variables)
        return;
    const int index = variables->FindByName(name);
    if (index >= 0)
        variables->RemoveInput(index);
}

void SimVarListMarks::RemoveMonitorRole(const std::string& name) {
    SimVarList* variables = table ? *table : nullptr;
    if (!variables)
        return;
    const int index = variables->FindByName(name);
    if (index < 0)
        return;
    // The graph is the monitor's: marking the variable again makes a new one, never a second beside it.
    closeGraph(*variables, index);
    variables->RemoveMonitor(index);
}
