/*
 * Builds small SVG diagrams as strings, reads them through the statement tree and the lowering
 * together, and checks that the statements recorded agree with the blocks built from the same
 * groups. In a node id the first number comes back as the statement's node, the middle field as
 * its source file and the last as its line. The fall-through tests ask the tree alone, while the
 * return-join tests plan on the model and the tree, and one of them carries the plan out. Diagrams
 * are read in the order of the files given, and several expectations depend on it.
 */
#include "ControlGroups.h"
#include "TestSupport.h"

#include "lowering/DiagramGroupLowering.h"
#include "rewrites/FallThroughBodies.h"
#include "rewrites/ReturnBranches.h"
#include "tree/ReturnJoins.h"
#include "tree/StatementReading.h"
#include "tree/StatementTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string RECT = "<rect x=\"52\" y=\"101\" width=\"30\" height=\"21\" style=\"fill:yellow\"/>";

std::string breakNode(int number, int line) {
    return nodeGroup("S" + std::to_string(number) + "l0r0w1h1x0y0|m|" + std::to_string(line), RECT,
                     {"break", "Break"});
}
// The digit after the l is 1 for a return with a value and 0 for one without, and nothing else
// tells them apart: returnNode(4, 5, false) gives R4l0r0w2h1x0y0|m|5, which is read as a void
// return.
std::string returnNode(int number, int line, bool withValue) {
    return nodeGroup("R" + std::to_string(number) + "l" + (withValue ? "1" : "0") + "r0w2h1x0y0|m|" +
                         std::to_string(line),
                     RECT, {"return", "Return"});
}

using Files = std::vector<std::pair<std::string, std::string>>;

// The diagrams read as the run reads them: each group into the tree, then to the lowering.
struct ReadTree {
    explicit ReadTree(const Files& files) {
        DiagramGroupLowering lowering;
        StatementReading reading(tree, lowering);
        readDiagramsInto(model, reading, files);
    }
    // Declared before tree, which is constructed from it: members are made in the order of their
    // declaration, so swapping the two would hand the tree a model not yet made.
    Conversion model;
    StatementTree tree{model};
};

// The statements are listed diagram by diagram in the order of the files, not with each body after
// the statement that holds it: the return in m_t.svg comes after all five of m_main.svg.
TEST(StatementReading, EveryStatementThatHoldsOrLeavesABodyWithWhatItsNodeSays) {
    const ReadTree read(
        {{"m_main.svg",
          ifGroup("S3l0r0w1h1x0y0|m|4", 10, 10, {{"If", {"a > 0"}, "m_t.svg"}, {"Else", {}, "m_e.svg"}}) +
              switchGroup("S5l0r0w1h1x0y0|m|6", 10, 200, "k",
                          {{{"case 1"}, "c1.svg"}, {{"case 2"}, "c2.svg"}, {{"default"}, "c3.svg"}}) +
              forGroup("S7l0r0w1h1x0y0|m|9", 10, 400, "i = 0", "i < 3", "i++", "f_body.svg") +
              nodeGroup("S8l0r1w1h1x0y0|m|10", RECT, {"5", "Cste"}) +
              whileGroup("S9l0r0w1h1x0y0|m|11", 10, 600, "Do While", "n > 0", "w_body.svg") +
              returnNode(11, 13, true)},
         {"m_t.svg", returnNode(4, 5, false)},
         {"c1.svg", breakNode(2, 7)},
         {"w_body.svg", nodeGroup("S3l0r0w1h1x0y0|m|12", RECT, {"continue", "Continue"})}});
    using Kind = Statement::Kind;
    struct Expected {
        Kind kind;
        std::string diagram;
        int32_t line;
        int32_t node;
        uint32_t turn;
        std::vector<std::string> bodies;
        bool isVoid = false;
    };
    // turn counts the statements of one diagram from 0. The constant S8 makes no statement and
    // takes no turn, so the For has turn 2 and the DoWhile turn 3 although a node stands between
    // them.
    const std::vector<Expected> expected = {
        {Kind::If, "m_main.svg", 4, 3, 0, {"m_t.svg", "m_e.svg"}},
        {Kind::Switch, "m_main.svg", 6, 5, 1, {"c1.svg", "c2.svg", "c3.svg"}},
        {Kind::For, "m_main.svg", 9, 7, 2, {"f_body.svg"}},
        {Kind::DoWhile, "m_main.svg", 11, 9, 3, {"w_body.svg"}},
        {Kind::Return, "m_main.svg", 13, 11, 4, {}},
        {Kind::Return, "m_t.svg", 5, 4, 0, {}, true},
        {Kind::Break, "c1.svg", 7, 2, 0, {}},
        {Kind::Continue, "w_body.svg", 12, 3, 0, {}},
    };
    const std::deque<Statement>& statements = read.tree.statements();
    ASSERT_EQ(statements.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Statement& s = statements[i];
        EXPECT_EQ(s.kind, expected[i].kind);
        EXPECT_EQ(s.diagram, expected[i].diagram);
        EXPECT_EQ(s.sourceFile, "m");
        EXPECT_EQ(s.line, expected[i].line);
        EXPECT_EQ(s.node, expected[i].node);
        EXPECT_EQ(s.turn, expected[i].turn);
        EXPECT_EQ(s.isVoid, expected[i].isVoid);
        const std::vector<std::string_view> held = read.tree.bodiesOf(s);
        const std::vector<std::string> bodies(held.begin(), held.end());
        EXPECT_EQ(bodies, expected[i].bodies);
    }
}

