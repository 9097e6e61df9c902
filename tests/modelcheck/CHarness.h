// The C side of the check: the prepared source compiled by gcc with the undefined-behaviour sanitizer
// trapping, and a harness that runs every case of every function: the source's writable data put back as
// the program starts (globals and static locals alike), the globals the case sets, then its sequence of
// calls, each printed with the globals after it. A call that traps, runs past a time limit or past as many
// basic blocks as a model may iterate ends its case, and what C leaves undefined (signed overflow, shifts
// out of range, division by zero) is told apart from a result. One process runs all cases: a process per
// case costs too much on a busy machine.
#pragma once

#include "CSourceFacts.h"
#include "InputCases.h"

#include <string>
#include <vector>

struct HarnessGlobal {
    std::string name;
    CType type;
    bool settable = true; // false for a const global: only read
    bool table = false;   // a one-dimensional array: `type` is its elements', set element by element
};

struct HarnessFunction {
    const CFunction* function = nullptr;
    // Per case: the starts of the settable HarnessGlobals in order, then the calls.
    std::vector<CallSequence> cases;
};

struct CaseOutcome {
    enum class Kind { Ended, Undefined, TooLong, Failed } kind = Kind::Failed;
    std::string detail;          // for Failed: the signal or exit status
    CValue result = 0;           // what the function returned (0 for void)
    std::vector<std::vector<CValue>> globals; // every HarnessGlobal after the call, in order (a scalar's one value)
};

// How long one call may run before it counts as endless (on a machine that emulates the 32-bit target,
// as many times longer as the emulation is slower: ThirtyTwoBitRunner).
constexpr long CASE_TIME_LIMIT_USEC = 300000;

// Builds and runs; fills `outcomes` (per function, per case, per call made: a case ends at its last call or
// at the first call that does not end) and returns empty, or returns why the harness
// could not be built or run. `scratch` is a folder for the sources and the program.
std::string runCases(const std::string& source, const std::vector<HarnessGlobal>& globals,
                     const std::vector<HarnessFunction>& functions, const std::string& scratch,
                     std::vector<std::vector<std::vector<CaseOutcome>>>& outcomes);
