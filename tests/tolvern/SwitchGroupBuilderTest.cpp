/*
 * Draws switch statements as SVG groups, reads them through the real reader and lowering, and
 * checks the blocks and lines that come out. The condition list of the SwitchCase block, its
 * output ports and the lines leaving them have to agree on the order of the bodies. That order is
 * recovered from the wiring and compared with the order of drawing. Where a test also writes the
 * model, it looks at the elements first, because writing runs the fixup on the same conversion.
 */
#include "ControlGroups.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using Position = std::array<int32_t, 4>;

// The body diagram that each output of the SwitchCase block drives, in output order.
std::vector<std::string> bodiesByOutput(Conversion& model) {
    // Pairing the port with the body lets the sort restore output order, whatever order the lines
    // were built in; ports compare as integers, so 10 follows 9. A line leaving the block must end
    // at a named block, since the lookup's result is used without a null check.
    std::vector<std::pair<int32_t, std::string>> wired;
    for (const Element* line : linesOf(model))
        if (line->line->src_block == "Switch Case")
            wired.emplace_back(line->line->src_port,
                               blockNamed(model, line->line->dst_block)->block->system_key);
    std::sort(wired.begin(), wired.end());
    std::vector<std::string> bodies;
    for (const auto& [port, body] : wired)
        bodies.push_back(body);
    return bodies;
}

TEST(SwitchGroupBuilder, CasesTheirValuesAndTheDefault) {
    Conversion model = readDiagrams(
        {{"m_main.svg",
          switchGroup("S9l0r0w1h1x0y0|m|30", 100, 40, "&amp;a",
                      {{{"case 1"}, "b1.svg"}, {{"case 2", "case 3"}, "b2.svg"}, {{"default"}, "b3.svg"}})}});
    const Element* chooser = blockNamed(model, "Switch Case");
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->block->block_type, "SwitchCase");
    // A body with one label gives a plain number, a body with two gives a bracketed list. The
    // default adds no entry but still has an output, hence two entries here and three output ports
    // below.
    EXPECT_EQ(chooser->block->typeTexts->case_conditions, "{1,[2,3]}");
    EXPECT_EQ(chooser->block->ports[IN_PORTS], 1);
    EXPECT_EQ(chooser->block->ports[OUT_PORTS], 3);
    EXPECT_EQ(chooser->block->position, (Position{180, 40, 280, 190}));
    EXPECT_EQ(chooser->block->node_no, 9);

    const Element* read = blockNamed(model, "DataStore");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->block->block_type, "DataStoreRead");
    EXPECT_EQ(read->block->data_store_name, "&a");
    // The read block is centred on the height of the SwitchCase block: (40 + 190) / 2 = 115 = (105
    // + 125) / 2.
    EXPECT_EQ(read->block->position, (Position{100, 105, 130, 125}));
    EXPECT_EQ(read->block->ports[OUT_PORTS], 1);

    // Block names have to be unique, so repeats get #2 and #3. The line break in the name is held
    // as a backslash and an n, two characters.
    const char* actions[] = {"Switch Case Action\\nSubsystem", "Switch Case Action\\nSubsystem#2",
                             "Switch Case Action\\nSubsystem#3"};
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_TRUE(blockNamed(model, actions[k]));
        EXPECT_EQ(
            blockNamed(model, actions[k])->block->position,
            (Position{330, 70 + 100 * static_cast<int32_t>(k), 410, 120 + 100 * static_cast<int32_t>(k)}));
    }
    for (size_t i : blocksOfType(model, "ActionPort"))
        EXPECT_EQ(model.elements[i].block->typeTexts->action_type, "case");
    EXPECT_EQ(bodiesByOutput(model), (std::vector<std::string>{"b1.svg", "b2.svg", "b3.svg"}));
    std::vector<std::vector<Point>> points;
    for (const Element* line : linesOf(model))
        if (line->line->src_block == "Switch Case")
            points.push_back(line->line->points);
    ASSERT_EQ(points.size(), 3u);
    // The points are offsets, not drawing coordinates. The third line turns at 15, before the
    // second at 30, so their vertical runs stay apart, and it drops 50 further (91 against 41).
    EXPECT_EQ(points[1][0].x, 30);
    EXPECT_EQ(points[1][1].y, 41);
    EXPECT_EQ(points[2][0].x, 15);
    EXPECT_EQ(points[2][1].y, 91);
}

