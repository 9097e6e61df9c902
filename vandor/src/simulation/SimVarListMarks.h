// The drawing's view of the simulation's variable table: marks that go away take their role from the
// variable they named.
#pragma once

#include "editor/MarkVariables.h"

class SimVarList;

class SimVarListMarks : public MarkVariables {
public:
    // `table` is the address of the owner's table pointer, so that a renewed table is used; null tables
    // are left alone.
    explicit SimVarListMarks(SimVarList* const* table) : table(table) {}

    void RemoveInputRole(const std::string& name) override;
    void RemoveMonitorRole(const std::string& name) override;

private:
    SimVarList* const* table; // not owned
};
