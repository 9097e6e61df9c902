/*
 * Turns the attribute texts of diagram elements into numbers and boxes, and resets a record
 * between groups. A signed attribute goes through numberAttribute, which leaves its digits to
 * readDiagramNumber; boxPosition uses the same path for a polygon's points, while a rect or an
 * ellipse already holds numbers.
 */
#include "conversion/TagRecord.h"

#include <algorithm>
#include <sstream>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Largest number read from a diagram.
constexpr int64_t MAX_NUMBER = 1 << 24;

} // namespace

int32_t readDiagramNumber(std::string_view text, size_t& pos) {
    int64_t value = 0;
    // The cap applies at each digit, so a run of any length cannot overflow, yet `pos` still
    // passes every digit: 99999999 gives 16777216.
    for (; pos < text.size() && isDigit(text[pos]); ++pos)
        value = std::min<int64_t>(value * 10 + (text[pos] - '0'), MAX_NUMBER);
    return static_cast<int32_t>(value);
}

int32_t numberAttribute(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r')))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    int64_t value = readDiagramNumber(text, pos);
    return static_cast<int32_t>(negative ? -value : value);
}

void TagRecord::clearIdFields() {
    kind = 0;
    number = inputs = outputs = cell_w = cell_h = grid_x = grid_y = 0;
    source_file.clear();
    source_line = 0;
    link_kind = src_kind = dst_kind = 0;
    link_no = src_no = src_side = src_port = dst_no = dst_side = dst_port = 0;
}

void TagRecord::clear() {
    tag.clear();
    clearIdFields();
    x = y = width = height = 0;
    style.clear();
    points.clear();
    cx = cy = rx = ry = 0;
    x1 = y1 = x2 = y2 = 0;
    text.clear();
    href.clear();
}

std::array<int32_t, 4> boxPosition(const TagRecord& box) {
    if (box.tag == "rect")
        return {box.x, box.y, box.x + box.width, box.y + box.height};
    if (box.tag == "ellipse")
        return {box.cx - box.rx, box.cy - box.ry, box.cx + box.rx, box.cy + box.ry};
    if (box.tag == "polygon") {
        std::string numbers = box.points;
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        std::istringstream in(numbers);
        // Of three corners, the first gives left and top, the second the bottom, the third the
        // right: "10,20 25,60 40,20" gives 10, 20, 40, 60. Missing numbers stay 0.
        int32_t t[6] = {};
        std::string token;
        for (int i = 0; i < 6 && in >> token; ++i)
            t[i] = numberAttribute(token);
        return {t[0], t[1], t[4], t[3]};
    }
    return {};
}