// The default body drives the SwitchCase block's default output, the last, wherever it is drawn; the
// case bodies keep their order.
TEST(SwitchGroupBuilder, TheDefaultBodyTakesTheLastOutput) {
    struct Case {
        std::vector<SwitchBody> bodies;
        const char* conditions;
        std::vector<std::string> byOutput;
    };
    const Case cases[] = {
        {{{{"default"}, "d.svg"}, {{"case 2"}, "two.svg"}, {{"case 3"}, "three.svg"}},
         "{2,3}",
         {"two.svg", "three.svg", "d.svg"}},
        {{{{"case 1"}, "one.svg"}, {{"default"}, "d.svg"}, {{"case 5"}, "five.svg"}},
         "{1,5}",
         {"one.svg", "five.svg", "d.svg"}},
        // A body that is a case and the default is the default.
        {{{{"case 3", "default"}, "d.svg"}, {{"case 4"}, "four.svg"}}, "{4}", {"four.svg", "d.svg"}},
        {{{{"case 4"}, "four.svg"}, {{"case 5"}, "five.svg"}}, "{4,5}", {"four.svg", "five.svg"}},
    };
    for (const Case& c : cases) {
        Conversion model =
            readDiagrams({{"m_main.svg", switchGroup("S9l0r0w1h1x0y0|m|30", 0, 0, "k", c.bodies)}});
        ASSERT_TRUE(blockNamed(model, "Switch Case"));
        EXPECT_EQ(blockNamed(model, "Switch Case")->block->typeTexts->case_conditions, c.conditions);
        EXPECT_EQ(bodiesByOutput(model), c.byOutput);
        // Comes last in the loop because writtenModel alters the conversion it is given.
        EXPECT_EQ(modelProblems(writtenModel(model)), std::vector<std::string>()) << c.conditions;
    }
}

TEST(SwitchGroupBuilder, ASwitchWithoutDefaultWritesNoDefaultOutput) {
    Conversion conversion =
        readDiagrams({{"m_main.svg", switchGroup("S9l0r0w1h1x0y0|m|30", 0, 0, "k",
                                                 {{{"case 4"}, "b1.svg"}, {{"case 5"}, "b2.svg"}})},
                      {"b1.svg", ""},
                      {"b2.svg", ""}});
    const std::string model = writtenModel(conversion);
    // Both lines are searched for as one string, so the switched-off default must directly follow
    // the conditions.
    EXPECT_NE(
        model.find(
            "          CaseConditions             \"{4,5}\"\n          CaseShowDefault            off\n"),
        std::string::npos);
    EXPECT_EQ(modelProblems(model), std::vector<std::string>());
}

TEST(SwitchGroupBuilder, AnyNumberOfCases) {
    // Past the 128 entries of a fixed table.
    std::vector<SwitchBody> bodies;
    for (int i = 1; i <= 130; ++i)
        bodies.push_back({{"case " + std::to_string(i)}, "b" + std::to_string(i) + ".svg"});
    Conversion model = readDiagrams({{"m_main.svg", switchGroup("S9l0r0w1h1x0y0|m|30", 0, 0, "k", bodies)}});
    ASSERT_TRUE(blockNamed(model, "Switch Case"));
    EXPECT_EQ(blockNamed(model, "Switch Case")->block->ports[OUT_PORTS], 130);
    EXPECT_TRUE(blockNamed(model, "Switch Case")->block->typeTexts->case_conditions.ends_with(",129,130}"));
    // With no default drawn, the last output belongs to case 130. Ordering by port matters here:
    // by name, b99.svg would come last.
    EXPECT_EQ(bodiesByOutput(model).back(), "b130.svg");
}

TEST(SwitchGroupBuilder, OnlyASwitchDrawingBuildsAnything) {
    std::string group = switchGroup("S9l0r0w1h1x0y0|m|30", 0, 0, "k", {{{"case 1"}, "b1.svg"}});
    // The search text must occur in the group: replace throws when find returns npos.
    group.replace(group.find(">switch<"), 8, ">swatch<");
    Conversion model = readDiagrams({{"m_main.svg", group}});
    // The one element left is the blank one that the support code appends after a file is read.
    EXPECT_EQ(model.elements.size(), 1u);
}

} // namespace
