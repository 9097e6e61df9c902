/*
 * Drawn if/else-if/else chains go in as diagram text made by ifGroup, and the tests check the
 * blocks and lines that reading them leaves in a Conversion. The expected shape is one If block,
 * called the chooser here, fed through an expression subsystem and running one action subsystem
 * per branch, each with an Action Port inside. Blocks are looked up by their unique names and
 * lines by the block they end at. Later tests cover chains cut into nested Ifs, where the order of
 * evaluation matters. Several tests also write the model out and require modelProblems to find
 * nothing in that text.
 */
#include "ControlGroups.h"
#include "TestSupport.h"
#include "lowering/DiagramGroupLowering.h"
#include "tree/StatementReading.h"
#include "tree/StatementTree.h"

#include <gtest/gtest.h>

namespace {

using Position = std::array<int32_t, 4>;

// The pointers lead into the model's own elements and keep the order of blocksOfType, so they must
// not be used once the model is changed or replaced.
std::vector<const Element*> blocksOf(Conversion& model, const std::string& type) {
    std::vector<const Element*> found;
    for (size_t i : blocksOfType(model, type))
        found.push_back(&model.elements[i]);
    return found;
}

// Gives the first line whose own destination is the block, or null when there is none. Ends that a
// line keeps only in its branches are not looked at, and the system is not compared, so the
// block's name must be unique in the model.
const Element* lineInto(Conversion& model, const std::string& block) {
    for (const Element* line : linesOf(model))
        if (line->line->dst_block == block)
            return line;
    return nullptr;
}

TEST(IfGroupBuilder, ALoneIf) {
    // The condition is escaped as it stands in SVG text. The checks below find parts of the key
    // again in the chooser: S as the node's kind, 7 as its number and 12 as the source line.
    Conversion model = readDiagrams(
        {{"m_main.svg", ifGroup("S7l0r0w1h1x0y0|m|12", 100, 40, {{"If", {"a&gt;0"}, "m_main_13.svg"}})}});
    const Element* chooser = blockNamed(model, "If");
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->block->block_type, "If");
    // Positions are left, top, right, bottom. The group starts at 100, 40, so the chooser stands
    // 180 to the right of it and is 50 high for its one branch.
    EXPECT_EQ(chooser->block->position, (Position{280, 40, 380, 90}));
    EXPECT_EQ(chooser->block->ports[IN_PORTS], 1);
    EXPECT_EQ(chooser->block->ports[OUT_PORTS], 1);
    EXPECT_EQ(chooser->block->num_inputs, 1);
    EXPECT_EQ(chooser->block->node_kind, 'S');
    EXPECT_EQ(chooser->block->node_no, 7);
    EXPECT_EQ(chooser->block->src_line, 12);
    EXPECT_TRUE(chooser->generated);

    // The doubled backslash makes the name hold a backslash and an n, two characters and not a
    // line break. A lookup with a real line break would find nothing.
    const Element* expression = blockNamed(model, "If Expression\\nSubsystem");
    ASSERT_TRUE(expression);
    EXPECT_EQ(expression->block->position, (Position{100, 40, 200, 90}));
    EXPECT_EQ(expression->block->ports[OUT_PORTS], 1);
    ASSERT_TRUE(blockNamed(model, "RelationalOperator"));
    // The operator is the plain character again, which shows that the condition was unescaped
    // before it was parsed.
    EXPECT_EQ(blockNamed(model, "RelationalOperator")->block->typeTexts->operator_name, ">");

    const Element* action = blockNamed(model, "If Action\\nSubsystem");
    ASSERT_TRUE(action);
    // The action's left edge is 50 past the chooser's right edge, 380 + 50 = 430, and its top is
    // 30 below the chooser's, 40 + 30 = 70.
    EXPECT_EQ(action->block->position, (Position{430, 70, 510, 120}));
    EXPECT_EQ(action->block->system_key, "m_main_13.svg");
    EXPECT_EQ(action->block->ports[IFACTION_PORTS], 1);
    const Element* port = blockNamed(model, "Action Port");
    ASSERT_TRUE(port);
    // The port stands in the system that the action block's system_key names, not in the chain's
    // diagram. This shared key is what ties a branch's body to its action block.
    EXPECT_EQ(port->system, "m_main_13.svg");
    EXPECT_EQ(port->block->typeTexts->action_type, "then");
    EXPECT_EQ(port->block->position, (Position{170, 15, 230, 45}));

