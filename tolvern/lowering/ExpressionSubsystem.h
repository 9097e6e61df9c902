// Turns C conditions into a SubSystem that computes them: one block per token (Logic, RelationalOperator,
// Constant, DataStoreRead), the lines between them and one Outport per condition, so that an If, Switch or
// WhileIterator block can take the conditions as signals.
#pragma once

#include "lowering/ExpressionSplitter.h"
#include "conversion/SharedText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Conversion;

struct ExpressionSubsystem {
    size_t index = 0;  // of the SubSystem in the conversion's elements
    int32_t count = 0; // conditions, which are its outputs
};

// Appends the SubSystem `name` (made unique, filing its contents under its own name) to `system` at
// [x, y, x + width, y + height], with its contents and lines. The conditions are plain C texts; an empty
// one computes nothing and takes no output.
ExpressionSubsystem buildExpressionSubsystem(Conversion& model, const std::vector<std::string>& conditions,
                                             const std::string& name, const SharedText& system, int32_t x,
                                             int32_t y, int32_t width, int32_t height);

// Appends the blocks of the split conditions to `system`, in condition and token order, stacking each
// condition two rows below the lowest row of the one before (the rows are changed in place). Returns the
// index of each token's block, in the same order: an operand's subsystem appends its contents before it.
std::vector<size_t> buildExpressionBlocks(Conversion& model, const SharedText& system,
                                          std::vector<SplitExpression>& expressions);
