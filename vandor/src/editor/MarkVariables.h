// What the drawing needs of the simulation's variable table: when a mark or its wire goes away, the
// variable it named loses its input or monitor role.
#pragma once

#include <string>

class MarkVariables {
public:
    virtual ~MarkVariables() = default;
    // Both do nothing when no variable has the name.
    virtual void RemoveInputRole(const std::string& name) = 0;
    virtual void RemoveMonitorRole(const std::string& name) = 0;
};
