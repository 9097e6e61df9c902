// Texts of expressions: their C text and box labels.
#pragma once

#include "model/SourceText.h"
#include <string>
#include <string_view>

class KoExpression;
class KoObject;

// The expression's C text; empty for a missing expression.
std::string cText(KoExpression* expression);
// The node's box label (appendLabel on an empty string); empty for a missing node.
std::string labelText(KoObject* node);

// A number as a stream writes it by default (six significant digits, no trailing zeros), always with
// the "C" locale's decimal point.
std::string defaultFloat(double value);

// Writes left, symbol and right with a blank wherever two operator characters would otherwise run
// together into another token ("a - -5" must not become "a--5", "a & &b" not "a&&b").
SourceText& writeJoined(SourceText& os, std::string_view left, std::string_view symbol,
                          std::string_view right);

// Whether C binds a postfix operator ("[", "(", ".") to the expression's text as printed without adding
// parentheses: names, element and member accesses, calls, and the fully parenthesised operators.
bool bindsAsPostfixOperand(KoExpression* expression);
