// C computes the right side of && and || only when the left side does not decide, and only the chosen
// value of ?:. A Logic or Switch block takes every input it has, so where such an input calls a function
// that changes variables, divides by what may be 0 or takes an element of an array at an index that may
// lie outside it, the blocks that compute only that input move into an
// action subsystem that an If runs only where C computes it, and a Merge hands on what it computed: the
// Logic block takes the Merge as its right input; a Switch gives way to the Merge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Conversion;

// The blocks that compute one conditional input of a block, and nothing else, by element index; the
// block feeding the input directly is among them unless it feeds something else too.
struct ConditionalInput {
    int32_t port = 0;
    std::vector<size_t> blocks;
};

// The conditional inputs of the Logic (AND, OR: its second input) or Switch (its first and third inputs)
// block `at`, in port order; none for a block of another kind or one whose condition (the Logic's first
// input, the Switch's second) no line reaches.
std::vector<ConditionalInput> conditionalInputs(Conversion& model, size_t at);

// Builds the inputs of block `at`, as conditionalInputs gives them, into action subsystems run where C
// computes them.
void buildConditionalBranches(Conversion& model, size_t at, const std::vector<ConditionalInput>& inputs);
