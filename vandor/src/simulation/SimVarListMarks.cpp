#include "simulation/SimVarListMarks.h"

#include "simulation/SimVarList.h"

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
    if (index >= 0)
        variables->RemoveMonitor(index);
}
