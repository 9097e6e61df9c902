/*
 * Runs modifyModel over small models built in memory and checks how it moves blocks, adds port
 * blocks, places data store memories, shortens line ends and derives priorities from positions.
 * Blocks are appended first, a StatementTree is then made over the finished model, and the pass
 * changes the elements in place. Results are read back through the kept indices, or by name for
 * blocks the pass adds.
 */
#include "fixup/ModelFixup.h"
#include "tree/StatementTree.h"
#include "conversion/Cancellation.h"
#include "conversion/Console.h"
#include "reading/TagRecords.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Returns an index, which still finds the block after later appends, the pass's own included.
// Blocks lie in a subsystem when their `system` equals its system_key. Positions are left, top,
// right, bottom; ports start with the input and output counts.
size_t block(Conversion& model, const std::string& name, const std::string& type, const std::string& system,
             std::array<int32_t, 4> position = {}, std::array<int32_t, 8> ports = {}) {
    Element e;
    e.kind = BLOCK;
    e.block->name = name;
    e.block->block_type = type;
    e.block->position = position;
    e.block->ports = ports;
    e.system = system;
    return model.appendElement(e);
}

// Call it once all blocks are appended, since the tree is made from the model as it stands.
void fixup(Conversion& model) {
    model.console = Console(discardedText(), discardedText());
    StatementTree tree(model);
    modifyModel(model, tree);
}

// Two inputs take rows 40 apart, and C drops from 20 to 95, which is 20 below the bottom edge of
// In#2 at 75.
TEST(ModelFixup, GivesSubsystemsRoomAndPortBlocks) {
    Conversion model;
    const size_t sub = block(model, "F", "SubSystem", "m.svg", {0, 0, 10, 10}, {2, 1});
    model.elements[sub].block->system_key = "f.svg";
    const size_t inner = block(model, "C", "Constant", "f.svg", {10, 20, 40, 40});
    fixup(model);
    EXPECT_EQ(model.elements[inner].block->position[TOP], 95);
    const Element* in = blockNamed(model, "In");
    const Element* in2 = blockNamed(model, "In#2");
    const Element* out = blockNamed(model, "Out");
    ASSERT_TRUE(in && in2 && out);
    EXPECT_EQ(in->block->position, (std::array<int32_t, 4>{50, 15, 80, 35}));
    EXPECT_EQ(in2->block->position, (std::array<int32_t, 4>{50, 55, 80, 75}));
    EXPECT_EQ(in2->block->port, 2);
    EXPECT_EQ(out->block->position, (std::array<int32_t, 4>{200, 15, 230, 35}));
    // Out is filed under the subsystem's block name F, not under its key f.svg.
    EXPECT_EQ(out->system, "F");
    // Priority is top times 10000 plus left, taken after the move: 950010, not the 200010 of the
    // old place.
    EXPECT_EQ(model.elements[inner].block->priority, 95 * 10000 + 10);
}

// Port blocks a builder placed inside a subsystem already serve its ports.
TEST(ModelFixup, CountsThePortBlocksASubsystemHolds) {
    Conversion model;
    const size_t sub = block(model, "W", "SubSystem", "m.svg", {0, 0, 10, 10}, {2, 1});
    model.elements[sub].block->system_key = "W";
    block(model, "In", "Inport", "W");
    block(model, "Out", "Outport", "W");
    fixup(model);
    EXPECT_EQ(blocksOfType(model, "Inport").size(), 2u);
    EXPECT_EQ(blocksOfType(model, "Outport").size(), 1u);
    EXPECT_EQ(model.elements.back().block->name, "In#2");
    // Name and port are counted apart: the name In is taken, yet this is the first port block
    // added, so its port is 1.
    EXPECT_EQ(model.elements.back().block->port, 1);
}

