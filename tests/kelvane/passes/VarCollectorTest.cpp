/*
 * Builds small C statements as program model nodes and checks which variable references two
 * collectors find in them, one for what is read and one for what is written. A table pairs a
 * function that builds a statement with the two expected lists, and one parameterised test walks
 * the statement with a fresh collector of either kind. The plain tests after it cover the other
 * comparator, several walks with one collector, and a walk that starts below a statement. Results
 * are compared as C text in the order found, so a change in walking order fails here too.
 */
#include "model/KoBreak.h"
#include "TestProgram.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "expressions/KoCast.h"
#include "passes/KoChangedVarCollector.h"
#include "model/KoComment.h"
#include "passes/KoExactComparator.h"
#include "model/KoFor.h"
#include "expressions/KoGreater.h"
#include "model/KoIfThen.h"
#include "model/KoReturn.h"
#include "expressions/KoSizeOf.h"
#include "model/KoSwitch.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"
#include "passes/KoUsedVarCollector.h"
#include "model/KoWhile.h"
#include "PassModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The comparators have no state: one of each serves every test here.
const KoComparator plainComparator;
// Tells a[i] from a[j], which the plain one takes as equal; this decides whether a second element
// of an array gets an entry of its own.
const KoExactComparator exactComparator;

struct CollectorCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold
    // letters, digits and underscores alone, as GoogleTest demands.
    const char* name;
    // Appends the statement to the body and returns it.
    std::function<KoInstruction*(Body&)> build;
    const char* used;    // on the exact comparator, in the order found
    const char* changed; // likewise
};

// if (condition) { then }
KoInstruction* ifThen(Body& b, KoExpression* condition, KoExpression* then) {
    // The if-statement takes its block ready-made, so the block is built and filled first. The
    // inner statement goes into thenBlock; in b.block it would stand outside the condition.
    auto* thenBlock = new KoBlock(testProgram(), b.block, {});
    b.statement(then, thenBlock);
    auto* statement = new KoIfThen(testProgram(), 1, condition, thenBlock, b.block);
    b.block->addInstruction(statement);
    return statement;
}

// for (i = 0; i < n; i++) s += a[i];
KoInstruction* summingLoop(Body& b) {
    auto* loopBody = new KoBlock(testProgram(), b.block, {});
    b.statement(Body::addTo(b.v("s"), b.at("a", "i")), loopBody);
    // The condition, the increment and the index all read i, yet it stands once in the used list,
    // at its first read. The start value assigns i before the body assigns s, so the changed list
    // is i s.
    auto* loop = new KoFor(testProgram(), 1, b.loose(Body::assign(b.v("i"), Body::number(0))),
                           new KoLower(testProgram(), b.v("i"), b.v("n")),
                           b.loose(new KoPostPlusPlus(testProgram(), b.v("i"))), loopBody, b.block);
    b.block->addInstruction(loop);
    return loop;
}

// switch (k) { case 1: y = m; }
KoInstruction* switchOnK(Body& b) {
    auto* groupBody = new KoBlock(testProgram(), b.block, {});
    b.statement(Body::assign(b.v("y"), b.v("m")), groupBody);
    auto* labels = new KoSwitchLabels(testProgram());
    // The label's constant 1 is no variable and adds to neither list.
    labels->add(new KoSwitchLabel(testProgram(), 2, Body::number(1)));
    auto* cases = new KoCases(testProgram(), b.block);
    cases->add(new KoCase(testProgram(), labels, groupBody));
    auto* statement = new KoSwitch(testProgram(), b.v("k"), cases, b.block);
    b.block->addInstruction(statement);
    return statement;
}

template <class Statement> KoInstruction* append(Body& b, Statement* statement) {
    b.block->addInstruction(statement);
    return statement;
}

