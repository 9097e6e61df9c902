// The value of a C constant as the model writes a Constant's value: decimal numbers stay as they are,
// character constants and hexadecimal or octal integers become their decimal value, and a floating
// constant loses its suffix (2.5f is 2.5).
#pragma once

#include <optional>
#include <string>
#include <string_view>

// None when the text is no constant (a variable, an expression).
std::optional<std::string> constantValue(std::string_view text);
