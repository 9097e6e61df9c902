// An operand that writes a variable as C evaluates it: an assignment `r = (a*2)`, an increment or a
// decrement `(n)--`, `++(i)`, standing as a whole operand of a condition, an argument or a value. It is
// built as C runs it: a subsystem that computes the value, writes the variable, and hands on the value C
// gives the expression (the value assigned; the variable's value before a postfix step, after a prefix
// one). The node of an increment inside a larger expression (`j = i++ + 1`) is built the same way.
#pragma once

#include "conversion/Element.h"
#include "conversion/SharedText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Conversion;
struct SplitExpression;

// The operand's subsystem, not yet appended, its contents appended already; none for a text that writes
// nothing (or writes in a form not built: `a += 2`, an element `t[i] = 1`).
std::optional<Element> effectOperandElement(Conversion& model, std::string_view text, const std::string& role,
                                            const SharedText& system);

// Whether the node group being read is an increment or decrement node that feeds others; `node` becomes
// its subsystem then, the node's one output giving the value C uses.
bool buildIncrementValue(Conversion& model, const std::string& caption, Element& node);

// Warns about each write of an operand on the right of && or ||, or of a value of ?:, in the diagram being
// read: the model makes it whatever C's condition gives.
void noteConditionalWrite(Conversion& model, std::string_view operand);

// Warns about a write of a condition's operand to a variable another operand of the condition reads too:
// the model orders that read and the write by nothing, where C orders them.
void checkConditionReads(Conversion& model, const std::vector<SplitExpression>& expressions);
