/*
 * Pins down when two pieces of the model count as the same for the plain and for the exact
 * comparator. Tables of cases build a pair of expressions or statements inside a fresh Body, and
 * one parameterised test for each table asks both comparators about the pair. In these tables the
 * two differ only where array subscripts differ. Two closing tests cover how references are
 * matched to variables: by the variable itself when there is one, otherwise by name.
 */
#include "expressions/KoCast.h"
#include "TestProgram.h"
#include "expressions/KoCsteFloat.h"
#include "expressions/KoCsteString.h"
#include "model/KoDoWhile.h"
#include "passes/KoExactComparator.h"
#include "model/KoFor.h"
#include "expressions/KoForePlusPlus.h"
#include "model/KoIfThen.h"
#include "expressions/KoQuestion.h"
#include "model/KoReturn.h"
#include "model/KoWhile.h"
#include "PassModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// The comparators have no state: one of each serves every test here.
const KoComparator plainComparator;
// Looks into subscripts, which the plain comparator ignores; both judge form, not the value an
// expression would have.
const KoExactComparator exactComparator;

// One row for either table; Node is the base class whose comparison is tested.
template <class Node> struct SamenessCase {
    const char* name;
    // A function and not a ready pair, because the nodes need the Body of the running test and the
    // table is set up before any test starts.
    std::function<std::pair<Node*, Node*>(Body&)> build;
    bool samePlain;
    bool sameExact;
};

using ExpressionCase = SamenessCase<KoExpression>;
using StatementCase = SamenessCase<KoInstruction>;

template <class Case> std::string caseName(const testing::TestParamInfo<Case>& info) {
    // Becomes part of the test's name, so the rows keep to letters, digits and underscores, and
    // each name occurs once in its table.
    return info.param.name;
}

