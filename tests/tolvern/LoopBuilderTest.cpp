/*
 * Checks the blocks, positions and lines that while, do-while and for loop groups are turned into.
 * Each test writes a loop group, reads it with readDiagrams and looks up the results by name,
 * where a number such as #2 tells later blocks of the same name apart. A while loop computes its
 * condition once before the loop and again in the body, so many blocks exist twice and their
 * system tells which copy is meant. A for loop adds its initialisation ahead of that frame and its
 * step to the body. Most tests end by writing the model and expecting modelProblems to find
 * nothing.
 */
#include "ControlGroups.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using Position = std::array<int32_t, 4>;

// Gives the first line that names both blocks as its own ends, or null when there is none. Ends
// held in a line's branches are not looked at.
const Element* lineBetween(Conversion& model, const std::string& from, const std::string& to) {
    for (const Element* line : linesOf(model))
        if (line->line->src_block == from && line->line->dst_block == to)
            return line;
    return nullptr;
}

TEST(LoopBuilder, AWhileLoopFrame) {
    // The condition is written with &gt; because the text of an SVG file is XML, where signs such
    // as < and & must be escaped.
    Conversion model = readDiagrams(
        {{"m_main.svg", whileGroup("S6l0r0w1h1x0y0|m|21", 100, 40, "While", "n &gt; 0", "m_main_22.svg")}});
    // The name holds a backslash followed by an n, two characters, and no real line break. Lookups
    // must spell it the same way.
    const std::string outerName = "While Iterator\\nSubsystem";
    const Element* outer = blockNamed(model, outerName);
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->system, "m_main.svg");
    // The frame keeps the drawn corner (100, 40) for the first condition, and the loop stands to
    // its right at the same height: both are 115 wide and 45 high, with a gap of 272 - 215 = 57.
    // The parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(outer->block->position, (Position{272, 40, 387, 85}));
    // The system key says which system holds a block's contents. The loop uses its own name, and
    // the blocks inside it carry that name as their system.
    EXPECT_EQ(outer->block->system_key, outerName);
    EXPECT_EQ(outer->block->ports[IN_PORTS], 1);
    EXPECT_EQ(outer->block->node_no, 6);

    const Element* initial = blockNamed(model, "While Expression\\nSubsystem");
    ASSERT_TRUE(initial);
    EXPECT_EQ(initial->system, "m_main.svg");
    EXPECT_EQ(initial->block->position, (Position{100, 40, 215, 85}));
    // The value computed before the loop enters it through the one input port counted above.
    ASSERT_TRUE(lineBetween(model, "While Expression\\nSubsystem", outerName));

    const Element* body = blockNamed(model, "While Subsystem");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->system, outerName);
    EXPECT_EQ(body->block->position, (Position{50, 15, 165, 60}));
    // The body's contents are the elements read from the linked diagram, so its key is that file's
    // name and not the block's own.
    EXPECT_EQ(body->block->system_key, "m_main_22.svg");
    EXPECT_EQ(body->block->ports[OUT_PORTS], 1);

    const Element* iterator = blockNamed(model, "While Iterator");
    ASSERT_TRUE(iterator);
    EXPECT_EQ(iterator->block->block_type, "WhileIterator");
    EXPECT_EQ(iterator->system, outerName);
    // The iterator is 11 lower than the body, which brings a quarter of its height, 26 + 11.25 =
    // 37.25, level with the body's middle at 37.5. The line into its first input can so run almost
    // straight.
    EXPECT_EQ(iterator->block->position, (Position{280, 26, 395, 71}));
    EXPECT_EQ(iterator->block->ports[IN_PORTS], 2);
    ASSERT_TRUE(lineBetween(model, "While Subsystem", "While Iterator"));

    const Element* in = blockNamed(model, "In");
    ASSERT_TRUE(in);
    EXPECT_EQ(in->system, outerName);
    EXPECT_EQ(in->block->position, (Position{50, 95, 80, 115}));
    const Element* initialLine = lineBetween(model, "In", "While Iterator");
    ASSERT_TRUE(initialLine);
    // The first input takes the condition computed in the body, the second the one computed before
    // the loop, which decides whether the body runs at all.
    EXPECT_EQ(initialLine->line->dst_port, 2);
    ASSERT_EQ(initialLine->line->points.size(), 2u);
    EXPECT_EQ(initialLine->line->points[0].x, 115);
    // The line leaves In at its middle, y 105, and rises by 45 to 60, about three quarters down
    // the iterator: 26 + 33.75 = 59.75.
    EXPECT_EQ(initialLine->line->points[1].y, -45);

    const Element* condition = blockNamed(model, "While Expression\\nSubsystem#2");
    ASSERT_TRUE(condition);
    // This second copy of the condition lives in the body's diagram, so that it is computed anew
    // on each pass. Its result leaves the body through an output port.
    EXPECT_EQ(condition->system, "m_main_22.svg");
    EXPECT_EQ(condition->block->position, (Position{100, 40, 215, 85}));
    // The position is only a first one: the mark asks for the block to be moved below the body's
    // own blocks, which it could otherwise cover.
    EXPECT_TRUE(condition->block->move_below);
    const Element* out = blockNamed(model, "Out#3");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->system, "m_main_22.svg");
    EXPECT_EQ(out->block->position, (Position{325, 52, 355, 72}));
    EXPECT_TRUE(out->block->move_below);
    EXPECT_TRUE(lineBetween(model, "While Expression\\nSubsystem#2", "Out#3"));
}

