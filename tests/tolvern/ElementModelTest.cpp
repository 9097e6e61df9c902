#include "conversion/ElementModel.h"
#include "conversion/BlockTypes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

void addBlock(Conversion& model, const std::string& name, const std::string& system = "s.svg",
              const std::string& type = "Constant", const std::string& key = "") {
    Element e;
    e.kind = BLOCK;
    e.block->name = name;
    e.block->block_type = type;
    e.block->system_key = key;
    e.system = system;
    model.appendElement(e);
}

TEST(ElementModel, LooksUpBlockTypesOfCaptions) {
    EXPECT_EQ(captionRow("Cast")->blockType, "DataTypeConversion");
    EXPECT_EQ(captionRow("CallField")->blockType, "DataStore");
    EXPECT_EQ(captionRow("NotEqual")->blockType, "RelationalOperator");
    EXPECT_EQ(captionRow("NotEqual")->operatorName, "~=");
    EXPECT_EQ(captionRow("Mult")->blockType, "Mult");
    EXPECT_EQ(captionRow("Mult")->becomes, "Product");
    EXPECT_TRUE(captionRow("Break")->makesNoBlock);
    EXPECT_FALSE(captionRow("Question"));
    EXPECT_FALSE(captionRow(""));
}

TEST(ElementModel, UniqueNamesWalkTheElementsOnce) {
    Conversion model;
    EXPECT_EQ(model.makeUniqueName("Constant"), "Constant");
    addBlock(model, "Constant");
    addBlock(model, "Constant#2");
    EXPECT_EQ(model.makeUniqueName("Constant"), "Constant#3");
    addBlock(model, "Sum#5");
    EXPECT_EQ(model.makeUniqueName("Sum#5"), "Sum#6");

    // A name met before the walk reaches the name it turns into is not looked at again.
    model = Conversion();
    addBlock(model, "X#2");
    addBlock(model, "X");
    EXPECT_EQ(model.makeUniqueName("X"), "X#2");
}

TEST(ElementModel, UniqueNamesFollowSwappedElements) {
    Conversion model;
    addBlock(model, "A");
    addBlock(model, "B");
    model.swapElements(0, 1);
    EXPECT_EQ(model.elements[0].block->name, "B");
    EXPECT_EQ(model.makeUniqueName("A"), "A#2");
    EXPECT_EQ(model.elementsNamed("B"), std::vector<size_t>{0});
}

// The names the walk over the elements gives, as a reader would do it by hand: each element in order that
// bears the name at hand turns it into the next one.
std::string walkedName(const Conversion& model, std::string name) {
    for (const Element& e : model.elements)
        if (e.block->name == name)
            name = name.find('#') == std::string::npos
                       ? name + "#2"
                       : name.substr(0, name.find('#') + 1) +
                             std::to_string(std::stoi(name.substr(name.find('#') + 1)) + 1);
    return name;
}

void addLine(Conversion& model) {
    Element e;
    e.kind = LINE;
    e.system = "s.svg";
    model.appendElement(e);
}

TEST(ElementModel, UniqueNamesAfterReorderingAreThoseOfTheWalk) {
    // Blocks of a few names made unique, lines between them, and the reorderings the builders make: a
    // block put ahead of the lines after it, and blocks of one name or of others exchanged both ways.
    struct Step {
        const char* name;
        int lines;
        // Positions counted back from the end, exchanged after the block and its lines are appended.
        int swapFrom;
        int swapTo;
    };
    const Step steps[] = {
        {"DataStore", 2, 1, 3}, {"DataStore", 3, 1, 4}, {"Sum", 1, 1, 2},        {"DataStore", 0, 0, 0},
        {"DataStore#2", 2, 1, 3}, {"DataStore", 1, 1, 5}, {"Sum", 2, 3, 1},      {"DataStore", 2, 4, 1},
        {"Sum#3", 1, 1, 6},       {"DataStore", 3, 1, 4}, {"DataStore", 0, 2, 1}, {"DataStore", 2, 1, 3},
    };
    Conversion model;
    for (const Step& step : steps) {
        for (const char* name : {"DataStore", "DataStore#2", "Sum", "Sum#3", ""})
            EXPECT_EQ(model.makeUniqueName(name), walkedName(model, name)) << name;
        addBlock(model, model.makeUniqueName(step.name));
        for (int i = 0; i < step.lines; ++i)
            addLine(model);
        if (step.swapFrom > 0 && step.swapTo > 0) {
            const size_t size = model.elements.size();
            model.swapElements(size - static_cast<size_t>(step.swapFrom),
                               size - static_cast<size_t>(step.swapTo));
        }
    }
    for (const char* name : {"DataStore", "DataStore#2", "Sum", "Sum#3", ""})
        EXPECT_EQ(model.makeUniqueName(name), walkedName(model, name)) << name;
}

