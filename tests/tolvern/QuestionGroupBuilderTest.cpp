/*
 * Turns small drawings of C's ?: expression into models and checks what comes out: a Switch fed by
 * the true value on input 1, the condition's subsystem on input 2 and the other value on input 3.
 * The tests that read a drawing in memory look blocks up by exact name or follow a line back to
 * its source through feeding. One of them goes on to the written model text, and the last test
 * runs the whole program on files to see its warnings and its output together.
 */
#include "ControlGroups.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using Position = std::array<int32_t, 4>;

// What feeds input `port` of the Switch block.
const Element* feeding(Conversion& model, int32_t port) {
    // The first line that matches wins. A null result means that nothing feeds the port, so the
    // tests assert the result before they look into the block.
    for (const Element* line : linesOf(model))
        if (line->line->dst_block == "Switch" && line->line->dst_port == port)
            return blockNamed(model, line->line->src_block);
    return nullptr;
}

TEST(QuestionGroupBuilder, ASwitchFedByTheValuesAndTheCondition) {
    Conversion model =
        readDiagrams({{"m_main.svg", questionGroup("S5l0r1w1h1x0y0|m|8", 100, 40, "x &gt; 0", "1", "-2.5")}});
    const Element* chooser = blockNamed(model, "Switch");
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->block->block_type, "Switch");
    // The Switch is 128 high and its middle, (40 + 168) / 2 = 104, is level with the middle of the
    // condition's box, (94 + 114) / 2. The two values sit 49 above and 49 below that.
    EXPECT_EQ(chooser->block->position, (Position{180, 40, 200, 168}));
    EXPECT_EQ(chooser->block->ports[IN_PORTS], 3);
    EXPECT_EQ(chooser->block->node_no, 5);

    struct Row {
        int32_t port;
        const char* type;
        const char* value;
        Position position;
    };
    const Row rows[] = {
        {1, "Constant", "1", {100, 45, 130, 65}},
        {2, "SubSystem", "", {100, 94, 130, 114}},
        {3, "Constant", "-2.5", {100, 143, 173, 163}},
    };
    for (const Row& row : rows) {
        const Element* source = feeding(model, row.port);
        ASSERT_TRUE(source) << row.port;
        EXPECT_EQ(source->block->block_type, row.type) << row.port;
        EXPECT_EQ(source->block->value, row.value) << row.port;
        EXPECT_EQ(source->block->position[LEFT], row.position[LEFT]) << row.port;
        EXPECT_EQ(source->block->position[TOP], row.position[TOP]) << row.port;
    }
    // The name holds a backslash followed by the letter n, two characters and not a line break, so
    // a lookup has to spell it the same way.
    EXPECT_EQ(feeding(model, 2)->block->name, "Switch Expression\\nSubsystem");
    for (const Element* line : linesOf(model))
        if (line->line->dst_block == "Switch") {
            // Asserted, not expected, because the next check reads the first point. The loop can't
            // pass by finding no line, as the rows above already proved that all three ports are
            // fed.
            ASSERT_EQ(line->line->points.size(), 1u);
            EXPECT_EQ(line->line->points[0].x, 30);
        }
    EXPECT_TRUE(blockNamed(model, "RelationalOperator"));
}

TEST(QuestionGroupBuilder, ValuesThatAreNoNumbersAreRead) {
    struct Case {
        const char* condition;
        const char* whenTrue;
        const char* otherwise;
        const char* firstStore; // empty for a Constant
        const char* thirdStore;
        const char* conditionStore;
    };
    // "1.2.3" has only digits and dots but is no number, so it becomes a read of a store of that
    // name, while "0" stays a Constant and names no store. The escaped "&amp;q" must arrive as
    // "&q".
    const Case cases[] = {
        {"c", "a", "b", "a", "b", "c"},
        {"f", "1.2.3", "0", "1.2.3", "", "f"},
        {"a &lt; b", "&amp;q", "", "&q", "", "a"},
    };
    for (const Case& c : cases) {
        Conversion model = readDiagrams({{"m_main.svg", questionGroup("S5l0r1w1h1x0y0|m|8", 0, 0, c.condition,
                                                                      c.whenTrue, c.otherwise)}});
        ASSERT_TRUE(feeding(model, 1) && feeding(model, 3)) << c.condition;
        EXPECT_EQ(feeding(model, 1)->block->data_store_name, c.firstStore);
        // An empty value reads a data store of no name, as nothing else stands for it.
        EXPECT_EQ(feeding(model, 3)->block->data_store_name, c.thirdStore);
        // The first read inside the condition's subsystem.
        const Element* store = nullptr;
        // The test for null keeps the first match: for a < b the subsystem reads both a and b, and
        // only a is wanted.
        for (size_t i : blocksOfType(model, "DataStoreRead"))
            if (!store && model.elements[i].system == "Switch Expression\\nSubsystem")
                store = &model.elements[i];
        ASSERT_TRUE(store);
        EXPECT_EQ(store->block->data_store_name, c.conditionStore) << c.condition;
    }
}

