// The frame every loop becomes: a "While Iterator\nSubsystem" holding a WhileIterator block and a "While
// Subsystem" whose contents are the loop body, which hands the loop condition out at the end of each pass.
// A `while` frame also takes the initial condition, computed outside, through an Inport.
#pragma once

#include "lowering/GroupRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>

class Conversion;

struct LoopFrame {
    size_t outer = 0;
    size_t body = 0;
};

// Appends the frame with its outer subsystem at [left, top, left + 115, top + 45] in the current system;
// for a `while` frame also the initial-condition subsystem at (conditionX, top) and its line. `condition`
// is plain C; an empty one is read as true, as C reads a for loop without condition.
LoopFrame addLoopFrame(Conversion& model, const GroupRecords& group, bool doWhile, int32_t left, int32_t top,
                       const std::string& condition, int32_t conditionX);

// Appends, inside the body, the condition subsystem at (x, y) and the Outport that hands its value to the
// iterator, both placed below the body's own blocks.
void addBodyCondition(Conversion& model, const LoopFrame& frame, const std::string& condition, int32_t x,
                      int32_t y);

// The href of the group's first link: the body diagram.
std::string bodyDiagramOf(const GroupRecords& group);
