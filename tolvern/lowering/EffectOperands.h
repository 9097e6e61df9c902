// An operand that writes a variable as C evaluates it: an assignment `r = (a*2)`, an increment or a
// decrement `(n)--`, `++(i)`, `++(t[i])`, standing as a whole operand of a condition, an argument or a
// value, or inside an operand's arithmetic (`(b)-- * 2`). It is built as C runs it: a subsystem that
// computes the value, writes the variable, and hands on the value C gives the expression (the value
// assigned; the variable's value before a postfix step, after a prefix one; in the variable's or the
// element's type, as C converts what it stores). The node of an increment inside a larger expression
// (`j = i++ + 1`) is built the same way.
#pragma once

#include "conversion/Element.h"
#include "conversion/SharedText.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Conversion;
struct SplitExpression;

// Whether the text is an operand that writes a variable in a form the model builds: an assignment of a
// variable or of an element of a table (`t[i] = v`), an increment or a decrement of either.
bool isEffectOperand(std::string_view text);

// The operand's subsystem, not yet appended, its contents appended already; none for a text that writes
// nothing (or writes in a form not built: `a += 2`, an element of a table of tables `t[i][j]++`).
std::optional<Element> effectOperandElement(Conversion& model, std::string_view text, const std::string& role,
                                            const SharedText& system);

// Whether the node group being read is an increment or decrement node that feeds others; `node` becomes
// its subsystem then, the node's one output giving the value C uses.
bool buildIncrementValue(Conversion& model, const std::string& caption, Element& node);

// Every variable the text writes, also inside its calls' arguments and its arithmetic: the operand of each
// `++` and `--`, the left side of each assignment.
std::set<std::string> writtenVariables(std::string_view text);

// Whether the text names `variable` as a whole word.
bool mentionsVariable(std::string_view text, const std::string& variable);

// The && and || tokens of the conditions, by condition and token index, one side of which writes a
// variable that the other reads: C orders the two, the left side first, and so does the model once the
// right side runs under an If on the left one (ConditionalBranches.h). Any other read, by an operand of
// the conditions, of a variable another operand writes is warned about: the model orders that read and
// the write by nothing, where C orders them or leaves them unordered.
std::set<std::pair<size_t, size_t>> sidesOrderedByWrites(Conversion& model,
                                                         const std::vector<SplitExpression>& expressions);
