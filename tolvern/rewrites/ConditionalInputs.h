// The blocks the builders noted for && and || and ?: (ConditionalCalls.h), looked at once every diagram is
// read and the functions' writes are known: the inputs of each that call a function changing variables not
// its own, or divide by what may be 0, are built to run only where C runs them (ConditionalBranches.h).
#pragma once

class Conversion;
class StatementTree;

// Builds the conditional inputs of every noted block, and of its copies, that call a function changing a
// variable not its own, directly or through its calls, or divide by what may be 0, to run only where C
// runs them.
void buildConditionalInputs(Conversion& model, StatementTree& tree);
