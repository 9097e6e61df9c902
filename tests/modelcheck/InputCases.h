// The cases a function is run on: each a sequence of calls, so that what the function keeps between calls
// (its globals and statics) is met in every state a few calls reach. The inputs are the parameters of each
// call and the globals the function names, which a case either leaves as the program starts them or sets
// before the first call. Each input walks the edges of its type, zero, negatives and the values around
// every constant the function holds (c-1, c, c+1); then every two inputs (the same parameter in two calls
// among them) meet each with the other's boundary values, and two inputs of one call meet as equal pairs.
// Deterministic: the same inputs give the same cases.
#pragma once

#include "CType.h"

#include <cstddef>
#include <optional>
#include <set>
#include <vector>

// Calls in each case.
constexpr size_t CALLS_PER_CASE = 3;
// A function of one varied input gets at least this many distinct values for it.
constexpr size_t SINGLE_INPUT_VALUES = 72;
// About how many cases the pairs of boundary values may add to one function: each input's boundary values
// are cut to what keeps every pair within it, so a function of many inputs stays bounded.
constexpr size_t PAIR_CASE_BUDGET = 1600;

struct CallSequence {
    // Per global the function may set: the value it holds before the first call, or none to leave it as
    // the program starts it (both in the C and in the model).
    std::vector<std::optional<CValue>> globals;
    // Per call, one value per parameter, each already in its parameter's type.
    std::vector<std::vector<CValue>> calls;
};

std::vector<CallSequence> callSequences(const std::vector<CType>& parameters, const std::vector<CType>& globals,
                                        const std::set<long long>& constants);