    const Element* branch = lineInto(model, "If Action\\nSubsystem");
    ASSERT_TRUE(branch);
    EXPECT_EQ(branch->line->src_block, "If");
    EXPECT_EQ(branch->line->src_port, 1);
    // The line ends at the action input, which has a constant of its own because it is not one of
    // the numbered inputs.
    EXPECT_EQ(branch->line->dst_port, IFACTION_PORT);
    ASSERT_EQ(branch->line->points.size(), 1u);
    EXPECT_EQ(branch->line->points[0].x, 85);
    EXPECT_EQ(branch->line->points[0].y, 0);
    const Element* condition = lineInto(model, "If");
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->line->src_block, "If Expression\\nSubsystem");
    // The expression subsystem and the chooser both span 40 to 90 from top to bottom, so the line
    // between them runs straight and needs no corner.
    EXPECT_TRUE(condition->line->points.empty());
}

TEST(IfGroupBuilder, BranchesAreStackedAndWiredInOrder) {
    // The second condition comes in two pieces, as a drawing breaks long text. Neither piece
    // parses alone, so the OR checked below exists only if they are joined first.
    Conversion model = readDiagrams({{"m_main.svg", ifGroup("S7l0r0w1h1x0y0|m|12", 0, 0,
                                                            {{"If", {"a"}, "m_main_13.svg"},
                                                             {"Else If", {"(p", "||q)"}, "m_main_14.svg"},
                                                             {"Else", {}, "m_main_15.svg"}})}});
    const Element* chooser = blockNamed(model, "If");
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->block->position, (Position{180, 0, 280, 150}));
    // The else adds an output but no condition: three branches give three outputs and two inputs.
    // The chooser's height follows the branches, 3 * 50 = 150.
    EXPECT_EQ(chooser->block->ports[IN_PORTS], 2);
    EXPECT_EQ(chooser->block->ports[OUT_PORTS], 3);
    EXPECT_EQ(blockNamed(model, "Logic")->block->typeTexts->operator_name, "OR");

    struct Row {
        const char* action;
        int32_t top;
        std::vector<Point> points;
    };
    // Points are offsets from one corner to the next. Actions stand 100 apart while the chooser
    // grows by 50 per branch, so the drop grows by 50, from 41 to 91. The lower line turns nearer
    // the chooser, at 15 and not 30, which keeps the two vertical stretches apart.
    const Row rows[] = {
        {"If Action\\nSubsystem", 30, {{85, 0}}},
        {"If Action\\nSubsystem#2", 130, {{30, 0}, {0, 41}}},
        {"If Action\\nSubsystem#3", 230, {{15, 0}, {0, 91}}},
    };
    for (size_t k = 0; k < 3; ++k) {
        const Element* action = blockNamed(model, rows[k].action);
        ASSERT_TRUE(action) << k;
        EXPECT_EQ(action->block->position[TOP], rows[k].top) << k;
        EXPECT_EQ(action->block->position[LEFT], 330) << k;
        const Element* line = lineInto(model, rows[k].action);
        ASSERT_TRUE(line) << k;
        // Ports count from 1 and k from 0.
        EXPECT_EQ(line->line->src_port, static_cast<int32_t>(k + 1));
        // This has to stop the test on a mismatch, since the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(line->line->points.size(), rows[k].points.size()) << k;
        for (size_t p = 0; p < rows[k].points.size(); ++p) {
            EXPECT_EQ(line->line->points[p].x, rows[k].points[p].x) << k;
            EXPECT_EQ(line->line->points[p].y, rows[k].points[p].y) << k;
        }
    }
    EXPECT_TRUE(modelProblems(writtenModel(model)).empty());
}

