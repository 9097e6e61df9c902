// One record of the converter's model: a block, a line, an annotation or the end of one diagram file.
#pragma once

#include "conversion/BlockTypeName.h"
#include "conversion/ElementPart.h"
#include "conversion/RareList.h"
#include "conversion/RareText.h"
#include "conversion/SharedText.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct Segment {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
};

enum ElementKind : int32_t { END_OF_FILE = 0, BLOCK = 1, LINE = 2, ANNOTATION = 3 };

// Index of each entry of BlockPart::ports.
enum PortIndex {
    IN_PORTS = 0,
    OUT_PORTS = 1,
    ENABLE_PORTS,
    TRIGGER_PORTS,
    STATE_PORTS,
    LCONN_PORTS,
    RCONN_PORTS,
    IFACTION_PORTS
};

// Index of each entry of BlockPart::position.
enum PositionIndex { LEFT = 0, TOP = 1, RIGHT = 2, BOTTOM = 3 };

// Destination port value that stands for a subsystem's if-action port.
constexpr int32_t IFACTION_PORT = -1000;

// The parameters of blocks of a few types only (relational, logic and math operators, conversions, action
// ports, gains, switch cases), made for those blocks alone: in the block's record they took 40 bytes of
// every block, where a model holds a few such blocks in ten.
struct BlockTypeTexts {
    RareText gain;
    RareText out_data_type;
    RareText case_conditions;
    RareText action_type;
    RareText operator_name;
};

// Fields ordered by size so the record has no padding: a model holds hundreds of thousands of blocks.
struct BlockPart {
    std::string name;
    std::array<int32_t, 8> ports{};
    std::array<int32_t, 4> position{};
    RareText value;
    RareText inputs;
    RareText system_key;
    RareText data_store_name;
    // Made on first write (see ElementPart): read them through a const block.
    ElementPart<BlockTypeTexts> typeTexts;
    // Name of the called function of a call subsystem whose key is bound after the last file was read.
    RareText callee;
    int32_t port = 0;
    int32_t num_inputs = 0;
    int32_t node_no = 0;
    int32_t src_line = 0;
    int32_t place_index = 0;
    int32_t priority = 0;
    int32_t input_port_width = 0;
    char node_kind = 0;
    bool move_below = false;
    // 0 for zero-based, 1 for one-based.
    int8_t index_mode = 0;
    BlockTypeName block_type;
};

struct BranchEntry {
    std::string dst_block;
    int32_t dst_port = 0;
    std::vector<Point> points;
    bool dst_ref = false;
};

// Fields ordered by size so the record has no padding: a model holds hundreds of thousands of lines.
struct LinePart {
    std::string src_block;
    std::string dst_block;
    // Empty for most lines (one drawn straight from end to end).
    RareList<Point> points;
    std::vector<BranchEntry> branch;
    // The pieces the line was drawn with, let go once every diagram is read.
    RareList<Segment> segments;
    int32_t src_port = 0;
    int32_t dst_port = 0;
    int32_t link_no = 0;
    int32_t src_node_no = 0;
    int32_t src_node_kind = 0;
    // Only whether an end was resolved to a block matters, never which block.
    bool src_ref = false;
    bool dst_ref = false;
};

// Calls visit(name) for each block the line enters: its end and its branches' ends, those that name one.
template <class Visit>
void forEachDestination(const LinePart& line, Visit&& visit) {
    if (!line.dst_block.empty())
        visit(line.dst_block);
    for (const BranchEntry& b : line.branch)
        if (!b.dst_block.empty())
            visit(b.dst_block);
}

struct AnnotationPart {
    std::string text;
    int32_t x = 0;
    int32_t y = 0;
};

// Only the part of the element's kind is ever made (see ElementPart). The small fields share one word, so
// the record takes 48 bytes: a model holds millions of elements, and every pass walks them all.
struct Element {
    ElementPart<BlockPart> block;
    ElementPart<LinePart> line;
    ElementPart<AnnotationPart> annotation;
    SharedText system;
    SharedText source_file;
    int32_t x_shift = 0;
    int16_t kind = END_OF_FILE;
    bool generated = false;
};

// Each size fills a whole allocation slot of the allocator (multiples of 32 bytes in this range).
static_assert(sizeof(BlockPart) <= 160);
static_assert(sizeof(LinePart) <= 128);
static_assert(sizeof(Element) <= 48);
