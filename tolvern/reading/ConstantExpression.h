// The value of a constant expression as C computes it before the program starts: an initialiser of a
// variable of the file such as `7200000L / 2` or `(1 << 4) | 1`, once its macros are replaced.
#pragma once

#include "conversion/EnumeratorFile.h"

#include <optional>
#include <string>
#include <string_view>

// The value as a Constant's value is written ("3600000", "2.5"); none when the text is no expression of
// numbers and enumerators with + - * / % << >> & | ^ ~ and parentheses, or when C would leave it undefined
// (a division by zero, a value beyond the target's 32-bit integers).
std::optional<std::string> constantExpressionValue(std::string_view text, const EnumeratorTable& enumerators);
