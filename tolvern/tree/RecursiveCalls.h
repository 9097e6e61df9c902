// Recursion, found on the nesting of the model's systems before it is written: a statement's subsystem holds
// its body, a call's subsystem its callee's diagram (bound by the call bindings), so a function that calls
// itself, directly or through others, would hold itself without end. The model's blocks cannot express
// that: a call met inside a subsystem of its own key is written as its ports alone.
//
// Only a cycle in the graph of which system holds which can give such a call; the walk that finds them goes
// down only where the graph leads to a cycle (or back to a diagram file at the top of the model), in the
// order the writer writes the systems, and meets each call in every place the model file holds it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class Conversion;

struct RecursiveCall {
    size_t block;       // the call's SubSystem block
    std::string holder; // the system whose contents hold it where it is met: a body, or a function's diagram
};

// The calls that the model file would hold inside a subsystem of their own key, each time it would hold
// one, in the order the model file holds them. Past `limit` subsystems met the walk stops: a model file
// holding more elements than that is not written. `topLevel` is the model's topLevelSystems().
std::vector<RecursiveCall> recursiveCalls(Conversion& model, const std::vector<bool>& topLevel, size_t limit);

// Warns about each such call, naming the function whose diagram holds it: its subsystem is written empty.
void warnRecursiveCalls(Conversion& model, const std::vector<bool>& topLevel, size_t limit);