const ExpressionCase expressionCases[] = {
    {"x_and_x", [](Body& b) { return std::pair<KoExpression*, KoExpression*>(b.v("x"), b.v("x")); }, true,
     true},
    {"x_and_y", [](Body& b) { return std::pair<KoExpression*, KoExpression*>(b.v("x"), b.v("y")); }, false,
     false},
    {"a_i_and_a_j",
     [](Body& b) { return std::pair<KoExpression*, KoExpression*>(b.at("a", "i"), b.at("a", "j")); }, true,
     false},
    {"a_i_and_a_i",
     [](Body& b) { return std::pair<KoExpression*, KoExpression*>(b.at("a", "i"), b.at("a", "i")); }, true,
     true},
    {"a_b_i_and_a_b_j",
     [](Body& b) {
         // The difference sits two levels down. The plain comparator stops at the array a, while
         // the exact one follows the subscript into b and finds i against j.
         return std::pair<KoExpression*, KoExpression*>(b.at("a", b.at("b", "i")), b.at("a", b.at("b", "j")));
     },
     true, false},
    {"a_i_and_b_i",
     [](Body& b) { return std::pair<KoExpression*, KoExpression*>(b.at("a", "i"), b.at("b", "i")); }, false,
     false},
    {"s_f_and_s_g",
     [](Body& b) { return std::pair<KoExpression*, KoExpression*>(b.field("s", "f"), b.field("s", "g")); },
     false, false},
    {"s_f_and_s_f",
     [](Body& b) { return std::pair<KoExpression*, KoExpression*>(b.field("s", "f"), b.field("s", "f")); },
     true, true},
    {"f_x_y_and_f_x",
     [](Body& b) {
         // The first argument agrees, so a comparison that stopped at the end of the shorter list
         // would wrongly call these the same.
         return std::pair<KoExpression*, KoExpression*>(b.call("f", {b.v("x"), b.v("y")}),
                                                        b.call("f", {b.v("x")}));
     },
     false, false},
    {"f_x_and_g_x",
     [](Body& b) {
         return std::pair<KoExpression*, KoExpression*>(b.call("f", {b.v("x")}), b.call("g", {b.v("x")}));
     },
     false, false},
    {"f_x_and_f_x",
     [](Body& b) {
         // Two calls written alike are the same even though running them could give different
         // results.
         return std::pair<KoExpression*, KoExpression*>(b.call("f", {b.v("x")}), b.call("f", {b.v("x")}));
     },
     true, true},
    {"1_and_1",
     [](Body&) {
         return std::pair<KoExpression*, KoExpression*>(new KoCste(testProgram(), 1),
                                                        new KoCste(testProgram(), 1));
     },
     true, true},
    {"1_and_2",
     [](Body&) {
         return std::pair<KoExpression*, KoExpression*>(new KoCste(testProgram(), 1),
                                                        new KoCste(testProgram(), 2));
     },
     false, false},
    {"1_and_1_0",
     [](Body&) {
         // The values are equal, but an integer and a floating constant are different kinds of
         // node.
         return std::pair<KoExpression*, KoExpression*>(new KoCste(testProgram(), 1),
                                                        new KoCsteFloat(testProgram(), 1));
     },
     false, false},
    {"equal_strings",
     [](Body&) {
         return std::pair<KoExpression*, KoExpression*>(new KoCsteString(testProgram(), "\"ab\""),
                                                        new KoCsteString(testProgram(), "\"ab\""));
     },
     true, true},
    {"different_strings",
     [](Body&) {
         // The texts include their quotes and are compared with regard to case.
         return std::pair<KoExpression*, KoExpression*>(new KoCsteString(testProgram(), "\"ab\""),
                                                        new KoCsteString(testProgram(), "\"aB\""));
     },
     false, false},
    {"a_plus_b_and_b_plus_a",
     [](Body& b) {
         // Operands are compared in their places; that a sum may be swapped is not taken into
         // account.
         return std::pair<KoExpression*, KoExpression*>(new KoAdd(testProgram(), b.v("a"), b.v("b")),
                                                        new KoAdd(testProgram(), b.v("b"), b.v("a")));
     },
     false, false},
    {"a_plus_b_and_a_less_b",
     [](Body& b) {
         return std::pair<KoExpression*, KoExpression*>(new KoAdd(testProgram(), b.v("a"), b.v("b")),
                                                        new KoLower(testProgram(), b.v("a"), b.v("b")));
     },
     false, false},
    {"int_cast_and_char_cast",
     [](Body& b) {
         // The target type of a cast is not compared, so sameness does not promise equal values:
         // with x at 300, the int cast gives 300 and the cast to an 8-bit char gives 44.
         return std::pair<KoExpression*, KoExpression*>(
             new KoCast(testProgram(), b.v("x"), testProgram().basicType("int")),
             new KoCast(testProgram(), b.v("x"), testProgram().basicType("char")));
     },
     true, true},
    {"x_plus_equal_1_and_x_equal_x_plus_1",
     [](Body& b) {
         // The short form counts as the same as the assignment written out in full.
         return std::pair<KoExpression*, KoExpression*>(
             Body::addTo(b.v("x"), Body::number(1)),
             Body::assign(b.v("x"), new KoAdd(testProgram(), b.v("x"), Body::number(1))));
     },
     true, true},
    {"x_post_increment_and_x_pre_increment",
     [](Body& b) {
         // Both add one to x but yield different values: from 3, x++ gives 3 and ++x gives 4.
         return std::pair<KoExpression*, KoExpression*>(new KoPostPlusPlus(testProgram(), b.v("x")),
                                                        new KoForePlusPlus(testProgram(), b.v("x")));
     },
     false, false},
    {"question_with_different_else",
     [](Body& b) {
         return std::pair<KoExpression*, KoExpression*>(
             new KoQuestion(testProgram(), b.v("c"), b.v("x"), b.v("y")),
             new KoQuestion(testProgram(), b.v("c"), b.v("x"), b.v("z")));
     },
     false, false},
    // A dereference of a conditional expression keeps the conditional as its base.
    {"dereferences_of_different_conditionals",
     [](Body& b) {
         // The subscripts are both 0, so only the base can tell these apart. Even the plain
         // comparator must look inside the conditional and notice that p and q have changed
         // places.
         return std::pair<KoExpression*, KoExpression*>(
             new KoCallAddress(testProgram(), new KoQuestion(testProgram(), b.v("c"), b.v("p"), b.v("q")),
                               Body::number(0)),
             new KoCallAddress(testProgram(), new KoQuestion(testProgram(), b.v("c"), b.v("q"), b.v("p")),
                               Body::number(0)));
     },
     false, false},
    {"absent_and_absent", [](Body&) { return std::pair<KoExpression*, KoExpression*>(nullptr, nullptr); },
     true, true},
    {"absent_and_x", [](Body& b) { return std::pair<KoExpression*, KoExpression*>(nullptr, b.v("x")); },
     false, false},
};

