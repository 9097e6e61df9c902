// The value of a C constant as the model writes a Constant's value: decimal numbers stay as they are,
// character constants and hexadecimal or octal integers become their decimal value, and a floating
// constant loses its suffix (2.5f is 2.5).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// None when the text is no constant (a variable, an expression).
std::optional<std::string> constantValue(std::string_view text);

// The model data type of a constant whose C type is no double or int: "single" for a float's (2.5f), which
// C computes with in float, "uint32" for an unsigned int's (3u, 0xFFFFFFF0, which an int does not hold);
// empty for any other text.
std::string constantDataType(std::string_view text);

// The character codes of one C string literal, without the 0 that ends it: "A\\n" gives 65 and 10. None
// for text that is no single literal (a prefix such as L, two literals side by side, a bad escape).
std::optional<std::vector<uint64_t>> stringLiteralCodes(std::string_view text);