// A for iterator subsystem is told by the ForIterator block it holds: one only named so is laid out as
// every other subsystem is.
TEST(ModelFixup, LeavesForIteratorsAloneAndMovesBlocksBelow) {
    Conversion model;
    const size_t loop = block(model, "Loop", "SubSystem", "m.svg", {}, {1, 1});
    model.elements[loop].block->system_key = "loop";
    block(model, "For Iterator", "ForIterator", "loop", {60, 0, 90, 20});
    block(model, "x", "Constant", "loop", {0, 0, 30, 20});
    const size_t named = block(model, "For Iterator\\nSubsystem", "SubSystem", "m.svg", {}, {1, 0});
    model.elements[named].block->system_key = "named";
    block(model, "w", "Constant", "named", {0, 0, 30, 20});
    const size_t body = block(model, "B", "SubSystem", "m.svg");
    model.elements[body].block->system_key = "body";
    block(model, "y", "Constant", "body", {0, 100, 30, 130});
    const size_t below = block(model, "z", "Constant", "body", {0, 10, 30, 30});
    model.elements[below].block->move_below = true;
    fixup(model);
    ASSERT_TRUE(blockNamed(model, "In"));
    EXPECT_EQ(blockNamed(model, "In")->system, "For Iterator\\nSubsystem");
    // Loop asks for one input and one output, so a second In or an Out would show that it was
    // given port blocks after all.
    EXPECT_FALSE(blockNamed(model, "In#2"));
    EXPECT_FALSE(blockNamed(model, "Out"));
    EXPECT_EQ(blockNamed(model, "x")->block->position[TOP], 0);
    EXPECT_EQ(blockNamed(model, "w")->block->position[TOP], 55);
    // z keeps its left edge and height and lands 80 below 130, the bottom edge y was given.
    EXPECT_EQ(model.elements[below].block->position, (std::array<int32_t, 4>{0, 210, 30, 230}));
}

TEST(ModelFixup, LaysOutDataStoreRowsAndShortensLineEnds) {
    Conversion model;
    block(model, "c", "Constant", "m.svg", {120, 45, 150, 65});
    block(model, "s", "Sum", "m.svg", {0, 200, 75, 220});
    size_t memories[3];
    for (size_t& m : memories)
        m = block(model, "d", "DataStoreMemory", "m.svg");
    Element line;
    line.kind = LINE;
    line.line->src_ref = line.line->dst_ref = true;
    line.line->points = {{10, 0}, {0, 5}, {30, 0}};
    const size_t plain = model.appendElement(line);
    // The same Element is appended again with one flag changed; this works only if the first
    // append shares no line data with it.
    line.line->src_ref = false;
    const size_t unresolved = model.appendElement(line);
    fixup(model);
    // The row starts 80 below the Sum's bottom edge of 220, the lowest in the diagram.
    EXPECT_EQ(model.elements[memories[2]].block->position, (std::array<int32_t, 4>{170, 300, 200, 320}));
    // The last point gives up 20 of its 30; with src_ref false it keeps them all.
    EXPECT_EQ(model.elements[plain].line->points.back().x, 10);
    EXPECT_EQ(model.elements[unresolved].line->points.back().x, 30);
    EXPECT_EQ(blockNamed(model, "c")->block->priority, 45 * 10000 + 120);
    // A Sum is left out of the ordering by position, which would have given 2000000.
    EXPECT_EQ(blockNamed(model, "s")->block->priority, -1);
}

// Calls modifyModel itself, because fixup() would replace the console whose text is compared here.
TEST(ModelFixup, StopsAtTheStopFile) {
    TempDir dir;
    writeFile(dir / "killtolvern", "");
    Conversion model;
    block(model, "c", "Constant", "m.svg");
    std::ostringstream out;
    std::ostringstream err;
    model.console = Console(out, err);
    model.stopFile = StopFile(dir / "killtolvern");
    StatementTree tree(model);
    EXPECT_THROW(modifyModel(model, tree), Cancelled);
    EXPECT_EQ(out.str(), "modifying ... canceled\n");
    EXPECT_EQ(err.str(), "modifying ... canceled\n") << "progress words go to both streams";
}

// The stop file stays on disk during both runs, so the second finishes only because its own
// Conversion does not name it.
TEST(ModelFixup, AStopFileCancelsOnlyTheRunThatNamesIt) {
    TempDir dir;
    writeFile(dir / "killtolvern", "");
    Conversion cancelled;
    block(cancelled, "c", "Constant", "m.svg");
    cancelled.console = Console(discardedText(), discardedText());
    cancelled.stopFile = StopFile(dir / "killtolvern");
    Conversion other;
    block(other, "c", "Constant", "m.svg");
    std::ostringstream out;
    other.console = Console(out, discardedText());
    StatementTree cancelledTree(cancelled);
    EXPECT_THROW(modifyModel(cancelled, cancelledTree), Cancelled);
    StatementTree otherTree(other);
    modifyModel(other, otherTree);
    EXPECT_EQ(out.str(), "modifying ... done\n");
}

} // namespace