// Whether a chain goes on under an else of its own is the lowering's decision (a later condition with
// effects), told to the statement as its group is lowered: what follows such a chain runs after some
// outputs of each If only.
TEST(StatementReading, AChainTheLoweringSplitsUnderAnElseIsMarkedSo) {
    // A call in the first condition runs whenever the chain is reached, so it splits nothing. In a
    // later condition f(b) or v = b may run only once the conditions before it have failed, which
    // is why those chains go on under an else.
    const struct {
        const char* name;
        std::vector<IfBranch> branches;
        bool continuesUnderElse;
    } cases[] = {
        {"a later call", {{"If", {"a"}, "m_t.svg"}, {"Else If", {"f(b)"}, "m_u.svg"}}, true},
        {"a later write", {{"If", {"a"}, "m_t.svg"}, {"Else If", {"(v = b)&gt;1"}, "m_u.svg"}}, true},
        {"a call in the first condition", {{"If", {"f(a)"}, "m_t.svg"}, {"Else If", {"b"}, "m_u.svg"}}, false},
        {"a lone if", {{"If", {"a"}, "m_t.svg"}}, false},
    };
    for (const auto& c : cases) {
        const ReadTree read({{"m_main.svg", ifGroup("S3l0r0w1h1x0y0|m|4", 10, 10, c.branches)}});
        ASSERT_EQ(read.tree.statements().size(), 1u) << c.name;
        EXPECT_EQ(read.tree.statements().front().continuesUnderElse, c.continuesUnderElse) << c.name;
    }
}

