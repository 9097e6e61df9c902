// Pieces of the MDL text: parameter lines with the column layout of the model file, quoted values and
// point lists. Each piece comes as a text of its own and appended to a text being built, which the writer
// uses so that a line makes no texts in between.
#pragma once

#include "Element.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace MdlText {

// Column (1-based) at which the values of most parameter lines begin.
constexpr size_t VALUE_COLUMN = 38;

// `indent` blanks, the key, blanks up to `column` (at least one), the value.
std::string padded(size_t indent, std::string_view key, std::string_view value, size_t column = VALUE_COLUMN);
// The same line appended to `text`; the column counts from where the line starts.
void appendPadded(std::string& text, size_t indent, std::string_view key, std::string_view value,
                  size_t column = VALUE_COLUMN);
// `indent` blanks, the key, the given separator, the value.
std::string separated(size_t indent, std::string_view key, std::string_view separator,
                      std::string_view value);

// `count` blanks appended.
void appendBlanks(std::string& text, size_t count);

// The value in double quotes, each double quote in it written as \" and each line feed as \n, so that no
// text of a diagram can end the value early or break the line.
std::string quoted(std::string_view value);
void appendQuoted(std::string& text, std::string_view value);

// The number in decimal.
void appendNumber(std::string& text, int64_t value);

// "[a, b, c]".
std::string list(const std::vector<int32_t>& values);
void appendList(std::string& text, std::span<const int32_t> values);
// "[x1, y1; x2, y2]", "[]" without points.
std::string points(const std::vector<Point>& points);
void appendPoints(std::string& text, std::span<const Point> points);

} // namespace MdlText
