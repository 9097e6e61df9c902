/*
 * Builds whole parameter lines as strings, and puts escaped text, number lists and point lists
 * straight into a buffer. The functions that take `at` check no bounds: the caller first makes the
 * room that the matching *Room function tells, then goes on from the returned end.
 */
#include "writing/MdlText.h"

namespace MdlText {

std::string padded(size_t indent, std::string_view key, std::string_view value, size_t column) {
    std::string line(indent, ' ');
    line += key;
    line.append(padding(line.size(), column), ' ');
    line += value;
    return line;
}

std::string separated(size_t indent, std::string_view key, std::string_view separator,
                      std::string_view value) {
    std::string line(indent, ' ');
    line += key;
    line += separator;
    line += value;
    return line;
}

// The text can double in length when each character needs a backslash; `a"b`, 3 characters, takes
// 4.
char* putEscaped(char* at, std::string_view value) {
    for (char c : value)
        if (c == '"') {
            *at++ = '\\';
            *at++ = '"';
        } else if (c == '\n') {
            *at++ = '\\';
            *at++ = 'n';
        } else {
            *at++ = c;
        }
    return at;
}

char* putList(char* at, std::span<const int32_t> values) {
    *at++ = '[';
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            at = putText(at, ", ");
        at = putNumber(at, values[i]);
    }
    *at++ = ']';
    return at;
}

char* putPoints(char* at, std::span<const Point> points, int32_t firstY) {
    *at++ = '[';
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            at = putText(at, "; ");
        at = putNumber(at, points[i].x);
        at = putText(at, ", ");
        // With firstY 7, the points (1, 2) and (3, 4) give "[1, 7; 3, 4]".
        at = putNumber(at, i == 0 ? firstY : points[i].y);
    }
    *at++ = ']';
    return at;
}

} // namespace MdlText
