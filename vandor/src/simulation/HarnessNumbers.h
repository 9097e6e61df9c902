// Numbers written into the generated harness, so that the C the compiler reads means the value the user
// set: floating values with round-trip precision, always with a "." or an exponent so that C reads them
// as double; integer constants as integers.
#pragma once

#include <optional>
#include <string>

// The shortest "%.Ng" text (N = 15..17) that reads back as `value`, with ".0" added when it has neither a
// "." nor an exponent. Nothing for an infinite or NaN value, which has no C literal.
std::optional<std::string> floatingLiteral(double value);

// An integral value as an integer literal (2.0 gives "2"), any other value as floatingLiteral gives it.
std::optional<std::string> integerOrFloatingLiteral(double value);
