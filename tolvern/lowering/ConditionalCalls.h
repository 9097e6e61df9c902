// C runs the right side of && and || only when the left side does not decide, and only the chosen value of
// ?:. The model computes every operand of its Logic and Switch blocks, so what stands there runs where C
// would not run it. A call changes nothing unless the called function changes something outside itself:
// such calls are reported once every diagram is read and the functions' writes are known. A division or
// remainder by what may be 0 is reported always, as the model divides by 0 where C's condition kept it from
// doing so; unless C divides by the same whichever value of ?: it chooses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Conversion;
class StatementTree;

// The functions a value text calls, by name, in written order.
std::vector<std::string> calledFunctions(std::string_view text);

// Notes that the model runs the calls and divisions of `text` where C may not: in the diagram being read,
// for the node on `idLine`.
void noteConditionallyRun(Conversion& model, std::string_view text, int32_t idLine);

// Notes that the model computes both values of a ?: node of the diagram being read, where C computes one:
// their calls, and their divisions unless both divide by the same.
void noteChosenValues(Conversion& model, std::string_view whenTrue, std::string_view otherwise, int32_t idLine);

// Notes the Logic block of a && or || node of the diagram being read.
void noteShortCircuitBlock(Conversion& model, const std::string& block, int32_t idLine);

// Warns about each noted division, and each noted call of a function that writes a variable not its own,
// or calls one that does.
void warnConditionallyRun(Conversion& model, StatementTree& tree);
