#include "conversion/ConstantText.h"

#include "conversion/ElementModel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::optional<uint64_t> characterCode(std::string_view text) {
    if (text.size() < 3 || text.front() != '\'' || text.back() != '\'')
        return std::nullopt;
    const std::string_view inner = text.substr(1, text.size() - 2);
    if (inner.size() == 1 && inner[0] != '\\')
        return static_cast<unsigned char>(inner[0]);
    if (inner.size() < 2 || inner[0] != '\\')
        return std::nullopt;
    static constexpr char SIMPLE[] = "n\nt\tr\r0\0a\ab\bf\fv\v\\\\''\"\"??";
    const std::string_view simple(SIMPLE, sizeof SIMPLE - 1);
    if (inner.size() == 2)
        for (size_t i = 0; i + 1 < simple.size(); i += 2)
            if (simple[i] == inner[1])
                return static_cast<unsigned char>(simple[i + 1]);
    // Octal (\101) and hexadecimal (\x41) escapes.
    uint64_t code = 0;
    const bool hex = inner[1] == 'x';
    const size_t first = hex ? 2 : 1;
    if (first >= inner.size())
        return std::nullopt;
    for (size_t i = first; i < inner.size(); ++i) {
        const char c = inner[i];
        const int digit = c >= '0' && c <= '9'          ? c - '0'
                          : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                        : -1;
        if (digit < 0 || (!hex && digit > 7) || code > 0xFFFF)
            return std::nullopt;
        code = code * (hex ? 16 : 8) + static_cast<uint64_t>(digit);
    }
    return code;
}

// 0x1F, 017, with any of the suffixes u, l, ul, ull.
std::optional<uint64_t> integerCode(std::string_view text) {
    while (!text.empty() &&
           (text.back() == 'u' || text.back() == 'U' || text.back() == 'l' || text.back() == 'L'))
        text.remove_suffix(1);
    if (text.size() < 2 || text[0] != '0')
        return std::nullopt;
    const bool hex = text[1] == 'x' || text[1] == 'X';
    const size_t first = hex ? 2 : 1;
    if (first >= text.size() || text.size() - first > (hex ? 16 : 21))
        return std::nullopt;
    uint64_t value = 0;
    for (size_t i = first; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'          ? c - '0'
                          : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                        : -1;
        if (digit < 0 || (!hex && digit > 7))
            return std::nullopt;
        value = value * (hex ? 16 : 8) + static_cast<uint64_t>(digit);
    }
    return value;
}

// The digits of a decimal floating constant whose suffix is taken off (1e-3, .5, 2.5); none for others.
std::optional<std::string> floatingDigits(std::string_view text) {
    const size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    if (mantissa.empty() || mantissa.front() == '-' || !isNumber(mantissa) ||
        mantissa.find_first_of("0123456789") == std::string_view::npos)
        return std::nullopt;
    if (e == std::string_view::npos)
        // A suffix makes a number floating only after a point: 10f is no C.
        return mantissa.find('.') != std::string_view::npos ? std::optional<std::string>(text) : std::nullopt;
    std::string_view exponent = text.substr(e + 1);
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-'))
        exponent.remove_prefix(1);
    if (exponent.empty() || exponent.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::string(text);
}

// A float constant's value is the float nearest its digits, not the double: 0.1f is 0.10000000149011612,
// which is what `f == 0.1f` compares a float variable with.
std::string floatConstantValue(std::string_view digits) {
    const float value = std::strtof(std::string(digits).c_str(), nullptr);
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
    // Digits a float holds exactly keep their own spelling: 2.5f stays 2.5.
    return std::strtod(std::string(digits).c_str(), nullptr) == static_cast<double>(value) ? std::string(digits)
                                                                                         : std::string(text);
}

// 2.5f, 1e-3, .5, 6.02E23L: a decimal floating constant, without its suffix; a float's (f) as its value.
std::optional<std::string> floatingValue(std::string_view text) {
    const bool isFloat = !text.empty() && (text.back() == 'f' || text.back() == 'F');
    const bool suffixed = isFloat || (!text.empty() && (text.back() == 'l' || text.back() == 'L'));
    if (suffixed)
        text.remove_suffix(1);
    const std::optional<std::string> digits = floatingDigits(text);
    if (digits && isFloat)
        return floatConstantValue(*digits);
    return digits;
}

} // namespace