TEST(IfGroupBuilder, ActionTypesComeFromTheKeywords) {
    Conversion model = readDiagrams({{"m_main.svg", ifGroup("S7l0r0w1h1x0y0|m|12", 0, 0,
                                                            {{"If", {"a"}, "m_main_13.svg"},
                                                             {"Else If", {"b"}, "m_main_14.svg"},
                                                             {"Else If", {"c"}, "m_main_15.svg"},
                                                             {"Else", {}, "m_main_16.svg"}})}});
    std::vector<std::string> types;
    // The comparison relies on the ports being listed in branch order, which blocksOf does not
    // sort for.
    for (const Element* port : blocksOf(model, "ActionPort"))
        types.push_back(port->block->typeTexts->action_type);
    EXPECT_EQ(types, (std::vector<std::string>{"then", "elseif", "elseif", "else"}));
    EXPECT_EQ(blockNamed(model, "If")->block->num_inputs, 3);
}

// Conditions that hold the words the drawing labels its parts with add neither branches nor conditions.
TEST(IfGroupBuilder, ConditionsMayHoldTheDrawingsOwnWords) {
    struct Case {
        std::vector<IfBranch> branches;
        int32_t conditions;
        int32_t outputs;
    };
    // In the last case the conditions are the texts "statement 2" and "If". Taken as labels they
    // would change the counts; taken as conditions they give two inputs and, without an else, two
    // outputs.
    const Case cases[] = {
        {{{"If", {"statement_count&gt;0"}, "m_main_13.svg"}}, 1, 1},
        {{{"If", {"CanIf_Ready()"}, "m_main_13.svg"}, {"Else", {}, "m_main_14.svg"}}, 1, 2},
        {{{"If", {"statement 2"}, "m_main_13.svg"}, {"Else If", {"If"}, "m_main_14.svg"}}, 2, 2},
    };
    // Declared outside the loop because the check after it looks at the model of the last case.
    // That case must therefore stay last.
    Conversion model;
    for (const Case& c : cases) {
        model = readDiagrams({{"m_main.svg", ifGroup("S7l0r0w1h1x0y0|m|12", 0, 0, c.branches)}});
        const Element* chooser = blockNamed(model, "If");
        ASSERT_TRUE(chooser);
        EXPECT_EQ(chooser->block->num_inputs, c.conditions);
        EXPECT_EQ(chooser->block->ports[OUT_PORTS], c.outputs);
        EXPECT_EQ(blocksOf(model, "ActionPort").size(), static_cast<size_t>(c.outputs));
        EXPECT_TRUE(modelProblems(writtenModel(model)).empty());
    }
    // The whole text, space included, became the name of the variable the condition reads.
    EXPECT_EQ(blockNamed(model, "DataStore")->block->data_store_name, "statement 2");
}

TEST(IfGroupBuilder, TwoChainsGetNumberedNames) {
    const std::string chain = ifGroup("S7l0r0w1h1x0y0|m|12", 0, 0, {{"If", {"a"}, "m_main_13.svg"}});
    // The same chain twice gives both copies the same key and the same body diagram, so only the
    // numbering can keep their block names apart. The first copy keeps the bare names.
    Conversion model = readDiagrams({{"m_main.svg", chain + chain}});
    EXPECT_TRUE(blockNamed(model, "If#2"));
    EXPECT_TRUE(blockNamed(model, "If Expression\\nSubsystem#2"));
    EXPECT_TRUE(blockNamed(model, "If Action\\nSubsystem#2"));
    EXPECT_TRUE(blockNamed(model, "Action Port#2"));
}