// The rows hold functions, not finished statements: testProgram() has a program only while a test
// runs, and this table is filled before that. The right side of an assignment comes first in the
// used list: a[i] = b[j] gives b[j] b j and then a i, since writing the element reads its array
// and index but not the element itself.
const CollectorCase collectorCases[] = {
    {"x_equal_y_plus_1",
     [](Body& b) -> KoInstruction* {
         return b.statement(Body::assign(b.v("x"), new KoAdd(testProgram(), b.v("y"), Body::number(1))));
     },
     "y", "x"},
    {"x_plus_equal_1",
     [](Body& b) -> KoInstruction* { return b.statement(Body::addTo(b.v("x"), Body::number(1))); }, "x", "x"},
    {"a_i_equal_b_j",
     [](Body& b) -> KoInstruction* { return b.statement(Body::assign(b.at("a", "i"), b.at("b", "j"))); },
     "b[j] b j a i", "a[i] a i"},
    {"i_increment",
     [](Body& b) -> KoInstruction* { return b.statement(new KoPostPlusPlus(testProgram(), b.v("i"))); }, "i",
     "i"},
    {"call_f_x", [](Body& b) -> KoInstruction* { return b.statement(b.call("f", {b.v("x")})); }, "x", "f(x)"},
    {"if_c_greater_0_then_z_equal_1",
     [](Body& b) {
         return ifThen(b, new KoGreater(testProgram(), b.v("c"), Body::number(0)),
                       Body::assign(b.v("z"), Body::number(1)));
     },
     "c", "z"},
    {"for_loop_summing_a", summingLoop, "i n s a[i] a", "i s"},
    {"switch_on_k", switchOnK, "k m", "y"},
    {"a_plus_b",
     [](Body& b) -> KoInstruction* { return b.statement(new KoAdd(testProgram(), b.v("a"), b.v("b"))); },
     "a b", "a b"},
    {"two_elements_of_a",
     [](Body& b) -> KoInstruction* {
         // Both elements read a, but it is listed once; a[j] and j are new to the exact comparator
         // and follow.
         return b.statement(Body::assign(b.v("x"), new KoAdd(testProgram(), b.at("a", "i"), b.at("a", "j"))));
     },
     "a[i] a i a[j] j", "x"},
    {"member_to_member",
     [](Body& b) -> KoInstruction* {
         // The structure of the written member counts as read, as the array does in a[i]: s ends
         // the used list, while (s).f stands in the changed list alone.
         return b.statement(Body::assign(b.field("s", "f"), b.field("t", "g")));
     },
     "(t).g t s", "(s).f s"},
    {"while_k_x_equal_y",
     [](Body& b) {
         auto* loopBody = new KoBlock(testProgram(), b.block, {});
         b.statement(Body::assign(b.v("x"), b.v("y")), loopBody);
         return append(b, new KoWhile(testProgram(), 1, b.v("k"), loopBody, b.block));
     },
     "k y", "x"},
    {"cast_of_x",
     [](Body& b) -> KoInstruction* {
         // Nothing is assigned here, yet x is expected in both lists, like the operands of the
         // bare sum a + b above.
         return b.statement(new KoCast(testProgram(), b.v("x"), testProgram().basicType("int")));
     },
     "x", "x"},
    {"return_x", [](Body& b) { return append(b, new KoReturn(testProgram(), b.block, b.v("x"))); }, "x", ""},
    {"sizeof_int",
     [](Body& b) -> KoInstruction* {
         return b.statement(new KoSizeOf(testProgram(), testProgram().basicType("int")));
     },
     "", ""},
    {"bare_return", [](Body& b) { return append(b, new KoReturn(testProgram(), b.block, nullptr)); }, "", ""},
    {"break", [](Body& b) { return append(b, new KoBreak(testProgram(), b.block)); }, "", ""},
    {"comment", [](Body& b) { return append(b, new KoComment(testProgram(), b.block, "note", 0, 1)); }, "",
     ""},
};

class VariableCollectors : public testing::TestWithParam<CollectorCase> {};

TEST_P(VariableCollectors, FindWhatTheStatementReadsAndWrites) {
    Body body;
    KoInstruction* statement = GetParam().build(body);
    KoUsedVarCollector used(&exactComparator);
    used.walk(statement);
    // The collector keeps references, not text; cTexts turns them into one line, separated by
    // spaces.
    EXPECT_EQ(cTexts(used.calls()), GetParam().used);
    KoChangedVarCollector changed(&exactComparator);
    changed.walk(statement);
    EXPECT_EQ(cTexts(changed.calls()), GetParam().changed);
}

// The prefix keeps the two kinds of test apart: these run as Collectors/VariableCollectors, the
// plain tests below as VariableCollectors.
INSTANTIATE_TEST_SUITE_P(Collectors, VariableCollectors, testing::ValuesIn(collectorCases),
                         [](const testing::TestParamInfo<CollectorCase>& info) { return info.param.name; });

TEST(VariableCollectors, ThePlainComparatorTakesElementsOfOneArrayAsOne) {
    Body body;
    KoExprInstr* statement = body.statement(
        Body::assign(body.v("x"), new KoAdd(testProgram(), body.at("a", "i"), body.at("a", "j"))));
    KoUsedVarCollector used(&plainComparator);
    used.walk(statement);
    // a[j] is dropped as a repeat of a[i], but the walk still goes into it and finds its index j.
    // The exact comparator gives a[i] a i a[j] j for the same statement.
    EXPECT_EQ(cTexts(used.calls()), "a[i] a i j");
}

TEST(VariableCollectors, VisitsAccumulateAndKeepTheFirstOfEqualReferences) {
    Body body;
    KoExprInstr* first = body.statement(Body::assign(body.v("x"), body.v("y")));
    KoExprInstr* second =
        body.statement(Body::assign(body.v("z"), new KoAdd(testProgram(), body.v("y"), body.v("x"))));
    KoUsedVarCollector used(&exactComparator);
    // One walk over the block covers both statements: y comes from the first, the y of the second
    // is a repeat, and x is first read in the second.
    used.walk(body.block);
    EXPECT_EQ(cTexts(used.calls()), "y x");
    auto* firstY = static_cast<KoAssignment*>(first->expressions().first())->right();
    // Compares the nodes and not their text: both y read the same, and the one kept must be that
    // of the first statement.
    EXPECT_EQ(used.calls().first(), firstY);

    KoChangedVarCollector changed(&exactComparator);
    // The statements are walked against their source order, and the result follows the walks: z,
    // then x. A collector that began anew with each walk would hold x alone.
    changed.walk(second);
    changed.walk(first);
    EXPECT_EQ(cTexts(changed.calls()), "z x");
}

TEST(VariableCollectors, AnExpressionCanBeVisitedOnItsOwn) {
    Body body;
    auto* expression = new KoAdd(testProgram(), body.v("x"), new KoPostPlusPlus(testProgram(), body.v("i")));
    body.statement(expression);
    KoUsedVarCollector used(&exactComparator);
    // The walk starts at the sum itself, not at the statement that holds it.
    used.walk(expression);
    EXPECT_EQ(cTexts(used.calls()), "x i");
    KoChangedVarCollector changed(&exactComparator);
    changed.walk(expression);
    EXPECT_EQ(cTexts(changed.calls()), "x i");
}

} // namespace