std::optional<std::string> constantValue(std::string_view text) {
    // Before the decimal test: 017 is fifteen.
    if (std::optional<uint64_t> value = integerCode(text))
        return std::to_string(*value);
    if (isNumber(text))
        return std::string(text);
    // 10u, 10UL.
    std::string_view digits = text;
    while (!digits.empty() &&
           (digits.back() == 'u' || digits.back() == 'U' || digits.back() == 'l' || digits.back() == 'L'))
        digits.remove_suffix(1);
    if (digits.size() < text.size() && !digits.empty() &&
        digits.find_first_not_of("0123456789") == std::string_view::npos)
        return std::string(digits);
    if (std::optional<uint64_t> code = characterCode(text))
        return std::to_string(*code);
    return floatingValue(text);
}

std::string constantDataType(std::string_view text) {
    const bool floatSuffix = !text.empty() && (text.back() == 'f' || text.back() == 'F');
    if (floatSuffix)
        return floatingValue(text) ? "single" : "";
    // An integer literal with a u, or an octal or hexadecimal one that an int does not hold (0xFFFFFFF0),
    // is an unsigned int where the target's unsigned int holds it.
    if (text.empty() || text.front() == '\'')
        return "";
    const std::optional<std::string> value = constantValue(text);
    // A floating constant's value has a point or an exponent.
    if (!value || value->find_first_not_of("0123456789") != std::string::npos)
        return "";
    std::string_view digits = text;
    bool unsignedSuffix = false;
    while (!digits.empty() && std::strchr("uUlL", digits.back())) {
        unsignedSuffix = unsignedSuffix || digits.back() == 'u' || digits.back() == 'U';
        digits.remove_suffix(1);
    }
    const unsigned long long number = std::strtoull(value->c_str(), nullptr, 10);
    if (number > 4294967295ULL)
        return "";
    const bool octalOrHex = digits.size() > 1 && digits.front() == '0';
    return unsignedSuffix || (octalOrHex && number > 2147483647ULL) ? "uint32" : "";
}

std::optional<std::vector<uint64_t>> stringLiteralCodes(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::nullopt;
    const std::string_view inner = text.substr(1, text.size() - 2);
    std::vector<uint64_t> codes;
    size_t at = 0;
    while (at < inner.size()) {
        // One character, or one escape: a letter or sign after the backslash, up to three octal digits, or
        // x and every hexadecimal digit after it. Each is read as the character constant it would be.
        size_t length = 1;
        if (inner[at] == '"')
            return std::nullopt;
        if (inner[at] == '\\') {
            if (at + 1 >= inner.size())
                return std::nullopt;
            length = 2;
            const std::string_view rest = inner.substr(at + 1);
            if (rest[0] >= '0' && rest[0] <= '7') {
                length = 1 + std::min<size_t>(3, rest.find_first_not_of("01234567") == std::string_view::npos
                                                     ? rest.size()
                                                     : rest.find_first_not_of("01234567"));
            } else if (rest[0] == 'x') {
                const size_t end = rest.find_first_not_of("0123456789abcdefABCDEF", 1);
                length = 1 + (end == std::string_view::npos ? rest.size() : end);
            }
        }
        const std::optional<uint64_t> code =
            characterCode("'" + std::string(inner.substr(at, length)) + "'");
        if (!code)
            return std::nullopt;
        codes.push_back(*code);
        at += length;
    }
    return codes;
}