TEST(StatementReading, EachBodyIsHeldByTheStatementWhoseLinksNameItAndByABlockOfItsLowering) {
    ReadTree read({{"m_main.svg",
                    switchGroup("S5l0r0w1h1x0y0|m|6", 10, 200, "k", {{{"case 1"}, "c1.svg"}, {{"default"}, "c2.svg"}}) +
                        whileGroup("S9l0r0w1h1x0y0|m|11", 10, 600, "While", "n > 0", "w_body.svg")},
                   {"w_body.svg", ifGroup("S3l0r0w1h1x0y0|m|12", 10, 10, {{"If", {"a"}, "w_t.svg"}})}});
    StatementTree& tree = read.tree;
    // Two lookups that must agree: statementHolding goes by the links of the statements as read,
    // holderOf by the block that files the body in the model. The block has to lie among the
    // elements made for that statement, from firstElement up to but not including endElement.
    for (const std::string body : {"c1.svg", "c2.svg", "w_body.svg", "w_t.svg"}) {
        SCOPED_TRACE(body);
        const Statement* holder = tree.statementHolding(body);
        ASSERT_TRUE(holder);
        const std::optional<size_t> block = tree.holderOf(body);
        ASSERT_TRUE(block);
        EXPECT_GE(*block, holder->firstElement);
        EXPECT_LT(*block, holder->endElement);
    }
    EXPECT_EQ(tree.statementHolding("w_t.svg")->diagram, "w_body.svg");
    EXPECT_TRUE(tree.isCaseBody("c2.svg"));
    EXPECT_FALSE(tree.isCaseBody("w_body.svg"));
    EXPECT_FALSE(tree.statementHolding("m_main.svg"));
    EXPECT_EQ(tree.functionOf("w_t.svg"), "m_main.svg");

    // The loop's body runs in the frame the lowering made for it, which a block of the function holds.
    const std::optional<std::string> frame = tree.enclosingBody("w_body.svg");
    ASSERT_TRUE(frame);
    // No link names the frame, so no statement holds it, yet the way up from the loop's body still
    // leads through it.
    EXPECT_FALSE(tree.statementHolding(*frame));
    EXPECT_EQ(tree.enclosingBody(*frame), "m_main.svg");
    // A copy of a statement made later files the same body but holds nothing.
    const std::optional<size_t> before = tree.holderOf("w_t.svg");
    // The copy has the same key but stands in another system: had it displaced the first holder,
    // holderOf would give its index and enclosingBody would give "elsewhere".
    Element copy;
    copy.kind = BLOCK;
    copy.system = "elsewhere";
    copy.block->block_type = "SubSystem";
    copy.block->name = "copy";
    copy.block->system_key = "w_t.svg";
    read.model.appendElement(std::move(copy));
    EXPECT_EQ(tree.holderOf("w_t.svg"), before);
    EXPECT_EQ(tree.enclosingBody("w_t.svg"), "w_body.svg");
}

TEST(StatementReading, ANodeWithoutALineStandsOnTheLineOfTheStatementDrawnBeforeIt) {
    // A 0 in the last field of the id means that the node has no line of its own. S5 then takes 8
    // from the constant S2 before it, which need not be a statement to lend its line.
    const ReadTree read(
        {{"m_main.svg", nodeGroup("S2l0r1w1h1x0y0|m|8", RECT, {"5", "Cste"}) +
                            switchGroup("S5l0r0w1h1x0y0|m|0", 10, 200, "k", {{{"case 1"}, "c1.svg"}})},
         {"c1.svg", switchGroup("S3l0r0w1h1x0y0|m|0", 10, 200, "j", {{{"case 2"}, "c2.svg"}})}});
    const std::deque<Statement>& statements = read.tree.statements();
    ASSERT_EQ(statements.size(), 2u);
    EXPECT_EQ(statements[0].line, 8);
    EXPECT_EQ(statements[0].node, 5);
    // Nothing before it in its own diagram: no line.
    EXPECT_EQ(statements[1].line, 0);
}

TEST(StatementReading, TheReturnsInBodiesAreThoseAStatementHoldsAndAnExitKeepsItsBox) {
    ReadTree read({{"m_main.svg", ifGroup("S3l0r0w1h1x0y0|m|4", 10, 10, {{"If", {"a"}, "m_t.svg"}}) +
                                      returnNode(5, 6, true)},
                   {"m_t.svg", returnNode(2, 5, false) + breakNode(3, 5)}});
    const std::vector<Conversion::ReturnInBody> returns = read.tree.returnsInBodies();
    ASSERT_EQ(returns.size(), 1u);
    EXPECT_EQ(returns[0].diagram, "m_t.svg");
    EXPECT_EQ(returns[0].sourceFile, "m");
    EXPECT_EQ(returns[0].line, 5);
    EXPECT_TRUE(returns[0].isVoid);
    // The stores that end a pass are drawn beside the exit's box.
    const Statement& exit = read.tree.statements().back();
    ASSERT_EQ(exit.kind, Statement::Kind::Break);
    EXPECT_EQ(exit.x, 52);
    EXPECT_EQ(exit.y, 101);
}

