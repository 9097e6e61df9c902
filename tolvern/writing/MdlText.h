// Pieces of the MDL text: parameter lines with the column layout of the model file, quoted values and
// lists of numbers and points. The model's fixed sections take them as texts of their own; the systems,
// written for every element, put them straight into the output's buffer, which a line asks room of once
// (the *Room functions tell how much a piece may take).
#pragma once

#include "conversion/Element.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace MdlText {

// Column (1-based) at which the values of most parameter lines begin.
constexpr size_t VALUE_COLUMN = 38;

// `indent` blanks, the key, blanks up to `column` (at least one), the value.
std::string padded(size_t indent, std::string_view key, std::string_view value, size_t column = VALUE_COLUMN);
// `indent` blanks, the key, the given separator, the value.
std::string separated(size_t indent, std::string_view key, std::string_view separator,
                      std::string_view value);

// Room a line asks for beyond its text, so that its blanks go in as one copy of a fixed length: the
// systems write hundreds of thousands of lines, each with a few blanks before its key and after it, where
// a call to fill a length known only at run time costs more than the blanks themselves.
constexpr size_t SLACK = 64;

// The pieces put at `at`, each returning the end of what it put.

inline char* putBlanks(char* at, size_t count) {
    std::memset(at, ' ', count);
    return at + count;
}

// The same where SLACK characters of room follow the blanks: those past the blanks are written over with
// blanks too.
inline char* putBlanksInSlack(char* at, size_t count) {
    static constexpr char BLANKS[SLACK + 1] = "                                                                ";
    if (count <= SLACK)
        std::memcpy(at, BLANKS, SLACK);
    else
        std::memset(at, ' ', count);
    return at + count;
}

inline char* putText(char* at, std::string_view text) {
    // A key or a name is short: two copies of a fixed length that overlap in the middle take it, where a
    // call to copy a length known only at run time costs more than the copy.
    const char* from = text.data();
    const size_t n = text.size();
    if (n >= 16 && n <= 32) {
        std::memcpy(at, from, 16);
        std::memcpy(at + n - 16, from + n - 16, 16);
    } else if (n >= 8 && n < 16) {
        std::memcpy(at, from, 8);
        std::memcpy(at + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(at, from, 4);
        std::memcpy(at + n - 4, from + n - 4, 4);
    } else if (n > 32) {
        std::memcpy(at, from, n);
    } else {
        for (size_t i = 0; i < n; ++i)
            at[i] = from[i];
    }
    return at + n;
}

// The blanks between a key and its value: up to `column` from a line start `width` characters before, at
// least one.
inline size_t padding(size_t width, size_t column = VALUE_COLUMN) {
    return width + 1 < column ? column - 1 - width : 1;
}

// A number of at most 20 characters.
constexpr size_t NUMBER_ROOM = 20;
inline char* putNumber(char* at, int64_t value) {
    return std::to_chars(at, at + NUMBER_ROOM, value).ptr;
}

// The value in double quotes, each double quote in it written as \" and each line feed as \n, so that no
// text of a diagram can end the value early or break the line.
inline size_t quotedRoom(std::string_view value) {
    return 2 * value.size() + 2;
}
// The value with those two escaped, no quotes around.
char* putEscaped(char* at, std::string_view value);
inline char* putQuoted(char* at, std::string_view value) {
    *at++ = '"';
    // Most values hold neither character: they go in whole.
    if (!value.empty() &&
        (std::memchr(value.data(), '"', value.size()) || std::memchr(value.data(), '\n', value.size())))
        at = putEscaped(at, value);
    else
        at = putText(at, value);
    *at++ = '"';
    return at;
}

// "[a, b, c]".
inline size_t listRoom(std::span<const int32_t> values) {
    return 2 + values.size() * (NUMBER_ROOM + 2);
}
char* putList(char* at, std::span<const int32_t> values);

inline size_t pointsRoom(std::span<const Point> points) {
    return 2 + points.size() * (2 * NUMBER_ROOM + 4);
}
// "[x1, y1; x2, y2]", "[]" without points; the first point's y given apart, as `firstY`.
char* putPoints(char* at, std::span<const Point> points, int32_t firstY);

} // namespace MdlText
