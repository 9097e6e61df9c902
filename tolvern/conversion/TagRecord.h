// One element of the diagram group being read, as the reader fills it and the builders read it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One element of the current group: the group itself (record 0, with its parsed id) or one of its children.
struct TagRecord {
    std::string tag;
    // Node id fields.
    char kind = 0;
    int32_t number = 0;
    int32_t inputs = 0;
    int32_t outputs = 0;
    int32_t cell_w = 0;
    int32_t cell_h = 0;
    int32_t grid_x = 0;
    int32_t grid_y = 0;
    std::string source_file;
    int32_t source_line = 0;
    // Link id fields.
    char link_kind = 0;
    int32_t link_no = 0;
    char src_kind = 0;
    int32_t src_no = 0;
    int32_t src_side = 0;
    int32_t src_port = 0;
    char dst_kind = 0;
    int32_t dst_no = 0;
    int32_t dst_side = 0;
    int32_t dst_port = 0;
    // Shape attributes.
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string style;
    std::string points;
    int32_t cx = 0;
    int32_t cy = 0;
    int32_t rx = 0;
    int32_t ry = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    std::string text;
    std::string href;

    // Makes the record as a new one, keeping the room of its texts for the next group.
    void clear();
    // Empties the fields a node or link id fills.
    void clearIdFields();
    bool operator==(const TagRecord&) const = default;
};

// The box a node's first child draws (a rect, an ellipse or a polygon), as left, top, right and bottom;
// all 0 for another shape.
std::array<int32_t, 4> boxPosition(const TagRecord& box);

// Reads the run of decimal digits at `pos` (0 when there is none) and moves past it. A number is capped far
// beyond any coordinate or node number the analyser writes, and small enough that the builders' sums of
// positions and sizes never overflow.
int32_t readDiagramNumber(std::string_view text, size_t& pos);

// Reads a number attribute as the C library's atoi does: a leading decimal integer, 0 without one.
int32_t numberAttribute(std::string_view text);
