/*
 * Checks the subsystem that buildExpressionSubsystem appends to a model for a list of conditions:
 * the subsystem element first, then the blocks of the tokens, then one outport per condition that
 * is not empty, then the lines. The tests build on a fresh model and compare the new elements with
 * tables of expected rows, in that fixed order. Many indices into the elements below rest on it,
 * so a change of the order breaks them together.
 */
#include "lowering/ExpressionSubsystem.h"

#include "conversion/ElementModel.h"
#include "reading/TagRecords.h"

#include <gtest/gtest.h>

namespace {

// The one system listed here bears the name that each test passes on as the surrounding system.
Conversion startModel() {
    Conversion model;
    model.system_names = {"m_main.svg"};
    model.svg_file_no = 1;
    return model;
}

using Position = std::array<int32_t, 4>;

// One expected block; the rows stand in the order in which the blocks are appended.
struct BlockRow {
    const char* type;
    const char* name;
    const char* what; // operator, data store name or value
    Position position;
    // Number of inputs, then number of outputs.
    std::array<int32_t, 2> ports;
};

// One expected line between two blocks given by name. Ports count from 1, and the source port is
// not listed because it is expected to be 1 throughout.
struct LineRow {
    const char* from;
    const char* to;
    int32_t dstPort;
    // The x of the line's single point, whose y is expected to be 0.
    int32_t step;
};

// Joins the three texts so that one column of the table covers each type of block. A block that
// fills a second text besides the expected one fails the comparison too.
std::string whatOf(const BlockPart& b) {
    return b.typeTexts->operator_name + b.data_store_name + b.value;
}

// Compares everything from index first to the end of the model: the blocks, then the lines. A
// failed ASSERT leaves only this helper, so the calling test still runs the checks after the call.
void expectContents(Conversion& model, size_t first, const std::vector<BlockRow>& blocks,
                    const std::vector<LineRow>& lines) {
    // The exact size rules out surplus elements and keeps the indices below within the vector.
    ASSERT_EQ(model.elements.size(), first + blocks.size() + lines.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Element& e = model.elements[first + i];
        const BlockRow& row = blocks[i];
        EXPECT_EQ(e.block->block_type, row.type) << i;
        EXPECT_EQ(e.block->name, row.name) << i;
        EXPECT_EQ(whatOf(*e.block), row.what) << i;
        EXPECT_EQ(e.block->position, row.position) << i;
        EXPECT_EQ(e.block->ports[IN_PORTS], row.ports[0]) << i;
        EXPECT_EQ(e.block->ports[OUT_PORTS], row.ports[1]) << i;
        EXPECT_TRUE(e.generated);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const Element& e = model.elements[first + blocks.size() + i];
        const LineRow& row = lines[i];
        EXPECT_EQ(e.kind, LINE);
        EXPECT_EQ(e.line->src_block, row.from) << i;
        EXPECT_EQ(e.line->src_port, 1) << i;
        EXPECT_EQ(e.line->dst_block, row.to) << i;
        EXPECT_EQ(e.line->dst_port, row.dstPort) << i;
        // The point is read next, so a line without one must end the check here.
        ASSERT_EQ(e.line->points.size(), 1u) << i;
        EXPECT_EQ(e.line->points[0].x, row.step) << i;
        EXPECT_EQ(e.line->points[0].y, 0) << i;
    }
}

TEST(ExpressionSubsystem, OneBlockPerTokenAndOneOutportPerCondition) {
    Conversion model = startModel();
    const ExpressionSubsystem made =
        buildExpressionSubsystem(model, {"(a>b)&&!c"}, "E", "m_main.svg", 10, 20, 100, 50);
    EXPECT_EQ(made.count, 1);
    ASSERT_EQ(made.index, 0u);
    const Element& subsystem = model.elements[0];
    EXPECT_EQ(subsystem.block->block_type, "SubSystem");
    EXPECT_EQ(subsystem.block->system_key, "E");
    // Left, top, right and bottom: 10 + 100 gives 110 and 20 + 50 gives 70.
    EXPECT_EQ(subsystem.block->position, (Position{10, 20, 110, 70}));
    EXPECT_EQ(subsystem.block->ports[OUT_PORTS], 1);
    // The lines belong to the new system as well as the blocks.
    for (size_t i = 1; i < model.elements.size(); ++i)
        EXPECT_EQ(model.elements[i].system, "E");
    // The grid of the splitter turns into positions: left is 50 + 100 * column and top is 15 + 50
    // * row, for blocks 30 wide and 20 high. "AND" in column 2 and row 0 gets 250 and 15; the
    // outport stands one column right of the root, at 350.
    expectContents(model, 1,
                   {{"DataStoreRead", "DataStore", "a", {50, 15, 80, 35}, {0, 1}},
                    {"DataStoreRead", "DataStore#2", "b", {50, 65, 80, 85}, {0, 1}},
                    {"RelationalOperator", "RelationalOperator", ">", {150, 15, 180, 35}, {2, 1}},
                    {"DataStoreRead", "DataStore#3", "c", {50, 115, 80, 135}, {0, 1}},
                    {"Logic", "Logic", "NOT", {150, 115, 180, 135}, {1, 1}},
                    {"Logic", "Logic#2", "AND", {250, 15, 280, 35}, {2, 1}},
                    {"Outport", "Out", "", {350, 15, 380, 35}, {0, 0}}},
                   {{"DataStore", "RelationalOperator", 1, 50},
                    {"DataStore#2", "RelationalOperator", 2, 50},
                    {"RelationalOperator", "Logic#2", 1, 50},
                    {"DataStore#3", "Logic", 1, 50},
                    {"Logic", "Logic#2", 2, 50},
                    {"Logic#2", "Out", 1, 50}});
    // The subsystem is element 0 and six token blocks follow, which puts the outport at 7.
    EXPECT_EQ(model.elements[7].block->port, 1);
}

TEST(ExpressionSubsystem, ConditionsAreStackedAndNumbersAreConstants) {
    Conversion model = startModel();
    const ExpressionSubsystem made =
        buildExpressionSubsystem(model, {"x > 0", "y", "1", "a!=b"}, "E", "m_main.svg", 0, 0, 100, 0);
    EXPECT_EQ(made.count, 4);
    // The first condition uses rows 0 and 1, so "y" starts in row 3, at 15 + 3 * 50 = 165. The
    // outports follow the blocks of all conditions, each one column right of its own root: "y" is
    // its own root in column 0, so its outport stands at 150. C's "!=" appears as "~=".
    expectContents(model, 1,
                   {{"DataStoreRead", "DataStore", "x", {50, 15, 80, 35}, {0, 1}},
                    {"Constant", "Constant", "0", {50, 65, 80, 85}, {0, 1}},
                    {"RelationalOperator", "RelationalOperator", ">", {150, 15, 180, 35}, {2, 1}},
                    // Two rows below the lowest row of the condition before.
                    {"DataStoreRead", "DataStore#2", "y", {50, 165, 80, 185}, {0, 1}},
                    {"Constant", "Constant#2", "1", {50, 265, 80, 285}, {0, 1}},
                    {"DataStoreRead", "DataStore#3", "a", {50, 365, 80, 385}, {0, 1}},
                    {"DataStoreRead", "DataStore#4", "b", {50, 415, 80, 435}, {0, 1}},
                    {"RelationalOperator", "RelationalOperator#2", "~=", {150, 365, 180, 385}, {2, 1}},
                    {"Outport", "Out", "", {250, 15, 280, 35}, {0, 0}},
                    {"Outport", "Out#2", "", {150, 165, 180, 185}, {0, 0}},
                    {"Outport", "Out#3", "", {150, 265, 180, 285}, {0, 0}},
                    {"Outport", "Out#4", "", {250, 365, 280, 385}, {0, 0}}},
                   {{"DataStore", "RelationalOperator", 1, 50},
                    {"Constant", "RelationalOperator", 2, 50},
                    {"RelationalOperator", "Out", 1, 50},
                    {"DataStore#2", "Out#2", 1, 50},
                    {"Constant#2", "Out#3", 1, 50},
                    {"DataStore#3", "RelationalOperator#2", 1, 50},
                    {"DataStore#4", "RelationalOperator#2", 2, 50},
                    {"RelationalOperator#2", "Out#4", 1, 50}});
    // The subsystem and eight token blocks fill elements 0 to 8, so the outports are 9 to 12,
    // numbered in the order of the conditions.
    for (int32_t port = 1; port <= 4; ++port)
        EXPECT_EQ(model.elements[8 + static_cast<size_t>(port)].block->port, port);
}

// Constants are written as decimal numbers: 'a' becomes 97 and 0x10 becomes 16. The names c and w
// are not among the values, since they are read from data stores.
TEST(ExpressionSubsystem, CharacterAndHexadecimalConstantsAreConstants) {
    Conversion model = startModel();
    buildExpressionSubsystem(model, {"c=='a'||w!=0x10"}, "E", "m_main.svg", 0, 0, 100, 0);
    std::vector<std::string> values;
    for (const Element& e : model.elements)
        if (e.block->block_type == "Constant")
            values.push_back(e.block->value);
    EXPECT_EQ(values, (std::vector<std::string>{"97", "16"}));
}

// Numbering runs over the whole model and not per subsystem: the second "E" becomes "E#2" in both
// its name and its key, and its "NOT" is "Logic#2" although the first "Logic" lies in another
// system. Its elements start at second.index, with "c" next and the operator after that.
TEST(ExpressionSubsystem, NamesAreUniqueAcrossCalls) {
    Conversion model = startModel();
    buildExpressionSubsystem(model, {"a||b"}, "E", "m_main.svg", 0, 0, 100, 0);
    const ExpressionSubsystem second =
        buildExpressionSubsystem(model, {"!c"}, "E", "m_main.svg", 0, 0, 100, 0);
    EXPECT_EQ(model.elements[second.index].block->name, "E#2");
    EXPECT_EQ(model.elements[second.index].block->system_key, "E#2");
    EXPECT_EQ(model.elements[second.index + 2].block->name, "Logic#2");
    EXPECT_EQ(model.elements[second.index + 2].system, "E#2");
}

// Blank text counts as empty. The subsystem itself is still appended, without contents or outputs.
TEST(ExpressionSubsystem, EmptyConditionsComputeNothing) {
    Conversion model = startModel();
    const ExpressionSubsystem made =
        buildExpressionSubsystem(model, {"", "  "}, "E", "m_main.svg", 0, 0, 100, 0);
    EXPECT_EQ(made.count, 0);
    EXPECT_EQ(model.elements.size(), 1u);
    EXPECT_EQ(model.elements[0].block->ports[OUT_PORTS], 0);
}

TEST(ExpressionSubsystem, AnyNumberOfConditions) {
    // Past the 64 conditions of a fixed table.
    Conversion model = startModel();
    const std::vector<std::string> conditions(70, "v");
    const ExpressionSubsystem made =
        buildExpressionSubsystem(model, conditions, "E", "m_main.svg", 0, 0, 100, 0);
    EXPECT_EQ(made.count, 70);
    EXPECT_EQ(model.elements[0].block->ports[OUT_PORTS], 70);
    // One subsystem, 70 reads at 1 to 70 and 70 outports at 71 to 140, so this is the last
    // outport.
    EXPECT_EQ(model.elements[140].block->block_type, "Outport");
    EXPECT_EQ(model.elements[140].block->port, 70);
    // The last read belongs to condition 69 counted from 0. Each condition is one row high and the
    // next starts two rows lower, which gives row 138.
    EXPECT_EQ(model.elements[70].block->position[TOP], 69 * 2 * 50 + 15);
}

} // namespace
