#include "BlockFactory.h"
#include "TagRecords.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

void startModel() {
    resetModel();
    resetTagRecords();
    system_names = {"m_main.svg"};
    svg_file_no = 1;
}

TEST(BlockFactory, MakesBlocksWithTheirSizesAndUniqueNames) {
    startModel();
    EXPECT_EQ(elements[addConstant("1", "S", 0, 0)].block.name, "Constant");
    EXPECT_EQ(elements[addConstant("2", "T", 0, 0)].block.name, "Constant#2");
    EXPECT_EQ(elements[addConstant("3", "S", 0, 0)].block.name, "Constant#3");

    const Element& sum = elements[addSumProduct("Sum", "S", "-+", 10, 20)];
    EXPECT_EQ(sum.block.ports[IN_PORTS], 2);
    EXPECT_EQ(sum.block.ports[OUT_PORTS], 1);
    EXPECT_EQ(sum.block.inputs, "-+");
    EXPECT_EQ(sum.block.position, (std::array<int32_t, 4>{10, 20, 85, 40}));
    EXPECT_TRUE(sum.generated);

    addSubSystem("A", "S", std::nullopt, 0, 0, 10, 10);
    EXPECT_EQ(elements[addSubSystem("A", "S", std::nullopt, 0, 0, 10, 10)].block.system_key, "A#2");
    EXPECT_EQ(elements[addSubSystem("B", "S", std::string("b.svg"), 0, 0, 10, 10)].block.system_key, "b.svg");
}

// A block made to feed or take a line declares the port the line uses.
TEST(BlockFactory, SourcesAndSinksDeclareTheirPorts) {
    startModel();
    struct Case {
        size_t index;
        int32_t in;
        int32_t out;
    };
    const Case cases[] = {
        {addConstant("1", "S", 0, 0), 0, 1},
        {addDataStoreRW("DataStoreRead", "x", "S", 0, 0, 0, 0, 0), 0, 1},
        {addDataStoreRW("DataStoreWrite", "x", "S", 0, 0, 0, 0, 0), 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(elements[c.index].block.ports[IN_PORTS], c.in) << elements[c.index].block.block_type;
        EXPECT_EQ(elements[c.index].block.ports[OUT_PORTS], c.out) << elements[c.index].block.block_type;
    }
}

TEST(BlockFactory, PartnersStandBesideTheirBlock) {
    startModel();
    Element read = elements[addDataStoreRW("DataStoreRead", "x", "m_main.svg", 'S', 4, 9, 100, 40)];
    addDataStorePartner(read);
    EXPECT_EQ(elements.back().block.block_type, "DataStoreWrite");
    EXPECT_EQ(elements.back().block.position, (std::array<int32_t, 4>{145, 40, 175, 60}));
    EXPECT_EQ(elements.back().block.node_no, 4);
    EXPECT_FALSE(elements.back().generated);

    read.block.position = {0, 0, 31, 20};
    addDataStorePartner(read);
    EXPECT_EQ(elements.back().block.position[LEFT], 45);
}

TEST(BlockFactory, KnowsWhichDataStoresLackAMemory) {
    startModel();
    addDataStoreMemory("x");
    Element store;
    store.system = "m_main.svg";
    store.block.data_store_name = "x#2";
    EXPECT_FALSE(needsDataStoreMemory(store));
    store.block.node_kind = 'P';
    EXPECT_TRUE(needsDataStoreMemory(store));
    store.block.node_kind = 0;
    store.system = "other.svg";
    EXPECT_TRUE(needsDataStoreMemory(store));
}

TEST(BlockFactory, AReadOfAnArrayElementGoesBelowAnEarlierWrite) {
    startModel();
    Element element;
    element.kind = BLOCK;
    element.block.block_type = "SubSystem";
    element.block.name = element.block.system_key = "a[i]";
    const size_t at = appendElement(element);
    buildIndexAccess(at, "Inport");
    buildIndexAccess(at, "Outport");
    const std::vector<size_t> selectors = blocksOfType("Selector");
    ASSERT_EQ(selectors.size(), 1u);
    // The write form's subscript block ends at 115, so the read form starts 20 below it.
    EXPECT_EQ(elements[selectors[0]].block.position, (std::array<int32_t, 4>{125, 155, 200, 176}));
    EXPECT_EQ(elements[selectors[0]].block.input_port_width, 10);
    EXPECT_EQ(blocksOfType("Assignment").size(), 1u);
}

} // namespace