// A chain without a final else has as many outputs as conditions, and says so in the model.
TEST(IfGroupBuilder, AChainWithoutElseWritesNoElseOutput) {
    Conversion conversion = readDiagrams(
        {{"m_main.svg", ifGroup("S7l0r0w1h1x0y0|m|12", 0, 0,
                                {{"If", {"a"}, "m_main_13.svg"}, {"Else If", {"b"}, "m_main_14.svg"}})},
         {"m_main_13.svg", ""},
         {"m_main_14.svg", ""}});
    const std::string model = writtenModel(conversion);
    // The else-if reads the second input, hence u2. Both lines are searched as one string, so
    // their spacing and their being neighbours are checked too.
    EXPECT_NE(
        model.find("          ElseIfExpressions          \"u2\"\n          ShowElse                   off\n"),
        std::string::npos);
    EXPECT_EQ(modelProblems(model), std::vector<std::string>());
}

// C evaluates a later condition only where the ones before it fail: one that calls a function, writes a
// variable or divides by what may be 0 opens an else output of the If of the conditions before it, whose
// action subsystem holds the If of the chain from that condition on. Each If is listed by the system it
// stands in, with its conditions and the action types of the subsystems it runs.
TEST(IfGroupBuilder, ALaterConditionWithEffectsRunsUnderTheElseOfTheOnesBefore) {
    struct Chooser {
        std::string system;
        int32_t conditions;
        std::vector<std::string> actionTypes;
    };
    struct Case {
        const char* name;
        std::vector<IfBranch> branches;
        std::vector<Chooser> choosers;
    };
    // The If of a rest has no diagram file of its own: its system is named after the action
    // subsystem that holds it. Here #1 would be the body of the first condition, which bears no
    // number, and #2 is the else.
    const std::string rest = "If Action\\nSubsystem#2";
    // In the second case the first If takes a and b, and its else is action #3. The If in there
    // takes only the write, with its body in #4 and its else in #5. The division opens #5, and e,
    // having no effects, joins it there, which gives two conditions and no else.
    const Case cases[] = {
        {"a call",
         {{"If", {"a&gt;0"}, "m_main_13.svg"},
          {"Else If", {"f(b)&gt;1"}, "m_main_14.svg"},
          {"Else", {}, "m_main_15.svg"}},
         {{"m_main.svg", 1, {"then", "else"}}, {rest, 1, {"then", "else"}}}},
        {"a write after a condition without effects, then a division",
         {{"If", {"a"}, "m_main_13.svg"},
          {"Else If", {"b"}, "m_main_14.svg"},
          {"Else If", {"(v = c)&gt;2"}, "m_main_15.svg"},
          {"Else If", {"d / k&gt;1"}, "m_main_16.svg"},
          {"Else If", {"e"}, "m_main_17.svg"}},
         {{"m_main.svg", 2, {"then", "elseif", "else"}},
          {"If Action\\nSubsystem#3", 1, {"then", "else"}},
          {"If Action\\nSubsystem#5", 2, {"then", "elseif"}}}},
        {"effects in the first condition only",
         {{"If", {"f(a)"}, "m_main_13.svg"}, {"Else If", {"a&lt;0"}, "m_main_14.svg"}},
         {{"m_main.svg", 2, {"then", "elseif"}}}},
        {"an element and a division by a constant",
         {{"If", {"a"}, "m_main_13.svg"}, {"Else If", {"t[i] / 2&gt;0"}, "m_main_14.svg"}},
         {{"m_main.svg", 2, {"then", "elseif"}}}},
    };
    for (const Case& c : cases) {
        Conversion model = readDiagrams({{"m_main.svg", ifGroup("S7l0r0w1h1x0y0|m|12", 0, 0, c.branches)}});
        std::vector<const Element*> choosers = blocksOf(model, "If");
        ASSERT_EQ(choosers.size(), c.choosers.size()) << c.name;
        // Choosers are expected from the outside in, the If of the chain's own diagram first.
        for (size_t k = 0; k < choosers.size(); ++k) {
            const Chooser& expected = c.choosers[k];
            EXPECT_EQ(choosers[k]->system, expected.system) << c.name << " " << k;
            EXPECT_EQ(choosers[k]->block->num_inputs, expected.conditions) << c.name << " " << k;
            std::vector<std::string> types;
            // The action types are found by following the wiring: from the chooser along each line
            // to an action input, to the action block, and to the Action Port in the system that
            // block's key names. The types come in the order of the lines, which must be branch
            // order.
            for (const Element* line : linesOf(model))
                if (line->line->src_block == choosers[k]->block->name &&
                    line->line->dst_port == IFACTION_PORT) {
                    const Element* action = blockNamed(model, line->line->dst_block);
                    ASSERT_TRUE(action) << c.name;
                    for (const Element* port : blocksOf(model, "ActionPort"))
                        if (port->system.str() == action->block->system_key.str())
                            types.push_back(port->block->typeTexts->action_type);
                }
            EXPECT_EQ(types, expected.actionTypes) << c.name << " " << k;
            // A warning about what a rest holds names the chain's diagram.
            EXPECT_EQ(model.diagramOf(expected.system), "m_main.svg") << c.name << " " << k;
        }
        EXPECT_EQ(modelProblems(writtenModel(model)), std::vector<std::string>()) << c.name;
    }
}