// A do-while loop runs its body before it tests anything, so no condition is computed ahead of it.
// The loop takes the drawn corner itself, has no input, and its iterator has one input instead of
// two.
TEST(LoopBuilder, ADoWhileLoopFrame) {
    Conversion conversion = readDiagrams(
        {{"m_main.svg", whileGroup("S6l0r0w1h1x0y0|m|21", 100, 40, "Do While", "n", "m_main_22.svg")}});
    const Element* outer = blockNamed(conversion, "While Iterator\\nSubsystem");
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->block->position, (Position{100, 40, 215, 85}));
    EXPECT_EQ(outer->block->ports[IN_PORTS], 0);
    const Element* iterator = blockNamed(conversion, "While Iterator");
    ASSERT_TRUE(iterator);
    // With a single input the iterator needs no shift and stands at 15, where the while form has
    // it at 26.
    EXPECT_EQ(iterator->block->position, (Position{280, 15, 395, 60}));
    EXPECT_EQ(iterator->block->ports[IN_PORTS], 1);
    EXPECT_TRUE(blocksOfType(conversion, "Inport").empty());
    // Only the condition computed in the body.
    EXPECT_FALSE(blockNamed(conversion, "While Expression\\nSubsystem#2"));
    // As the only copy it has the plain name, yet it belongs to the body and not to the calling
    // diagram.
    EXPECT_EQ(blockNamed(conversion, "While Expression\\nSubsystem")->system, "m_main_22.svg");
    const std::string model = writtenModel(conversion);
    EXPECT_NE(model.find("          WhileBlockType      \"do-while\"\n"), std::string::npos);
    EXPECT_EQ(modelProblems(model), std::vector<std::string>());
}

// The same group is read twice. The second frame must get names of its own throughout, as a loop's
// name is also the key of its system and two equal names would mix their contents.
TEST(LoopBuilder, TwoLoopsGetNumberedNames) {
    const std::string loop = whileGroup("S6l0r0w1h1x0y0|m|21", 0, 0, "While", "n", "m_main_22.svg");
    Conversion model = readDiagrams({{"m_main.svg", loop + loop}, {"m_main_22.svg", ""}});
    EXPECT_TRUE(blockNamed(model, "While Iterator\\nSubsystem#2"));
    EXPECT_TRUE(blockNamed(model, "While Subsystem#2"));
    EXPECT_TRUE(blockNamed(model, "While Iterator#2"));
    EXPECT_EQ(modelProblems(writtenModel(model)), std::vector<std::string>());
}

