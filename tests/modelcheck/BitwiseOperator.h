// The library's Bitwise Operator block (a Reference block whose SourceType is "Bitwise Operator") as a
// simulator computes it: on the stored integers of its inputs, which must share one integer type, giving
// that type. A double input is an error a simulator stops at, not a value it rounds.
#pragma once

#include "ModelDataType.h"

#include <optional>
#include <string>
#include <vector>

// The result of `logicop` ("AND", "OR", "NAND", "NOR", "XOR", "NOT") over the operands, each a whole number
// that `type` holds; none for an operator no simulator knows.
std::optional<long double> bitwiseOf(const std::string& logicop, const std::vector<long double>& operands,
                                     const ModelDataType& type);
