/*
 * Turns the texts of C integer and character literals into 32-bit values and takes constant
 * identifiers apart. The three integer readers share digitRun and differ only in base and digit
 * test. characterValue strips the quotes, lets nextCharacter consume the text piece by piece, and
 * then combines the pieces. Nothing here keeps state, and the value functions report no errors: an
 * empty text simply gives 0.
 */
#include "expressions/KoCsteFunct.h"

#include <vector>

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

bool isHexDigit(char c) {
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a character that isHexDigit accepts and does not check it. The two comparisons rely on
// the ASCII order of digits, then capitals, then small letters.
int hexDigitValue(char c) {
    if (c <= '9')
        return c - '0';
    if (c <= 'F')
        return c - 'A' + 10;
    return c - 'a' + 10;
}

namespace {

// Accumulates in unsigned so that overflow wraps with defined behaviour: 4294967295 comes out as
// -1. For 12u the run gives 1, then 12, and stops at the u.
int32_t digitRun(std::string_view text, uint32_t base, bool (*isDigit)(char)) {
    uint32_t value = 0;
    for (char c : text) {
        if (!isDigit(c))
            break;
        value = value * base + static_cast<uint32_t>(hexDigitValue(c));
    }
    return static_cast<int32_t>(value);
}

int32_t signedByte(int32_t value) {
    return static_cast<int8_t>(static_cast<uint8_t>(value & 0xff));
}

} // namespace

int32_t decimalValue(std::string_view text) {
    return digitRun(text, 10, isDecimalDigit);
}

int32_t octalValue(std::string_view text) {
    return digitRun(text, 8, isOctalDigit);
}

// The text must come without its 0x prefix, since the run would end at the x and give 0.
int32_t hexValue(std::string_view text) {
    return digitRun(text, 16, isHexDigit);
}

namespace {

// Value of the character or escape sequence at the start of the text, which it then leaves; an escape's
// value is not reduced to a byte here.
uint32_t nextCharacter(std::string_view& text) {
    // The text must not be empty here; characterValue's loop condition ensures that.
    if (text.front() != '\\') {
        const auto value = static_cast<unsigned char>(text.front());
        text.remove_prefix(1);
        return value;
    }
    text.remove_prefix(1);
    if (text.empty())
        return 0;
    const char kind = text.front();
    text.remove_prefix(1);
    switch (kind) {
    case 'a':
        return 7;
    case 'b':
        return 8;
    case 'f':
        return 12;
    case 'n':
        return 10;
    case 'r':
        return 13;
    case 't':
        return 9;
    case 'v':
        return 11;
    // Takes as many hexadecimal digits as follow, with no limit; none at all gives 0.
    case 'x': {
        size_t digits = 0;
        while (digits < text.size() && isHexDigit(text[digits]))
            ++digits;
        const auto value = static_cast<uint32_t>(hexValue(text.substr(0, digits)));
        text.remove_prefix(digits);
        return value;
    }
    default:
        break;
    }
    if (!isOctalDigit(kind))
        return static_cast<unsigned char>(kind); // \" \' \? \\ stand for themselves
    // An octal escape has at most three digits, and kind is already the first: \101 goes 1, 8, 65,
    // and any further digit is a character of its own.
    size_t digits = 0;
    while (digits < 2 && digits < text.size() && isOctalDigit(text[digits]))
        ++digits;
    uint32_t value = static_cast<uint32_t>(kind - '0');
    for (size_t i = 0; i < digits; ++i)
        value = value * 8 + static_cast<uint32_t>(text[i] - '0');
    text.remove_prefix(digits);
    return value;
}

} // namespace

int32_t characterValue(std::string_view text) {
    const bool wide = !text.empty() && text.front() == 'L';
    if (wide)
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '\'')
        text.remove_prefix(1);
    if (!text.empty() && text.back() == '\'')
        text.remove_suffix(1);
    std::vector<uint32_t> characters;
    while (!text.empty())
        characters.push_back(nextCharacter(text));
    if (characters.empty())
        return 0;
    // A wide constant takes its last character and skips the reduction to a signed byte, so
    // L'\xff' is 255 where '\xff' is -1.
    if (wide)
        return static_cast<int32_t>(characters.back());
    if (characters.size() == 1)
        return signedByte(static_cast<int32_t>(characters.front()));
    // Several characters make an int of their bytes, the first highest; gcc keeps the last four.
    uint32_t value = 0;
    // Each shift moves the earlier bytes up, and a fifth character pushes the first one out:
    // 'abcde' gives 0x62636465.
    for (uint32_t character : characters)
        value = (value << 8) | (character & 0xff);
    return static_cast<int32_t>(value);
}

// Writes to literal only on success. The number may carry a sign but needs at least one digit, and
// the literal part ends at the first white space and must not be empty.
bool splitConstantIdentifier(std::string_view text, std::string_view prefix, std::string& literal) {
    if (!text.starts_with(prefix))
        return false;
    size_t pos = prefix.size();
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        ++pos;
    size_t digits = pos;
    while (pos < text.size() && isDecimalDigit(text[pos]))
        ++pos;
    if (pos == digits || pos >= text.size() || text[pos] != '_')
        return false;
    std::string_view rest = text.substr(pos + 1);
    size_t end = rest.find_first_of(" \t\r\n\v\f");
    rest = rest.substr(0, end);
    if (rest.empty())
        return false;
    literal = std::string(rest);
    return true;
}