// A for loop is built as a while loop with two additions: the initialisation is written before it,
// and the step is computed in the body ahead of the repeated condition.
TEST(LoopBuilder, AForLoop) {
    Conversion model = readDiagrams({{"m_main.svg", forGroup("S6l0r0w1h1x0y0|m|21", 100, 40, "(i = 0)",
                                                             "(i&lt;10)", "(((i))++)", "m_main_22.svg")},
                                     {"m_main_22.svg", ""}});
    const Element* start = blockNamed(model, "Constant");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->system, "m_main.svg");
    EXPECT_EQ(start->block->value, "0");
    // The initialisation takes the drawn corner, so the while frame below it starts at 40 + 45 =
    // 85 and keeps its usual columns.
    EXPECT_EQ(start->block->position, (Position{100, 40, 130, 60}));
    const Element* init = blockNamed(model, "DataStore");
    ASSERT_TRUE(init);
    EXPECT_EQ(init->block->block_type, "DataStoreWrite");
    EXPECT_EQ(init->block->data_store_name, "i");
    EXPECT_EQ(init->block->position, (Position{280, 40, 310, 60}));
    EXPECT_TRUE(lineBetween(model, "Constant", "DataStore"));

    EXPECT_EQ(blockNamed(model, "While Iterator\\nSubsystem")->block->position,
              (Position{272, 85, 387, 130}));
    EXPECT_EQ(blockNamed(model, "While Expression\\nSubsystem")->block->position,
              (Position{100, 85, 215, 130}));

    // The step in the body, below its own blocks: read i, add 1, write i.
    struct Row {
        const char* name;
        const char* type;
        Position position;
    };
    // The numbers start at 3 because the initialisation and the first condition have already used
    // the earlier names: the constants 0 and 10, and the write and the read of i.
    const Row rows[] = {
        {"DataStore#3", "DataStoreRead", {100, 40, 130, 60}},
        {"Constant#3", "Constant", {100, 80, 130, 100}},
        {"Sum", "Sum", {190, 45, 265, 65}},
        {"DataStore#4", "DataStoreWrite", {325, 45, 355, 65}},
    };
    for (const Row& row : rows) {
        const Element* block = blockNamed(model, row.name);
        ASSERT_TRUE(block) << row.name;
        EXPECT_EQ(block->system, "m_main_22.svg") << row.name;
        EXPECT_EQ(block->block->block_type, row.type) << row.name;
        EXPECT_EQ(block->block->position, row.position) << row.name;
        EXPECT_TRUE(block->block->move_below) << row.name;
    }
    EXPECT_EQ(blockNamed(model, "Sum")->block->inputs, "++");
    EXPECT_EQ(blockNamed(model, "DataStore#3")->block->data_store_name, "i");
    EXPECT_EQ(blockNamed(model, "DataStore#4")->block->data_store_name, "i");
    const Element* operand = lineBetween(model, "Constant#3", "Sum");
    ASSERT_TRUE(operand);
    EXPECT_EQ(operand->line->dst_port, 2);
    // The line goes 20 to the right and then up from the constant's middle at 90 to 60, three
    // quarters down the Sum: 45 + 15 = 60.
    ASSERT_EQ(operand->line->points.size(), 2u);
    EXPECT_EQ(operand->line->points[0].x, 20);
    EXPECT_EQ(operand->line->points[1].y, -30);
    EXPECT_TRUE(lineBetween(model, "DataStore#3", "Sum"));
    EXPECT_TRUE(lineBetween(model, "Sum", "DataStore#4"));
    // The repeated condition starts 100 below the first row of the step. It has to see the value
    // of i that the step has written.
    EXPECT_EQ(blockNamed(model, "While Expression\\nSubsystem#2")->block->position,
              (Position{100, 140, 215, 185}));
    EXPECT_EQ(readerConsole(), "");
    EXPECT_EQ(modelProblems(writtenModel(model)), std::vector<std::string>());
}

