// The systems the converter makes of its own, told to the model where each is made: a warning about what
// one holds names the drawn diagram around it, however deep the made systems nest, and the statement tree
// walks up through the blocks that hold them without being told of them itself.
#include "conversion/MadeSystems.h"
#include "ControlGroups.h"
#include "TestSupport.h"
#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "tree/StatementTree.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Made {
    std::string inside;
    std::string around;
};

// As the passes make them: a loop's frame in the function's diagram, a condition's subsystem in the
// frame, an operand's subsystem in the condition's and one more in that; the rest after a return in a
// body, a guard after an exit in the rest and a conditional action in the guard.
const std::vector<Made> NESTED = {
    {"While Iterator\\nSubsystem", "m_f.svg"},
    {"While Expression\\nSubsystem", "While Iterator\\nSubsystem"},
    {"operand 1", "While Expression\\nSubsystem"},
    {"operand 2", "operand 1"},
    {"m_t.svg rest", "m_t.svg"},
    {"m_t.svg rest after exit 1", "m_t.svg rest"},
    {"m_t.svg rest after exit 1 conditional 1", "m_t.svg rest after exit 1"},
};

} // namespace

TEST(MadeSystems, AMadeSystemNestedInMadeSystemsBelongsToTheDiagramAroundThemAll) {
    MadeSystems made;
    for (const Made& m : NESTED)
        made.add(m.inside, m.around);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"operand 2", "m_f.svg"},
        {"operand 1", "m_f.svg"},
        {"While Iterator\\nSubsystem", "m_f.svg"},
        {"m_t.svg rest after exit 1 conditional 1", "m_t.svg"},
        {"m_t.svg rest", "m_t.svg"},
        // A drawn diagram, and a system nobody told of, are their own.
        {"m_f.svg", "m_f.svg"},
        {"m_t.svg", "m_t.svg"},
        {"operand 3", "operand 3"},
    };
    for (const auto& [system, diagram] : cases) {
        EXPECT_EQ(made.diagramOf(system), diagram) << system;
        EXPECT_EQ(made.isMade(system), system != diagram) << system;
    }
}

TEST(MadeSystems, KeepsWhatAKeyWasToldFirst) {
    MadeSystems made;
    made.add("operand 1", "m_f.svg", MadeSystems::Kind::Operand);
    // A key made again elsewhere, of another kind, as a diagram could spell it.
    made.add("operand 1", "m_g.svg", MadeSystems::Kind::Shift);
    made.add("shift 7", "m_g.svg", MadeSystems::Kind::Shift);
    EXPECT_EQ(made.diagramOf("operand 1"), "m_f.svg");
    EXPECT_TRUE(made.isOperand("operand 1"));
    EXPECT_FALSE(made.isShift("operand 1"));
    EXPECT_TRUE(made.isShift("shift 7"));
    EXPECT_FALSE(made.isOperand("shift 7"));
    // A diagram named as a shift's key would be is no shift.
    EXPECT_FALSE(made.isShift("shift register_f.svg"));
}

TEST(MadeSystems, KeysThatHoldOneAnotherEndTheWalk) {
    MadeSystems made;
    made.add("a", "b");
    made.add("b", "a");
    const std::string diagram = made.diagramOf("a");
    EXPECT_TRUE(diagram == "a" || diagram == "b") << diagram;
}

TEST(MadeSystems, TheTreeWalksUpThroughTheMadeSystemsTheModelWasToldOf) {
    Conversion model;
    std::vector<size_t> holders;
    for (const Made& m : NESTED) {
        Element e;
        e.kind = BLOCK;
        e.system = m.around;
        e.block->block_type = "SubSystem";
        e.block->system_key = m.inside;
        model.madeSystems.add(m.inside, e.system);
        holders.push_back(model.appendElement(std::move(e)));
    }
    // A subsystem no pass told of holds nothing for the tree.
    Element untold;
    untold.kind = BLOCK;
    untold.system = "m_f.svg";
    untold.block->block_type = "SubSystem";
    untold.block->system_key = "untold";
    model.appendElement(std::move(untold));

    StatementTree tree(model);
    for (const Made& m : NESTED) {
        EXPECT_EQ(tree.functionOf(m.inside), model.diagramOf(m.inside)) << m.inside;
        EXPECT_EQ(tree.enclosingBody(m.inside), m.around) << m.inside;
    }
    EXPECT_EQ(tree.holderOf("operand 2"), holders[3]);
    EXPECT_FALSE(tree.holderOf("untold"));
    EXPECT_EQ(tree.functionOf("untold"), "untold");
}

// Whatever a diagram's statements make the lowering build, every subsystem that files no drawn diagram and
// calls no function was told to the model where it was made: its diagram is one of the files read.
TEST(MadeSystems, EverySystemTheLoweringMakesBelongsToADiagramRead) {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"m_main.svg",
         ifGroup("S3l0r0w1h1x0y0|m|4", 10, 10,
                 {{"If", {"(a + 1) &gt; b"}, "m_t.svg"}, {"Else If", {"b &gt; (a * 2)"}, "m_e.svg"}}) +
             forGroup("S7l0r0w1h1x0y0|m|9", 10, 300, "(i = 0)", "(i &lt; (n - 1))", "i++", "m_for.svg") +
             whileGroup("S9l0r0w1h1x0y0|m|11", 10, 600, "While", "(n - 1) &gt; 0", "m_w.svg")},
        {"m_t.svg", whileGroup("S4l0r0w1h1x0y0|m|5", 10, 10, "Do While", "k[n + 1]", "m_t_w.svg")},
        {"m_e.svg", ""},
        {"m_for.svg", ""},
        {"m_w.svg", ""},
        {"m_t_w.svg", ""},
    };
    const Conversion model = readDiagrams(files);
    std::vector<std::string> read;
    for (const auto& file : files)
        read.push_back(file.first);
    size_t made = 0;
    for (const Element& e : model.elements) {
        if (e.kind != BLOCK)
            continue;
        const BlockPart& b = *e.block;
        const std::string& key = b.system_key.str();
        if (blockTypeOf(b.block_type) != BlockType::SubSystem || !b.callee.empty() ||
            std::count(read.begin(), read.end(), key))
            continue;
        ++made;
        EXPECT_TRUE(model.madeSystems.isMade(key)) << key;
        EXPECT_TRUE(std::count(read.begin(), read.end(), model.diagramOf(key))) << key;
    }
    // At the least the frames of the three loops, their conditions (a while's twice, before and inside its
    // frame) with an operand's arithmetic in each, and the if's condition with its two.
    EXPECT_GE(made, 16u);
}
