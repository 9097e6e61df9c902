// The block a value text of a diagram (an operand of a condition, a call's argument, a loop's start value,
// a `?:` value) becomes: a Constant, a read of the variable's data store, or, for arithmetic of variables,
// numbers and calls such as "(b*2)", "(a)-(1)" or "h(a)", a subsystem whose Sum and Product blocks and call
// subsystems compute it and whose one output is its value. Any other C is reported as operandValue
// reports it.
#pragma once

#include "conversion/Element.h"
#include "conversion/SharedText.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

class Conversion;

// The block, not yet appended, to be placed in `system`; a subsystem's contents are appended already.
Element operandElement(Conversion& model, std::string_view text, const std::string& role,
                       const SharedText& system);

// Appends the operand's block to `system` at [x, y, x + 30, y + 20] and returns its index.
size_t addOperandBlock(Conversion& model, std::string_view text, const std::string& role,
                       const SharedText& system, int32_t x, int32_t y);

// What may fault that the arithmetic of a value text computes whenever it is computed, in a call's
// arguments too: the divisors that may be 0 (anything but a number other than 0) it divides or takes a
// remainder by, and the elements of arrays it takes at an index that may lie outside them (anything but a
// number), each written again in a form of its own: equal texts fault alike. What the text computes only
// on a condition of its own is left out; a text the model cannot compute has none, as it is reported
// anyway.
std::set<std::string> alwaysFaulting(std::string_view text);