class ExpressionSameness : public testing::TestWithParam<ExpressionCase> {};

TEST_P(ExpressionSameness, FollowsTheComparisonOfItsKind) {
    Body body;
    auto [a, b] = GetParam().build(body);
    // Either pointer may be null here: two absent expressions are the same, and an absent one
    // differs from any present one.
    EXPECT_EQ(plainComparator.sameExpression(a, b), GetParam().samePlain);
    EXPECT_EQ(exactComparator.sameExpression(a, b), GetParam().sameExact);
    // The comparison works on nodes that have no place in the body yet. They are handed over
    // afterwards, and only when both exist, since the absent cases have nothing to own.
    if (a && b)
        body.statement({a, b}); // the body owns them from here
}

INSTANTIATE_TEST_SUITE_P(Comparators, ExpressionSameness, testing::ValuesIn(expressionCases),
                         caseName<ExpressionCase>);

// if (k) { <then> }
KoIfThen* ifThen(Body& b, std::initializer_list<KoExpression*> thenStatements, const char* local = nullptr) {
    auto* thenBlock = new KoBlock(testProgram(), b.block, {});
    // The local is declared in the then block itself, so two ifs can differ in their declarations
    // while their statements agree.
    if (local)
        Body::declare(thenBlock, local);
    for (KoExpression* expression : thenStatements)
        b.statement(expression, thenBlock);
    auto* statement = new KoIfThen(testProgram(), 1, b.v("k"), thenBlock, b.block);
    b.block->addInstruction(statement);
    return statement;
}

// Makes for (i = 0; i < n; step) with an empty body. Everything but the step is alike in each
// loop, so a difference between two of them comes from the step alone.
KoFor* countingLoop(Body& b, KoExpression* step) {
    auto* loop = new KoFor(testProgram(), 1, b.loose(Body::assign(b.v("i"), Body::number(0))),
                           new KoLower(testProgram(), b.v("i"), b.v("n")), b.loose(step),
                           new KoBlock(testProgram(), b.block, {}), b.block);
    b.block->addInstruction(loop);
    return loop;
}

