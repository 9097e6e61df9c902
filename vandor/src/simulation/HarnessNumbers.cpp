/*
 * Writes doubles as C literals that read back as the same value. The integer form hands what it
 * cannot write over to the floating one, and both return nothing for infinity and NaN.
 */
#include "simulation/HarnessNumbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::optional<std::string> floatingLiteral(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    char text[64];
    // Seventeen digits always restore a double; fewer are tried first, so 0.1 stays "0.1".
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    std::string out = text;
    // Without a point or exponent C would read an integer: 5 becomes "5.0".
    if (out.find_first_of(".eE") == std::string::npos)
        out += ".0";
    return out;
}

std::optional<std::string> integerOrFloatingLiteral(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // Integers up to 2^63 print exactly with "%.0f"; larger ones keep the floating form.
    if (value == std::trunc(value) && std::fabs(value) < 9.2e18) {
        char text[64];
        // Negative zero would print as "-0".
        std::snprintf(text, sizeof text, "%.0f", value == 0 ? 0.0 : value);
        return std::string(text);
    }
    return floatingLiteral(value);
}
