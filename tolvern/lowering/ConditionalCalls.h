// C runs the right side of && and || only when the left side does not decide, and only the chosen value of
// ?:. The builders note the Logic and Switch blocks of those nodes; once every diagram is read and the
// functions' writes are known, the inputs of each that call a function changing variables not its own,
// divide by what may be 0 or write a variable are built to run only where C runs them
// (ConditionalInputs.h). A call changes nothing unless the called function changes something outside
// itself; a division by the same whichever value of ?: C chooses is made by C too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Conversion;

// The functions a value text calls, by name, in written order.
std::vector<std::string> calledFunctions(std::string_view text);

// Notes the Logic block of a && or || node of the diagram being read whose right side is `right`: its
// calls, its writes, and its divisions and subscripts unless they are made only on a condition of its own.
// `ordersWrite`: one side writes a variable the other reads, which C orders.
void noteShortCircuitText(Conversion& model, const std::string& block, const std::vector<std::string>& right,
                          bool ordersWrite, int32_t idLine);

// Notes the Switch block of a ?: node of the diagram being read: the calls and writes of both values, their
// divisions and subscripts unless both make the same, and a write by the condition of a variable a value
// reads, which C orders.
void noteChosenValues(Conversion& model, const std::string& block, std::string_view condition,
                      std::string_view whenTrue, std::string_view otherwise, int32_t idLine);

// Notes a Logic or Switch block of the diagram being read whose conditional inputs call `callees` and, when
// `mayFault`, divide by what may be 0 or index an array by what may lie outside it, and, when `writes`,
// write a variable or must run after a write the other side makes.
void noteConditionalBlock(Conversion& model, const std::string& block, std::vector<std::string> callees,
                          bool mayFault, bool writes, int32_t idLine);

// Notes the Logic block of a && or || node drawn with its operands as nodes of their own: what feeds its
// right input is looked at once the links are known.
void noteShortCircuitBlock(Conversion& model, const std::string& block, int32_t idLine);

// Whether a condition that C evaluates only where the conditions before it fail (a later one of an else-if
// chain) does what must not happen where C skips it: calls a function, writes a variable or divides by
// what may be 0.
bool skippedConditionHasEffects(std::string_view condition);
