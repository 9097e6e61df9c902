// The cases a function is run on: each a sequence of calls, so that what the function keeps between calls
// (its globals and statics) is met in every state a few calls reach. The inputs are the parameters of each
// call and the globals the function names, which a case either leaves as the program starts them or sets
// before the first call. A table of the file is one input: a case sets all its elements at once, walking
// the same values as a scalar at different paces (ascending, descending, equal neighbours, one negative
// among positives ...), so that a function reading a history or a calibration meets unequal elements. Each input walks the edges of its type, zero, negatives and the values around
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
// A function that keeps static locals, which no case can set, reaches its deeper states only through its
// calls (a timer that runs down over four calls, a phase that follows three others): it also runs this
// many cases of this many calls, each call's inputs at their boundary values, mostly held from the call
// before, so that a state reached stays while a count runs down.
constexpr size_t LONG_CASES = 48;
constexpr size_t CALLS_PER_LONG_CASE = 24;
// A function of one varied input gets at least this many distinct values for it.
constexpr size_t SINGLE_INPUT_VALUES = 72;
// About how many cases the pairs of boundary values may add to one function: each input's boundary values
// are cut to what keeps every pair within it, so a function of many inputs stays bounded.
constexpr size_t PAIR_CASE_BUDGET = 1600;
// How many values a table's start holds: element i takes value i % TABLE_START_VALUES, so that the start
// does not depend on the table's length, which the C and the model each know for themselves.
constexpr size_t TABLE_START_VALUES = 16;

// A global a function names, as its cases vary it.
struct VariedGlobal {
    CType type;         // a table's: its elements'
    bool table = false; // a one-dimensional table of the file, set element by element
};

// What a case sets a global to before the first call: nothing, to leave it as the program starts it (both
// in the C and in the model), or its values: a scalar's one value, a table's TABLE_START_VALUES.
using GlobalStart = std::optional<std::vector<CValue>>;

// The value a start gives a table's element `index` (a scalar's is its element 0).
CValue startElement(const std::vector<CValue>& values, size_t index);

struct CallSequence {
    // Per global the function may set, what it holds before the first call.
    std::vector<GlobalStart> globals;
    // Per call, one value per parameter, each already in its parameter's type.
    std::vector<std::vector<CValue>> calls;

    bool operator==(const CallSequence&) const = default;
};

// `ownState`: the function, or one it calls, keeps static locals (the long cases above).
std::vector<CallSequence> callSequences(const std::vector<CType>& parameters,
                                        const std::vector<VariedGlobal>& globals,
                                        const std::set<long long>& constants, bool ownState = false);
