// The inputs a function is run on: for every parameter and global it reads, the edges of its type, zero,
// negatives and the values around every constant the function holds (c-1, c, c+1), met in pairs that
// rotate, then cases where two inputs are equal. Deterministic: the same slots give the same cases.
#pragma once

#include "CType.h"

#include <set>
#include <vector>

struct InputSlot {
    CType type;
    bool varied = true; // false: a global the function does not name, which only has to be compared
};

// A function of one varied input gets at least this many distinct values for it.
constexpr size_t SINGLE_INPUT_VALUES = 72;

// One vector of values per case, one value per slot, each already in its slot's type.
std::vector<std::vector<CValue>> inputCases(const std::vector<InputSlot>& slots,
                                            const std::set<long long>& constants);
