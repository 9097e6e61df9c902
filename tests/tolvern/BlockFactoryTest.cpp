#include "lowering/BlockFactory.h"
#include "reading/TagRecords.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

Conversion startModel() {
    Conversion model;
    model.system_names = {"m_main.svg"};
    model.svg_file_no = 1;
    return model;
}

TEST(BlockFactory, MakesBlocksWithTheirSizesAndUniqueNames) {
    Conversion model = startModel();
    EXPECT_EQ(model.elements[addConstant(model, "1", "S", 0, 0)].block->name, "Constant");
    EXPECT_EQ(model.elements[addConstant(model, "2", "T", 0, 0)].block->name, "Constant#2");
    EXPECT_EQ(model.elements[addConstant(model, "3", "S", 0, 0)].block->name, "Constant#3");

    const Element& sum = model.elements[addSumProduct(model, "Sum", "S", "-+", 10, 20)];
    EXPECT_EQ(sum.block->ports[IN_PORTS], 2);
    EXPECT_EQ(sum.block->ports[OUT_PORTS], 1);
    EXPECT_EQ(sum.block->inputs, "-+");
    EXPECT_EQ(sum.block->position, (std::array<int32_t, 4>{10, 20, 85, 40}));
    EXPECT_TRUE(sum.generated);

    addSubSystem(model, "A", "S", std::nullopt, 0, 0, 10, 10);
    EXPECT_EQ(model.elements[addSubSystem(model, "A", "S", std::nullopt, 0, 0, 10, 10)].block->system_key,
              "A#2");
    EXPECT_EQ(
        model.elements[addSubSystem(model, "B", "S", std::string("b.svg"), 0, 0, 10, 10)].block->system_key,
        "b.svg");
}

// A block made to feed or take a line declares the port the line uses.
TEST(BlockFactory, SourcesAndSinksDeclareTheirPorts) {
    Conversion model = startModel();
    struct Case {
        size_t index;
        int32_t in;
        int32_t out;
    };
    const Case cases[] = {
        {addConstant(model, "1", "S", 0, 0), 0, 1},
        {addDataStoreRW(model, "DataStoreRead", "x", "S", 0, 0, 0, 0, 0), 0, 1},
        {addDataStoreRW(model, "DataStoreWrite", "x", "S", 0, 0, 0, 0, 0), 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.elements[c.index].block->ports[IN_PORTS], c.in)
            << model.elements[c.index].block->block_type;
        EXPECT_EQ(model.elements[c.index].block->ports[OUT_PORTS], c.out)
            << model.elements[c.index].block->block_type;
    }
}

TEST(BlockFactory, PartnersStandBesideTheirBlock) {
    Conversion model = startModel();
    Element read =
        model.elements[addDataStoreRW(model, "DataStoreRead", "x", "m_main.svg", 'S', 4, 9, 100, 40)];
    addDataStorePartner(model, read);
    EXPECT_EQ(model.elements.back().block->block_type, "DataStoreWrite");
    EXPECT_EQ(model.elements.back().block->position, (std::array<int32_t, 4>{145, 40, 175, 60}));
    EXPECT_EQ(model.elements.back().block->node_no, 4);
    EXPECT_FALSE(model.elements.back().generated);

    read.block->position = {0, 0, 31, 20};
    addDataStorePartner(model, read);
    EXPECT_EQ(model.elements.back().block->position[LEFT], 45);
}

TEST(BlockFactory, KnowsWhichDataStoresLackAMemory) {
    Conversion model = startModel();
    addDataStoreMemory(model, "x");
    Element store;
    store.system = "m_main.svg";
    store.block->data_store_name = "x#2";
    EXPECT_FALSE(needsDataStoreMemory(model, store));
    store.block->node_kind = 'P';
    EXPECT_TRUE(needsDataStoreMemory(model, store));
    store.block->node_kind = 0;
    store.system = "other.svg";
    EXPECT_TRUE(needsDataStoreMemory(model, store));
}

TEST(BlockFactory, AReadOfAnArrayElementGoesBelowAnEarlierWrite) {
    Conversion model = startModel();
    Element element;
    element.kind = BLOCK;
    element.block->block_type = "SubSystem";
    element.block->name = element.block->system_key = "a[i]";
    const size_t at = model.appendElement(element);
    buildIndexAccess(model, at, BlockType::Inport);
    buildIndexAccess(model, at, BlockType::Outport);
    const std::vector<size_t> selectors = blocksOfType(model, "Selector");
    ASSERT_EQ(selectors.size(), 1u);
    // The write form's subscript block ends at 115, so the read form starts 20 below it.
    EXPECT_EQ(model.elements[selectors[0]].block->position, (std::array<int32_t, 4>{125, 155, 200, 176}));
    EXPECT_EQ(model.elements[selectors[0]].block->input_port_width, 10);
    EXPECT_EQ(blocksOfType(model, "Assignment").size(), 1u);
}

} // namespace