const StatementCase statementCases[] = {
    {"x_equal_1_twice",
     [](Body& b) {
         return std::pair<KoInstruction*, KoInstruction*>(
             b.statement(Body::assign(b.v("x"), Body::number(1))),
             b.statement(Body::assign(b.v("x"), Body::number(1))));
     },
     true, true},
    {"if_with_one_and_with_two_statements",
     [](Body& b) {
         // The shorter block is the beginning of the longer one, so the number of statements has
         // to count.
         return std::pair<KoInstruction*, KoInstruction*>(
             ifThen(b, {Body::assign(b.v("x"), Body::number(1))}),
             ifThen(b, {Body::assign(b.v("x"), Body::number(1)), Body::assign(b.v("y"), Body::number(2))}));
     },
     false, false},
    {"ifs_declaring_different_locals",
     [](Body& b) {
         // The names t and u play no part: blocks are compared by their statements, not by what
         // they declare.
         return std::pair<KoInstruction*, KoInstruction*>(
             ifThen(b, {Body::assign(b.v("x"), Body::number(1))}, "t"),
             ifThen(b, {Body::assign(b.v("x"), Body::number(1))}, "u"));
     },
     true, true},
    {"while_and_do_while",
     [](Body& b) {
         // Condition and body are alike, leaving only the kind of loop to differ. It matters
         // because a do loop runs its body once before it tests k.
         auto* loop =
             new KoWhile(testProgram(), 1, b.v("k"), new KoBlock(testProgram(), b.block, {}), b.block);
         auto* doLoop =
             new KoDoWhile(testProgram(), 2, b.v("k"), new KoBlock(testProgram(), b.block, {}), b.block);
         b.block->addInstruction(loop);
         b.block->addInstruction(doLoop);
         return std::pair<KoInstruction*, KoInstruction*>(loop, doLoop);
     },
     false, false},
    {"two_whiles_alike",
     [](Body& b) {
         auto* first =
             new KoWhile(testProgram(), 1, b.v("k"), new KoBlock(testProgram(), b.block, {}), b.block);
         // Built with 2 where the first loop has 1, and still the same: that argument is not
         // compared.
         auto* second =
             new KoWhile(testProgram(), 2, b.v("k"), new KoBlock(testProgram(), b.block, {}), b.block);
         b.block->addInstruction(first);
         b.block->addInstruction(second);
         return std::pair<KoInstruction*, KoInstruction*>(first, second);
     },
     true, true},
    {"for_loops_with_different_steps",
     [](Body& b) {
         // As steps, i++ and ++i have the same effect, since their value is dropped. The
         // comparison goes by the kind of expression all the same, so the loops differ.
         return std::pair<KoInstruction*, KoInstruction*>(
             countingLoop(b, new KoPostPlusPlus(testProgram(), b.v("i"))),
             countingLoop(b, new KoForePlusPlus(testProgram(), b.v("i"))));
     },
     false, false},
    {"two_returns_of_x",
     [](Body& b) {
         // Two returns are not the same even when both return x, so a caller cannot use this
         // comparison to find equal returns.
         auto* first = new KoReturn(testProgram(), b.block, b.v("x"));
         auto* second = new KoReturn(testProgram(), b.block, b.v("x"));
         b.block->addInstruction(first);
         b.block->addInstruction(second);
         return std::pair<KoInstruction*, KoInstruction*>(first, second);
     },
     false, false},
};

class StatementSameness : public testing::TestWithParam<StatementCase> {};

TEST_P(StatementSameness, FollowsTheComparisonOfItsKind) {
    Body body;
    // The statements joined the body's block while they were built, so nothing is handed over
    // after the comparison, unlike in the expression test.
    auto [a, b] = GetParam().build(body);
    EXPECT_EQ(plainComparator.sameInstruction(a, b), GetParam().samePlain);
    EXPECT_EQ(exactComparator.sameInstruction(a, b), GetParam().sameExact);
}

INSTANTIATE_TEST_SUITE_P(Comparators, StatementSameness, testing::ValuesIn(statementCases),
                         caseName<StatementCase>);

TEST(Comparators, ReferencesToVariablesOfOneNameInDifferentScopesDiffer) {
    Body body;
    KoBlock* inner = body.nested();
    // This x hides the outer one inside the nested block, so the two references below print alike
    // but stand for different variables.
    Body::declare(inner, "x");
    KoCallVar* outerX = body.v("x");
    KoCallVar* innerX = body.v("x", inner);
    // The plain comparator is the more lenient of the two, and even it must not take one x for the
    // other.
    EXPECT_FALSE(plainComparator.sameCall(outerX, innerX));
    body.statement({outerX});
    // Each reference goes into the block whose x it names.
    body.statement({innerX}, inner);
}

TEST(Comparators, TwoUnboundReferencesOfOneNameAreTheSame) {
    Body body;
    // No variable of this name is declared, so there is none to compare and the name decides. The
    // exact comparator, the stricter one, accepts that too.
    KoCallVar* first = body.v("undeclared");
    KoCallVar* second = body.v("undeclared");
    EXPECT_TRUE(exactComparator.sameCall(first, second));
    EXPECT_FALSE(exactComparator.sameCall(first, body.v("other")));
}

} // namespace