TEST(LoopBuilder, TheStepsOfAForLoop) {
    struct Case {
        const char* step;
        const char* type; // of the operation block; none when the step is refused
        const char* signs;
        const char* operand; // a Constant's value or a read data store
    };
    // The increments and decrements have no written operand and get the constant 1. The last two
    // rows assign nothing: a call, and a comparison that merely contains equals signs.
    const Case cases[] = {
        {"(i = (i-2))", "Sum", "+-", "2"},
        {"(i = (i*k))", "Product", "**", "k"},
        {"(i = (i/2))", "Product", "*/", "2"},
        {"((++(i)))", "Sum", "++", "1"},
        {"(((i)--))", "Sum", "+-", "1"},
        {"(f(i))", nullptr, nullptr, nullptr},
        {"((i)==(2))", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Conversion model = readDiagrams(
            {{"m_main.svg", forGroup("S6l0r0w1h1x0y0|m|21", 0, 0, "(i = n)", "(i&lt;10)", c.step, "b.svg")},
             {"b.svg", ""}});
        // The initialisation reads n.
        EXPECT_EQ(blockNamed(model, "DataStore")->block->data_store_name, "n");
        const Element* sum = blockNamed(model, "Sum");
        const Element* product = blockNamed(model, "Product");
        const Element* operation = sum ? sum : product;
        // The refused rows hold null pointers, so they have to be told apart before any of their
        // texts is compared.
        if (!c.type) {
            EXPECT_FALSE(operation) << c.step;
            EXPECT_NE(readerConsole().find(
                          "warning: \"m_main.svg\" (function main): for loop S6 (m line 22): the step \"" +
                          std::string(c.step) + "\" is no assignment"),
                      std::string::npos)
                << readerConsole();
        } else {
            ASSERT_TRUE(operation) << c.step;
            EXPECT_EQ(operation->block->block_type, c.type) << c.step;
            EXPECT_EQ(operation->block->inputs, c.signs) << c.step;
            const Element* operand = nullptr;
            // The operand is found from the operation backwards, by the line into its second
            // input, so the test needs no name for it and works for a constant and a variable
            // alike.
            for (const Element* line : linesOf(model))
                if (line->line->dst_block == operation->block->name && line->line->dst_port == 2)
                    operand = blockNamed(model, line->line->src_block);
            ASSERT_TRUE(operand) << c.step;
            // A constant fills only the value and a read only the store name, so joining both
            // gives the one that is set: 2 for the constant, k for the variable.
            EXPECT_EQ(operand->block->value + operand->block->data_store_name, c.operand) << c.step;
            EXPECT_EQ(readerConsole(), "");
        }
        EXPECT_EQ(modelProblems(writtenModel(model)), std::vector<std::string>()) << c.step;
    }
}

// A step that assigns the loop variable a value of any other form computes it as an operand does and writes
// it, below the body's own blocks.
TEST(LoopBuilder, StepsOfOtherFormsAssignTheirValue) {
    // These forms do not start from the loop variable with a plain operator and one simple
    // operand. So i*k above becomes a Product directly, but 2*i, with i in second place, goes
    // through an operand subsystem.
    for (const char* step : {"(i = (j+1))", "(i = (2*i))", "(i &amp;= (i-1))", "(i &gt;&gt;= 1)", "(i = ((i)%(7)))"}) {
        Conversion model = readDiagrams(
            {{"m_main.svg", forGroup("S6l0r0w1h1x0y0|m|21", 0, 0, "(i = n)", "(i&lt;10)", step, "b.svg")},
             {"b.svg", ""}});
        const Element* value = blockNamed(model, "Operand\\nSubsystem");
        ASSERT_TRUE(value) << step;
        EXPECT_TRUE(value->block->move_below) << step;
        const Element* write = nullptr;
        // The write is reached through the line from the value, because the initialisation also
        // writes i and a search by store name could find that one.
        for (const Element* line : linesOf(model))
            if (line->line->src_block == value->block->name)
                write = blockNamed(model, line->line->dst_block);
        ASSERT_TRUE(write) << step;
        EXPECT_EQ(write->block->block_type, "DataStoreWrite") << step;
        EXPECT_EQ(write->block->data_store_name, "i") << step;
        EXPECT_EQ(write->system, "b.svg") << step;
        EXPECT_EQ(readerConsole(), "") << step;
        EXPECT_EQ(modelProblems(writtenModel(model)), std::vector<std::string>()) << step;
    }
}

// A missing part shifts none of the others: each is read beside its label. A missing condition is true.
TEST(LoopBuilder, ForLoopsWithMissingParts) {
    struct Case {
        const char* init;
        const char* condition;
        const char* step;
        bool initialised;
        const char* conditionStore; // what the body's condition reads; empty for the constant 1
        bool stepped;
    };
    // An empty text stands for a part that is left out. The rows leave out all three, two or one
    // of them, so a part read in place of its neighbour would show up in the counts or in the
    // condition.
    const Case cases[] = {
        {"", "", "", false, "", false},
        {"", "(i&lt;n)", "", false, "i", false},
        {"(i = 0)", "", "(((i))++)", true, "", true},
        {"", "(i&lt;n)", "(((i))++)", false, "i", true},
        {"(i = 0)", "(i&lt;n)", "", true, "i", false},
    };
    for (const Case& c : cases) {
        Conversion model = readDiagrams(
            {{"m_main.svg", forGroup("S6l0r0w1h1x0y0|m|21", 0, 0, c.init, c.condition, c.step, "b.svg")},
             {"b.svg", ""}});
        const std::string what = std::string(c.init) + ";" + c.condition + ";" + c.step;
        // The initialisation and the step each end in one write, so the count tells which of them
        // were built. A Sum can only come from the step i++.
        EXPECT_EQ(blocksOfType(model, "DataStoreWrite").size(),
                  (c.initialised ? 1u : 0u) + (c.stepped ? 1u : 0u))
            << what;
        EXPECT_EQ(blocksOfType(model, "Sum").size(), c.stepped ? 1u : 0u) << what;
        // The first block computing the body's condition.
        bool found = false;
        // The copy in the body is always the second expression subsystem, with or without an
        // initialisation. Its first block is the left operand i for i<n, or the constant 1 when
        // the condition is missing.
        for (const Element& e : model.elements)
            if (!found && e.system == "While Expression\\nSubsystem#2" && e.kind == BLOCK) {
                EXPECT_EQ(e.block->data_store_name, c.conditionStore) << what;
                // An empty store name means that a constant is expected, so the value must be 1.
                // For a read the value has to stay empty.
                EXPECT_EQ(e.block->value, *c.conditionStore ? "" : "1") << what;
                found = true;
            }
        EXPECT_TRUE(found) << what;
        EXPECT_EQ(readerConsole(), "") << what;
        EXPECT_EQ(modelProblems(writtenModel(model)), std::vector<std::string>()) << what;
    }
}

} // namespace
