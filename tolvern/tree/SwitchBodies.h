// The case bodies of a switch as the analyser draws them, read once for the statement tree (whether the
// switch has nothing but its default) and for the lowering (the SwitchCase block and its action
// subsystems): the text "exp" and the switch expression, then for each body its labels ("case" and a
// value, "default") and the link to its body diagram around the text "statement <n>".
#pragma once

#include "conversion/TagRecord.h"

#include <cstddef>
#include <string>
#include <vector>

struct DrawnCaseBody {
    // The values of the case labels drawn before it, with their entities decoded.
    std::vector<std::string> values;
    // Whether "default" labels it too.
    bool isDefault = false;
    std::string body;
};

struct DrawnSwitch {
    std::string expression;
    std::vector<DrawnCaseBody> bodies;
};

// The switch of the group whose `count` records start `records` (record 0 the group, record 1 its frame).
DrawnSwitch drawnSwitch(const std::vector<TagRecord>& records, size_t count);

// Whether the switch always runs its one body: no case value labels it, or "default" does.
bool isDefaultOnly(const DrawnSwitch& drawing);