// Whether what follows an if chain or a switch runs after whichever body ran is read off the group; the
// lowering builds the same: an If block with a condition for every output, for a switch an If at all.
struct ChooserCase {
    std::string name;
    std::string group;
    bool runsOnAfterEveryBody;
};

std::ostream& operator<<(std::ostream& out, const ChooserCase& c) {
    return out << c.name;
}

class Choosers : public ::testing::TestWithParam<ChooserCase> {};

// The same answer is got twice: from what the statement recorded when its group was read, and from
// the If block found among the elements that the lowering made for it.
TEST_P(Choosers, WhatFollowsRunsAfterEveryBodyAsTheLoweringBuildsIt) {
    const ChooserCase& c = GetParam();
    const ReadTree read({{"m_main.svg", c.group}});
    ASSERT_EQ(read.tree.statements().size(), 1u);
    const Statement& s = read.tree.statements().front();
    EXPECT_EQ(s.kind == Statement::Kind::If ? !s.hasElse : s.defaultOnly, c.runsOnAfterEveryBody);
    // Stays false where the lowering made no If block, as is expected of a switch with cases.
    // Should the range hold several If blocks, the last one decides.
    bool ifWithoutElse = false;
    for (size_t i = s.firstElement; i < s.endElement; ++i) {
        const Element& e = read.model.elements[i];
        if (e.kind == BLOCK && e.block->block_type == "If")
            ifWithoutElse = e.block->ports[OUT_PORTS] == e.block->num_inputs;
    }
    EXPECT_EQ(ifWithoutElse, c.runsOnAfterEveryBody);
}

