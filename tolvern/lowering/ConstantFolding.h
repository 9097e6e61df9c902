// The value of an expression of constants that a diagram draws as blocks: a static variable's
// initialiser such as `PERIOD - 1` or `3 * 100 + 7`, which C computes once, before the program starts.
#pragma once

#include "conversion/Conversion.h"
#include "conversion/InputFeeds.h"

#include <optional>
#include <string>
#include <vector>

struct FoldedConstant {
    // As a Constant's value is written: "9", "307", "2.5".
    std::string value;
    // The blocks and lines that compute it, which the value replaces.
    std::vector<size_t> elements;
};

// The value the block gives when it and everything that feeds it (as `feeds`, of the block's system, tell)
// are constants, sums, products, gains and conversions of them, each input fed by one line that does not
// branch; none otherwise, or when C would divide by zero or leave the value undefined.
std::optional<FoldedConstant> foldedConstant(const Conversion& model, const InputFeeds& feeds, size_t block);