TEST(ElementModel, UniqueNamesHoldAcrossMovesIntoOtherSystems) {
    Conversion model;
    addBlock(model, "D");
    EXPECT_EQ(model.makeUniqueName("D"), "D#2");
    addBlock(model, "D#2");
    model.moveToSystem(0, SharedText("t.svg"));
    EXPECT_EQ(model.makeUniqueName("D"), "D#3");
    addBlock(model, "D#3");
    model.moveToSystem(2, SharedText("t.svg"));
    EXPECT_EQ(model.makeUniqueName("D"), "D#4");
    EXPECT_EQ(model.elementsOfSystem("t.svg"), (std::vector<size_t>{0, 2}));
}

// The look-ups by node and by link, let go and asked again after elements were added, exchanged and moved,
// answer as those of a model that kept them all along.
TEST(ElementModel, NodeAndLinkLookUpsLetGoAnswerAsKeptOnes) {
    auto build = [](Conversion& model, bool letGo) {
        auto node = [&](const std::string& name, const std::string& system, int32_t number) {
            Element e;
            e.kind = BLOCK;
            e.block->name = name;
            e.block->node_kind = 'S';
            e.block->node_no = number;
            e.system = system;
            model.appendElement(e);
        };
        auto link = [&](const std::string& system, int32_t number) {
            Element e;
            e.kind = LINE;
            e.line->link_no = number;
            e.system = system;
            model.appendElement(e);
        };
        node("A", "s.svg", 3);
        link("s.svg", 4);
        node("B", "s.svg", 5);
        node("C", "t.svg", 3);
        EXPECT_EQ(model.blocksOfNode("s.svg", 'S', 3), std::vector<size_t>{0});
        if (letGo)
            model.forgetNodesAndLinks();
        node("D", "s.svg", 3);
        link("t.svg", 4);
        model.swapElements(0, 2);
        model.moveToSystem(3, SharedText("s.svg"));
    };
    Conversion kept;
    Conversion letGo;
    build(kept, false);
    build(letGo, true);
    for (const char* system : {"s.svg", "t.svg"}) {
        for (int32_t number : {3, 5})
            EXPECT_EQ(letGo.blocksOfNode(system, 'S', number), kept.blocksOfNode(system, 'S', number))
                << system << number;
        EXPECT_EQ(letGo.linesOfLink(system, 4), kept.linesOfLink(system, 4)) << system;
    }
    EXPECT_EQ(letGo.blocksOfNode("s.svg", 'S', 3), (std::vector<size_t>{2, 3, 4}));
}

TEST(ElementModel, ACopiedConversionNamesAsTheOriginal) {
    Conversion model;
    addBlock(model, "C");
    EXPECT_EQ(model.makeUniqueName("C"), "C#2");
    Conversion copy = model;
    model = Conversion();
    addBlock(copy, "C#2");
    EXPECT_EQ(copy.makeUniqueName("C"), "C#3");
    EXPECT_EQ(copy.makeUniqueName("C#2"), "C#3");
}

TEST(SharedText, CopiesShareOneTextAndCompareByContent) {
    SharedText system("m_main.svg");
    SharedText copy = system;
    EXPECT_EQ(&copy.str(), &system.str());
    EXPECT_EQ(copy, SharedText("m_main.svg"));
    EXPECT_EQ(copy, std::string("m_main.svg"));
    EXPECT_FALSE(copy == "m_other.svg");
    EXPECT_EQ("\"" + copy + "\"", "\"m_main.svg\"");
    system = "m_other.svg";
    EXPECT_EQ(copy.str(), "m_main.svg");
    EXPECT_TRUE(SharedText().empty());
    EXPECT_TRUE(SharedText("").empty());
    EXPECT_EQ(SharedText().str(), "");
}

TEST(SharedText, EqualTextsMadeApartShareOneText) {
    const std::string name = "m_main.svg";
    SharedText first(name);
    SharedText second(name);
    EXPECT_TRUE(second.sharesBodyWith(first));
    // Texts made in between leave the sharing as it was, and a text given another value leaves the others.
    std::vector<SharedText> others;
    for (int i = 0; i < 20; ++i)
        others.emplace_back("m_" + std::to_string(i) + ".svg");
    first = "m_other.svg";
    EXPECT_EQ(second.str(), "m_main.svg");
    EXPECT_EQ(SharedText(name), second);
    EXPECT_EQ(others[19].str(), "m_19.svg");
}

