// `i++;`, `++i;`, `i--;` and `--i;` drawn as a statement of their own: the node feeds no other, and C means
// `i = i + 1` (or `- 1`) by it. It is built as that assignment is: a read of the variable, a constant 1, a
// Sum and a write of the variable, in the node's row. An increment inside a larger expression hands its
// value on as well and stays a node without a block.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class Conversion;

// Whether the node group being read is such a statement of a variable named by a plain name; its blocks
// are appended then. `at` is the node's box: left, top, right, bottom.
bool buildIncrementStatement(Conversion& model, const std::string& caption, const std::array<int32_t, 4>& at);