// The unknown keyword Otherwise and the blank condition "( )" both count as an else, so the answer
// for them is false. For a switch it turns on the default: a single body under both case 1 and
// default is entered for every value of k, while under case 1 alone it is skipped for other
// values.
INSTANTIATE_TEST_SUITE_P(
    IfChainsAndSwitches, Choosers,
    ::testing::Values(
        ChooserCase{"if", ifGroup("S3l0r0w1h1x0y0|m|4", 10, 10, {{"If", {"a > 0"}, "t.svg"}}), true},
        ChooserCase{"if else if",
                    ifGroup("S3l0r0w1h1x0y0|m|4", 10, 10,
                            {{"If", {"a > 0"}, "t.svg"}, {"Else If", {"a < ", "0"}, "u.svg"}}),
                    true},
        ChooserCase{"if else",
                    ifGroup("S3l0r0w1h1x0y0|m|4", 10, 10, {{"If", {"a"}, "t.svg"}, {"Else", {}, "e.svg"}}),
                    false},
        ChooserCase{
            "a keyword the chain does not know",
            ifGroup("S3l0r0w1h1x0y0|m|4", 10, 10, {{"If", {"a"}, "t.svg"}, {"Otherwise", {}, "e.svg"}}),
            false},
        ChooserCase{"a condition of nothing but parentheses and blanks",
                    ifGroup("S3l0r0w1h1x0y0|m|4", 10, 10,
                            {{"If", {"a"}, "t.svg"}, {"Else If", {"( ", ")"}, "u.svg"}}),
                    false},
        ChooserCase{"a switch with cases",
                    switchGroup("S5l0r0w1h1x0y0|m|6", 10, 200, "k",
                                {{{"case 1"}, "c1.svg"}, {{"default"}, "c2.svg"}}),
                    false},
        ChooserCase{"a switch of nothing but its default",
                    switchGroup("S5l0r0w1h1x0y0|m|6", 10, 200, "k", {{{"default"}, "c1.svg"}}), true},
        ChooserCase{"a switch whose one body has a case and the default",
                    switchGroup("S5l0r0w1h1x0y0|m|6", 10, 200, "k", {{{"case 1", "default"}, "c1.svg"}}),
                    true},
        ChooserCase{"a switch whose one body has a case",
                    switchGroup("S5l0r0w1h1x0y0|m|6", 10, 200, "k", {{{"case 1"}, "c1.svg"}}), false}),
    [](const ::testing::TestParamInfo<ChooserCase>& info) {
        // Test names may hold letters, digits and underscores only, so "if else if" becomes
        // if_else_if; two cases must not become the same name this way. The cast is needed because
        // std::isalnum is undefined for a negative char.
        std::string name;
        for (const char c : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A switch over the case bodies c1, c2, c3, c4 of `contents` (a body not given is empty).
struct FallThroughCase {
    const char* name;
    std::map<std::string, std::string> contents;
    // Each body that falls through: the bodies it runs on into, the line of the return that ends it
    // (0 for none) and whether it would run on into a body whose nested statements return.
    struct Expected {
        std::string body;
        std::vector<std::string> into;
        int32_t returnLine = 0;
        bool reachesNestedReturn = false;
    };
    std::vector<Expected> expected;
};

std::ostream& operator<<(std::ostream& out, const FallThroughCase& c) {
    return out << c.name;
}

class FallThroughs : public ::testing::TestWithParam<FallThroughCase> {};

TEST_P(FallThroughs, AreDecidedOnTheStatementsAsRead) {
    const FallThroughCase& c = GetParam();
    Files files{{"m_main.svg", switchGroup("S5l0r0w1h1x0y0|m|6", 10, 200, "k",
                                           {{{"case 1"}, "c1.svg"},
                                            {{"case 2"}, "c2.svg"},
                                            {{"case 3"}, "c3.svg"},
                                            {{"default"}, "c4.svg"}})}};
    // Each body gets a file, empty if the case says nothing of it; an empty body has neither a
    // break nor a return to stop it from running on. c2_t.svg is added even where no group links
    // to it.
    for (const char* body : {"c1.svg", "c2.svg", "c3.svg", "c4.svg", "c2_t.svg"})
        files.emplace_back(body, c.contents.count(body) ? c.contents.at(body) : "");
    ReadTree read(files);
    const std::vector<FallThrough> found = fallThroughsOf(read.tree);
    ASSERT_EQ(found.size(), c.expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(found[i].body);
        EXPECT_EQ(found[i].body, c.expected[i].body);
        EXPECT_EQ(found[i].into, c.expected[i].into);
        EXPECT_EQ(found[i].endingReturn ? found[i].endingReturn->line : 0, c.expected[i].returnLine);
        if (found[i].endingReturn) {
            EXPECT_EQ(found[i].endingReturn->diagram, found[i].body);
        }
        EXPECT_EQ(found[i].reachesNestedReturn, c.expected[i].reachesNestedReturn);
    }
}

// In the second case c1.svg runs through the empty c2.svg into c3.svg, whose break stops it, and
// c4.svg, the last body, is not listed. In the last case c2.svg returns only inside its if. So
// c1.svg is not run on into it: into stays empty and reachesNestedReturn is set. c2.svg itself
// still falls through into c3.svg, because the if may not be taken.
INSTANTIATE_TEST_SUITE_P(
    CaseBodies, FallThroughs,
    ::testing::Values(
        FallThroughCase{"every body breaks: none falls through",
                        {{"c1.svg", breakNode(2, 7)}, {"c2.svg", breakNode(2, 8)}, {"c3.svg", breakNode(2, 9)}},
                        {}},
        FallThroughCase{"empty bodies run on up to the one that breaks, and the last runs on into none",
                        {{"c3.svg", breakNode(2, 9)}},
                        {{"c1.svg", {"c2.svg", "c3.svg"}}, {"c2.svg", {"c3.svg"}}}},
        FallThroughCase{"a body reached that returns ends with its last return",
                        {{"c1.svg", breakNode(2, 7)}, {"c3.svg", returnNode(2, 9, true) + returnNode(3, 10, true)}},
                        {{"c2.svg", {"c3.svg"}, 10}}},
        FallThroughCase{"a body whose own statements return runs on into none",
                        {{"c1.svg", returnNode(2, 7, false)}, {"c2.svg", breakNode(2, 8)}},
                        {{"c3.svg", {"c4.svg"}}}},
        FallThroughCase{"a body whose nested statement returns is not run on into",
                        {{"c2.svg", ifGroup("S3l0r0w1h1x0y0|m|8", 10, 10, {{"If", {"a"}, "c2_t.svg"}})},
                         {"c2_t.svg", returnNode(2, 8, true)},
                         {"c3.svg", breakNode(2, 9)}},
                        {{"c1.svg", {}, 0, true}, {"c2.svg", {"c3.svg"}}}}),
    [](const ::testing::TestParamInfo<FallThroughCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// Two ifs one after the other whose branches return, then a statement and the function's own return. The
// second if stands after the first, so whichever join is made first, the second if's rest ends up inside the
// first one's: the plan follows the joins in the order the returns were read.
struct JoinOrderCase {
    std::string name;
    bool firstBodyReadFirst;
};

// PrintToStringParamName takes the test's name from this text unchanged, so a case's name must
// hold no blanks or punctuation.
std::ostream& operator<<(std::ostream& out, const JoinOrderCase& c) {
    return out << c.name;
}

class ReturnJoinOrder : public testing::TestWithParam<JoinOrderCase> {};

// Whichever body is read first, the model ends up the same; what differs is how the plan divides
// the blocks between the two joins.
TEST_P(ReturnJoinOrder, TheRestOfAnIfIsWhatFollowsItOnceTheEarlierJoinsAreMade) {
    const std::pair<std::string, std::string> first{"m_a.svg", returnNode(2, 5, true)};
    const std::pair<std::string, std::string> second{"m_b.svg", returnNode(2, 9, true)};
    Files files{{"m_main.svg", ifGroup("S3l0r0w1h1x0y0|m|4", 10, 10, {{"If", {"a > 0"}, "m_a.svg"}}) +
                                   nodeGroup("S5l0r1w1h1x0y0|m|6", RECT, {"5", "Cste"}) +
                                   ifGroup("S6l0r0w1h1x0y0|m|8", 10, 300, {{"If", {"a > 1"}, "m_b.svg"}}) +
                                   nodeGroup("S8l0r1w1h1x0y0|m|10", RECT, {"6", "Cste"}) +
                                   returnNode(9, 11, true)}};
    files.push_back(GetParam().firstBodyReadFirst ? first : second);
    files.push_back(GetParam().firstBodyReadFirst ? second : first);
    ReadTree read(files);
    Conversion& model = read.model;
    // Gives the first block of m_main.svg on the line. ADD_FAILURE records a miss without leaving
    // the function, and the 0 is there only to have a value to return: a fatal assertion cannot be
    // used in a function that returns one.
    auto blockOnLine = [&](int32_t line) {
        for (size_t i : model.elementsOfSystem("m_main.svg"))
            if (model.elements[i].kind == BLOCK && model.elements[i].block->src_line == line)
                return i;
        ADD_FAILURE() << "no block on line " << line;
        return size_t{0};
    };
    // Looked up before the joins are made: these blocks then leave m_main.svg and the search would
    // miss them, while their indices still name them at the end of the test.
    const size_t between = blockOnLine(6);
    const size_t after = blockOnLine(10);
    const size_t result = blockOnLine(11);

    const ReturnJoinPlan plan = returnJoinsOf(model, read.tree);
    ASSERT_EQ(plan.joins.size(), 2u);
    EXPECT_TRUE(plan.left.empty());
    // early and late go by where the ifs are drawn, not by the plan: when the second body is read
    // first, late is plan.joins[0] and early is plan.joins[1].
    const ReturnJoin& early = plan.joins[GetParam().firstBodyReadFirst ? 0 : 1];
    const ReturnJoin& late = plan.joins[GetParam().firstBodyReadFirst ? 1 : 0];
    EXPECT_EQ(early.body, "m_a.svg");
    EXPECT_EQ(late.body, "m_b.svg");
    EXPECT_EQ(early.theIf->line, 4);
    EXPECT_EQ(late.theIf->line, 8);
    auto holds = [](const std::vector<size_t>& rest, size_t element) {
        return std::find(rest.begin(), rest.end(), element) != rest.end();
    };
    // The second if's rest: what follows it, never what stands between the two ifs.
    EXPECT_TRUE(holds(late.rest, after));
    EXPECT_TRUE(holds(late.rest, result));
    EXPECT_FALSE(holds(late.rest, between));
    EXPECT_FALSE(holds(late.rest, late.chooser));
    EXPECT_TRUE(late.joinsInRest.empty());
    // The first if's rest: the statements between, the second if, and what follows the second if unless
    // its join took that first; then that join's else branch, Merge and Outport come along.
    EXPECT_TRUE(holds(early.rest, between));
    EXPECT_TRUE(holds(early.rest, late.chooser));
    EXPECT_EQ(holds(early.rest, result), GetParam().firstBodyReadFirst);
    EXPECT_EQ(early.joinsInRest, GetParam().firstBodyReadFirst ? std::vector<uint32_t>{} : std::vector<uint32_t>{0u});

    // Made, the second if's rest is an else branch inside the first one's.
    joinReturningBranches(model, plan);
    EXPECT_EQ(model.elements[result].system.str(), "m_b.svg rest");
    EXPECT_EQ(model.elements[between].system.str(), "m_a.svg rest");
    EXPECT_EQ(model.elements[late.chooser].system.str(), "m_a.svg rest");
    // This system was made after the tree was read, so the lookup also needs the tree to take in
    // what a pass adds. Its holder standing in "m_a.svg rest" is what nests one else branch in the
    // other.
    const std::optional<size_t> lateRest = read.tree.holderOf("m_b.svg rest");
    ASSERT_TRUE(lateRest.has_value());
    EXPECT_EQ(model.elements[*lateRest].system.str(), "m_a.svg rest");
}

INSTANTIATE_TEST_SUITE_P(StatementReading, ReturnJoinOrder,
                         testing::Values(JoinOrderCase{"FirstBodyReadFirst", true},
                                         JoinOrderCase{"SecondBodyReadFirst", false}),
                         testing::PrintToStringParamName());

// An if with an else, and an if chain whose later condition calls a function, built as an If whose else
// runs the If of the rest: what follows runs after some of their branches only.
TEST(StatementReading, AReturnInAnIfWithAnElseJoinsNothingAndIsLeftWithTheOthersOfItsFunction) {
    const std::vector<IfBranch> firstIfs[] = {
        {{"If", {"a > 0"}, "m_a.svg"}, {"Else", {}, "m_e.svg"}},
        {{"If", {"a > 0"}, "m_a.svg"}, {"Else If", {"f(a) > 2"}, "m_e.svg"}},
    };
    for (const std::vector<IfBranch>& firstIf : firstIfs) {
        // Where the first if has no else either, as in the ReturnJoinOrder tests, this one is
        // joined. Here it is left too, because the return in the first if of the same function
        // cannot be joined.
        const std::string second = ifGroup("S6l0r0w1h1x0y0|m|8", 10, 300, {{"If", {"a > 1"}, "m_b.svg"}});
        ReadTree read({{"m_main.svg", ifGroup("S3l0r0w1h1x0y0|m|4", 10, 10, firstIf) + second +
                                          returnNode(9, 11, true)},
                       {"m_a.svg", returnNode(2, 5, true)},
                       {"m_b.svg", returnNode(2, 9, true)}});
        const ReturnJoinPlan plan = returnJoinsOf(read.model, read.tree);
        EXPECT_TRUE(plan.joins.empty()) << firstIf[1].keyword;
        ASSERT_EQ(plan.left.size(), 2u) << firstIf[1].keyword;
        EXPECT_EQ(plan.left[0].diagram, "m_a.svg");
        EXPECT_EQ(plan.left[1].diagram, "m_b.svg");
    }
}

} // namespace