TEST(BlockTypeName, ReadsAndComparesAsItsText) {
    // The types of the table, a caption's before it becomes one, a type of no row, and none.
    for (const char* text : {"Constant", "WhileIterator", "ActionPort", "Add", "Break", "Some Block", ""}) {
        const BlockTypeName name = std::string(text);
        EXPECT_EQ(name.str(), text);
        EXPECT_EQ(name, text);
        EXPECT_EQ(name, BlockTypeName(std::string_view(text)));
        EXPECT_EQ(name.empty(), *text == 0) << text;
        EXPECT_EQ(blockTypeOf(name), blockTypeOf(std::string_view(text))) << text;
        EXPECT_EQ(&blockTypeRow(name), &blockTypeRow(std::string_view(text))) << text;
        std::ostringstream written;
        written << name;
        EXPECT_EQ(written.str(), text);
    }
    // Every type finds the row its name finds, and a number of no type the row of Other.
    for (unsigned number = 0; number <= BLOCK_TYPES_END; ++number) {
        const BlockType type = static_cast<BlockType>(number);
        const BlockTypeRow& row = blockTypeRow(type);
        EXPECT_EQ(row.type, number < BLOCK_TYPES_END ? type : BlockType::Other) << number;
        EXPECT_EQ(&row, &blockTypeRow(blockTypeName(type))) << number;
        EXPECT_EQ(BlockTypeName(blockTypeName(type)).type(), row.type) << number;
    }
    BlockPart block;
    EXPECT_TRUE(block.block_type.empty());
    block.block_type = block.name = "Logic";
    EXPECT_EQ(blockTypeOf(block.block_type), BlockType::Logic);
    block.block_type = "Mult";
    EXPECT_FALSE(block.block_type == "Product");
    EXPECT_FALSE(block.block_type == BlockTypeName("Product"));
    block.block_type = std::string_view("Product");
    EXPECT_EQ(block.block_type, BlockTypeName("Product"));
    EXPECT_EQ(std::string(block.block_type) + "s", "Products");
}

TEST(ElementModel, ReplacesAllOrTheFirstOccurrence) {
    EXPECT_EQ(replaceAll("a--b--c", "--", ""), "abc");
    EXPECT_EQ(replaceAll("a--b--c", "--", "", false), "ab--c");
    EXPECT_EQ(replaceAll(std::string(3000, 'x'), "x", "yy").size(), 6000u);
}

TEST(ElementModel, DecodesEachEntityOnce) {
    EXPECT_EQ(decodeEntities("x&amp;&amp;y"), "x&&y");
    EXPECT_EQ(decodeEntities("a &lt; b &gt; c"), "a < b > c");
    EXPECT_EQ(decodeEntities("a &amp;lt; b"), "a &lt; b");
    EXPECT_EQ(decodeEntities("&unknown; &"), "&unknown; &");
}

TEST(ElementModel, TellsNumbers) {
    const std::pair<const char*, bool> cases[] = {
        {"12", true},   {"-3.5", true},  {".5", true},     {"-", true},     {".", true}, {"1.", true},
        {"1e3", false}, {"0x10", false}, {"1.2.3", false}, {"1..2", false}, {"", false}, {"-a", false}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(isNumber(text), number) << text;
}

// A key loses only the copy number a name made unique carries; a diagram's name may hold a "#" of its own.
TEST(ElementModel, TakesTheCopyNumberOffAKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"While Iterator\\nSubsystem#12", "While Iterator\\nSubsystem"},
        {"p_main_12.svg", "p_main_12.svg"},
        {"a#b_f.svg", "a#b_f.svg"},
        {"a#2b.svg", "a#2b.svg"},
        {"x#", "x#"},
        {"", ""}};
    for (const auto& [key, contents] : cases)
        EXPECT_EQ(withoutCopyNumber(key), contents) << key;
}

TEST(ElementModel, TopLevelSystemsAreThoseNoOtherSystemNames) {
    Conversion model;
    model.system_names = {"p_main.svg",    "p_get.svg", "p_get_value.svg",
                          "p_main_12.svg", "p_f.svg",   "p_g.svg"};
    addBlock(model, "In", "p_main.svg", "Inport");
    addBlock(model, "get", "p_main.svg", "SubSystem", "p_get.svg");
    addBlock(model, "If Action\\nSubsystem", "p_main.svg", "SubSystem", "p_main_12.svg");
    addBlock(model, "x", "p_get.svg");
    addBlock(model, "y", "p_get_value.svg");
    // f and g call each other and nothing else calls them: both stay in the model, f at the top.
    addBlock(model, "g", "p_f.svg", "SubSystem", "p_g.svg");
    addBlock(model, "f", "p_g.svg", "SubSystem", "p_f.svg");
    EXPECT_EQ(model.topLevelSystems(), (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_TRUE(model.isTopLevelSystem("p_main.svg"));
    EXPECT_TRUE(model.isTopLevelSystem("p_get_value.svg"));
}

// Each answer stands for the model as it is when asked.
TEST(ElementModel, TopLevelSystemsFollowTheSubsystemsAdded) {
    Conversion model;
    model.system_names = {"p_main.svg", "p_f.svg"};
    addBlock(model, "In", "p_main.svg", "Inport");
    EXPECT_EQ(model.topLevelSystems(), (std::vector<bool>{true, true}));
    addBlock(model, "f", "p_main.svg", "SubSystem", "p_f.svg#2");
    // Filed under its key without the copy number, the callee is no system at the top.
    EXPECT_EQ(model.topLevelSystems(), (std::vector<bool>{true, false}));
}

} // namespace
