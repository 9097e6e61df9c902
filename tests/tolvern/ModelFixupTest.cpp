#include "ModelFixup.h"
#include "Cancellation.h"
#include "Console.h"
#include "TagRecords.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

size_t block(const std::string& name, const std::string& type, const std::string& system,
             std::array<int32_t, 4> position = {}, std::array<int32_t, 8> ports = {}) {
    Element e;
    e.kind = BLOCK;
    e.block.name = name;
    e.block.block_type = type;
    e.block.position = position;
    e.block.ports = ports;
    e.system = system;
    return appendElement(e);
}

void fixup() {
    std::ostringstream ignored;
    Console::setStreams(&ignored, &ignored);
    setStopFile("/nonexistent/killtolvern");
    modifyModel();
    Console::resetStreams();
}

TEST(ModelFixup, GivesSubsystemsRoomAndPortBlocks) {
    resetModel();
    resetTagRecords();
    const size_t sub = block("F", "SubSystem", "m.svg", {0, 0, 10, 10}, {2, 1});
    elements[sub].block.system_key = "f.svg";
    const size_t inner = block("C", "Constant", "f.svg", {10, 20, 40, 40});
    fixup();
    EXPECT_EQ(elements[inner].block.position[TOP], 95);
    const Element* in = blockNamed("In");
    const Element* in2 = blockNamed("In#2");
    const Element* out = blockNamed("Out");
    ASSERT_TRUE(in && in2 && out);
    EXPECT_EQ(in->block.position, (std::array<int32_t, 4>{50, 15, 80, 35}));
    EXPECT_EQ(in2->block.position, (std::array<int32_t, 4>{50, 55, 80, 75}));
    EXPECT_EQ(in2->block.port, 2);
    EXPECT_EQ(out->block.position, (std::array<int32_t, 4>{200, 15, 230, 35}));
    EXPECT_EQ(out->system, "F");
    EXPECT_EQ(elements[inner].block.priority, 95 * 10000 + 10);
}

// Port blocks a builder placed inside a subsystem already serve its ports.
TEST(ModelFixup, CountsThePortBlocksASubsystemHolds) {
    resetModel();
    resetTagRecords();
    const size_t sub = block("W", "SubSystem", "m.svg", {0, 0, 10, 10}, {2, 1});
    elements[sub].block.system_key = "W";
    block("In", "Inport", "W");
    block("Out", "Outport", "W");
    fixup();
    EXPECT_EQ(blocksOfType("Inport").size(), 2u);
    EXPECT_EQ(blocksOfType("Outport").size(), 1u);
    EXPECT_EQ(elements.back().block.name, "In#2");
    EXPECT_EQ(elements.back().block.port, 1);
}

TEST(ModelFixup, LeavesForIteratorsAloneAndMovesBlocksBelow) {
    resetModel();
    const size_t loop = block("For Iterator\\nSubsystem", "SubSystem", "m.svg", {}, {1, 1});
    elements[loop].block.system_key = "loop";
    block("x", "Constant", "loop", {0, 0, 30, 20});
    const size_t body = block("B", "SubSystem", "m.svg");
    elements[body].block.system_key = "body";
    block("y", "Constant", "body", {0, 100, 30, 130});
    const size_t below = block("z", "Constant", "body", {0, 10, 30, 30});
    elements[below].block.move_below = true;
    fixup();
    EXPECT_FALSE(blockNamed("In"));
    EXPECT_EQ(blockNamed("x")->block.position[TOP], 0);
    EXPECT_EQ(elements[below].block.position, (std::array<int32_t, 4>{0, 210, 30, 230}));
}

TEST(ModelFixup, LaysOutDataStoreRowsAndShortensLineEnds) {
    resetModel();
    block("c", "Constant", "m.svg", {120, 45, 150, 65});
    block("s", "Sum", "m.svg", {0, 200, 75, 220});
    size_t memories[3];
    for (size_t& m : memories)
        m = block("d", "DataStoreMemory", "m.svg");
    Element line;
    line.kind = LINE;
    line.line.src_ref = line.line.dst_ref = true;
    line.line.points = {{10, 0}, {0, 5}, {30, 0}};
    const size_t plain = appendElement(line);
    line.line.src_ref = false;
    const size_t unresolved = appendElement(line);
    fixup();
    EXPECT_EQ(elements[memories[2]].block.position, (std::array<int32_t, 4>{170, 300, 200, 320}));
    EXPECT_EQ(elements[plain].line.points.back().x, 10);
    EXPECT_EQ(elements[unresolved].line.points.back().x, 30);
    EXPECT_EQ(blockNamed("c")->block.priority, 45 * 10000 + 120);
    EXPECT_EQ(blockNamed("s")->block.priority, -1);
}

TEST(ModelFixup, StopsAtTheStopFile) {
    TempDir dir;
    writeFile(dir / "killtolvern", "");
    resetModel();
    block("c", "Constant", "m.svg");
    std::ostringstream out;
    std::ostringstream err;
    Console::setStreams(&out, &err);
    setStopFile(dir / "killtolvern");
    EXPECT_THROW(modifyModel(), Cancelled);
    Console::resetStreams();
    EXPECT_EQ(out.str(), "modifying ... canceled\n");
    EXPECT_EQ(err.str(), out.str());
}

} // namespace