// A body of the rest of a chain stands in the rest's system, which the chain's diagram holds: a walk up
// from it reaches the function.
TEST(IfGroupBuilder, TheBodiesOfTheRestOfAChainFindTheirFunction) {
    // Read as the run reads: each group into the tree, then to the lowering.
    Conversion model;
    // The tree and the lowering are handed to the reading, so they must exist before it, and the
    // tree works on the same model that is filled below.
    StatementTree tree(model);
    DiagramGroupLowering lowering;
    StatementReading reading(tree, lowering);
    readDiagramsInto(model, reading,
                     {{"m_main.svg", ifGroup("S7l0r0w1h1x0y0|m|12", 0, 0,
                                             {{"If", {"a"}, "m_main_13.svg"},
                                              {"Else If", {"f(b)"}, "m_main_14.svg"}})},
                      {"m_main_13.svg", ""},
                      {"m_main_14.svg", ""}});
    // The path starts at the body and ends at the function's diagram. The second body passes
    // through the rest's subsystem on the way, while the first stands directly in the chain's
    // diagram.
    EXPECT_EQ(tree.pathToFunction("m_main_14.svg"),
              (std::vector<std::string>{"m_main_14.svg", "If Action\\nSubsystem#2", "m_main.svg"}));
    EXPECT_EQ(tree.functionOf("m_main_13.svg"), "m_main.svg");
}

// A chain's rests nest one inside another only so deep: from there the last If takes the rest of the chain
// at once, which is told.
TEST(IfGroupBuilder, TheRestsOfALongChainNestSixtyFourDeep) {
    // The chain has 67 conditions: a, then f(1) to f(66), each of which calls a function and so
    // would open a rest of its own.
    std::vector<IfBranch> branches{{"If", {"a"}, "m_main_13.svg"}};
    for (int k = 1; k <= 66; ++k)
        branches.push_back(
            {"Else If", {"f(" + std::to_string(k) + ")"}, "m_main_" + std::to_string(13 + k) + ".svg"});
    Conversion model = readDiagrams({{"m_main.svg", ifGroup("S7l0r0w1h1x0y0|m|12", 0, 0, branches)}});
    const std::vector<const Element*> choosers = blocksOf(model, "If");
    // One If for a and 64 nested ones for f(1) to f(64) make 65. The innermost also takes f(65)
    // and f(66), hence its three conditions and, with no else, three outputs.
    ASSERT_EQ(choosers.size(), 65u);
    EXPECT_EQ(choosers.back()->block->num_inputs, 3);
    EXPECT_EQ(choosers.back()->block->ports[OUT_PORTS], 3);
    // The whole console text is compared, so the warning must come once and with nothing beside
    // it. The 65th condition it names is f(65), the first that no longer gets an If of its own.
    EXPECT_EQ(readerConsole(),
              "warning: \"m_main.svg\" (function main): the else if chain (line 13) holds more than 64 later "
              "conditions that call a function, write a variable or divide by what may be 0: from the 65th "
              "on, the model evaluates them also where a condition before them holds and C does not\n");
}

} // namespace