// The Switch passes its first input whenever the condition is not 0: with a 0/1 condition it must not
// take its default criterion, u2 >= 0, which always holds.
TEST(QuestionGroupBuilder, TheSwitchTestsTheCondition) {
    Conversion conversion =
        readDiagrams({{"m_main.svg", questionGroup("S5l0r1w1h1x0y0|m|8", 0, 0, "c", "a", "b")}});
    const std::string model = writtenModel(conversion);
    EXPECT_NE(model.find("          BlockType                  Switch\n"), std::string::npos);
    // With a condition of 0, u2 ~= 0 is false and the Switch passes b; u2 >= 0 would be true there
    // and pass a.
    EXPECT_NE(model.find("          Criteria                   \"u2 ~= 0\"\n"), std::string::npos);
    EXPECT_EQ(modelProblems(model), std::vector<std::string>());
}

TEST(QuestionGroupBuilder, TwoExpressionsGetNumberedNames) {
    const std::string question = questionGroup("S5l0r1w1h1x0y0|m|8", 0, 0, "c", "1", "2");
    // Both copies stand in one diagram, so their names would clash: the first keeps the plain name
    // and the second gets #2, for the Switch and for the subsystem alike.
    Conversion model = readDiagrams({{"m_main.svg", question + question}});
    EXPECT_TRUE(blockNamed(model, "Switch#2"));
    EXPECT_TRUE(blockNamed(model, "Switch Expression\\nSubsystem#2"));
}

TEST(QuestionGroupBuilder, OnlyAConditionalDrawingBuildsAnything) {
    std::string group = questionGroup("S5l0r1w1h1x0y0|m|8", 0, 0, "c", "1", "2");
    // Changes just the group's label. If the label were not found, replace would throw and the
    // test would fail instead of passing on an unchanged drawing.
    group.replace(group.find(">If<"), 4, ">Of<");
    Conversion model = readDiagrams({{"m_main.svg", group}});
    // The one element left is the record that ends the diagram, so neither a block nor a line was
    // made.
    EXPECT_EQ(model.elements.size(), 1u);
}

// A value that writes a variable runs in an action subsystem of an If on the condition, so the write is
// made only where C chooses that value; without a condition linked nothing can run it, and the write made
// always is reported.
TEST(QuestionGroupBuilder, AWriteInAValueIsMadeOnlyWhereTheConditionChoosesIt) {
    struct Case {
        const char* condition;
        int ifBlocks;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"c", 1, {}},
        // The Switch's condition input stays unfed, as the diagram links nothing to it.
        {"",
         0,
         {"warning: \"m_main.svg\" (function main): the write by an operand on the right of && or ||, or in a "
          "value of ?: (line 9), is made whatever C's condition gives, as no condition is linked: the model "
          "writes the variable also where C skips the write"}},
    };
    for (const Case& c : cases) {
        // A new directory for each case keeps one case from reading the model that another wrote.
        TempDir dir;
        writeFile(dir / "m_main.svg", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg width=\"100\" height=\"100\">\n" +
                                          questionGroup("S5l0r1w1h1x0y0|m|8", 0, 0, c.condition, "((b))++", "b") +
                                          "</svg>\n");
        writeFile(dir / "list", "m_main.svg\n");
        const RunResult run = runTolvern({"--no-trace", dir.path(), dir / "m.mdl", dir / "list"}, dir.path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(warningLines(run.err), c.warnings) << c.condition;
        const std::string model = readFile(dir / "m.mdl");
        int ifBlocks = 0;
        // The line break in the pattern keeps longer block types that begin with If out of the
        // count, and starting one past each hit moves the search on.
        for (size_t at = model.find("BlockType                  If\n"); at != std::string::npos;
             at = model.find("BlockType                  If\n", at + 1))
            ++ifBlocks;
        EXPECT_EQ(ifBlocks, c.ifBlocks) << c.condition;
        if (c.ifBlocks > 0) {
            EXPECT_EQ(modelProblems(model), std::vector<std::string>());
        }
    }
}

} // namespace
