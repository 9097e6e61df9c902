// C runs the right side of && and || only when the left side does not decide, and only the chosen value of
// ?:. The builders note the Logic and Switch blocks of those nodes; once every diagram is read and the
// functions' writes are known, the inputs of each that call a function changing variables not its own, or
// divide by what may be 0, are built to run only where C runs them (ConditionalInputs.h). A call changes
// nothing unless the called function changes something outside itself; a division by the same whichever
// value of ?: C chooses is made by C too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Conversion;

// The functions a value text calls, by name, in written order.
std::vector<std::string> calledFunctions(std::string_view text);

// Notes the Logic block of a && or || node of the diagram being read whose right side is `right`: its
// calls, and its divisions and subscripts unless they are made only on a condition of its own.
void noteShortCircuitText(Conversion& model, const std::string& block, const std::vector<std::string>& right,
                          int32_t idLine);

// Notes the Switch block of a ?: node of the diagram being read: the calls of both values, and their
// divisions and subscripts unless both make the same.
void noteChosenValues(Conversion& model, const std::string& block, std::string_view whenTrue,
                      std::string_view otherwise, int32_t idLine);

// Notes a Logic or Switch block of the diagram being read whose conditional inputs call `callees` and, when
// `mayFault`, divide by what may be 0 or index an array by what may lie outside it.
void noteConditionalBlock(Conversion& model, const std::string& block, std::vector<std::string> callees,
                          bool mayFault, int32_t idLine);

// Notes the Logic block of a && or || node drawn with its operands as nodes of their own: what feeds its
// right input is looked at once the links are known.
void noteShortCircuitBlock(Conversion& model, const std::string& block, int32_t idLine);
