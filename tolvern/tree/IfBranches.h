// The branches of an if / else-if / else chain as the analyser draws them, read once for the statement tree
// (whether the chain has an else) and for the lowering (the If block and its action subsystems): each
// branch is its keyword ("If", "Else If", "Else"), for a conditional branch the label "exp<n>" and the
// condition in one or more texts, then the link to its body diagram around the text "statement <n>".
#pragma once

#include "conversion/TagRecord.h"

#include <cstddef>
#include <string>
#include <vector>

struct DrawnIfBranch {
    std::string keyword;
    // With its entities decoded; empty without the label.
    std::string condition;
    std::string body;
};

// The branches of the group whose `count` records start `records` (record 0 the group, record 1 its frame),
// in drawing order: branch n ends at the text "statement <n>" that the link to its body holds.
std::vector<DrawnIfBranch> drawnIfBranches(const std::vector<TagRecord>& records, size_t count);

// Whether the If block tests the branch's condition: its keyword is "If" or "Else If", and its condition
// has something besides spaces, tabs and parentheses. Any other branch is the If block's else.
bool testsCondition(const DrawnIfBranch& branch);
