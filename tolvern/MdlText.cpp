/*
 * Builds the pieces of the model text by appending to a string. The append functions do the work
 * and the forms returning a string run them on an empty one, so both give the same characters;
 * separated() alone puts its line together itself.
 */
#include "MdlText.h"

#include <charconv>

namespace MdlText {

namespace {

constexpr std::string_view BLANKS = "                                                                ";

} // namespace

// Copies from one shared run of blanks. The loop leaves at most one run's length, so the last
// append stays inside it.
void appendBlanks(std::string& text, size_t count) {
    for (; count > BLANKS.size(); count -= BLANKS.size())
        text += BLANKS;
    text.append(BLANKS.data(), count);
}

std::string padded(size_t indent, std::string_view key, std::string_view value, size_t column) {
    std::string line;
    appendPadded(line, indent, key, value, column);
    return line;
}

void appendPadded(std::string& text, size_t indent, std::string_view key, std::string_view value,
                  size_t column) {
    const size_t start = text.size();
    appendBlanks(text, indent);
    text += key;
    const size_t width = text.size() - start;
    // With indent 4, key Name and column 38 the width is 8, so 29 blanks follow and the value
    // starts in column 38. From a width of 37 on, a single blank keeps key and value apart.
    appendBlanks(text, width + 1 < column ? column - 1 - width : 1);
    text += value;
}

std::string separated(size_t indent, std::string_view key, std::string_view separator,
                      std::string_view value) {
    std::string line(indent, ' ');
    line += key;
    line += separator;
    line += value;
    return line;
}

std::string quoted(std::string_view value) {
    std::string text;
    appendQuoted(text, value);
    return text;
}

void appendQuoted(std::string& text, std::string_view value) {
    text += '"';
    // The runs between characters that need escaping go in whole.
    size_t from = 0;
    // For the value a"b, the run a goes in, then the escaped quote, and from becomes 2 for the
    // last run b.
    for (size_t i = 0; i < value.size(); ++i)
        if (value[i] == '"' || value[i] == '\n') {
            text.append(value.data() + from, i - from);
            text += value[i] == '"' ? "\\\"" : "\\n";
            from = i + 1;
        }
    text.append(value.data() + from, value.size() - from);
    text += '"';
}

void appendNumber(std::string& text, int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, static_cast<size_t>(end - digits));
}

std::string list(const std::vector<int32_t>& values) {
    std::string text;
    appendList(text, values);
    return text;
}

void appendList(std::string& text, std::span<const int32_t> values) {
    text += '[';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ", ";
        appendNumber(text, values[i]);
    }
    text += ']';
}

std::string points(const std::vector<Point>& points) {
    std::string text;
    appendPoints(text, points);
    return text;
}

void appendPoints(std::string& text, std::span<const Point> points) {
    text += '[';
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            text += "; ";
        appendNumber(text, points[i].x);
        text += ", ";
        appendNumber(text, points[i].y);
    }
    text += ']';
}

} // namespace MdlText
