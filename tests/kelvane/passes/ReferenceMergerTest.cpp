/*
 * Builds small statement trees in a Body, walks a KoReferenceMerger over them and checks which
 * reads come to share a box. The merge helper returns the texts of the calls the merger lists,
 * while the tests compare representative() pointers on the nodes themselves. A node that is its
 * own representative opens a box, one that points to an earlier node shares that node's box, and
 * nullptr means no box. The walk writes these pointers into the tree, so they must be read after
 * the merge they belong to. The closing test turns to KoReferenceCollector, which lists written
 * variables instead of reads.
 */
#include "PassModel.h"
#include "TestProgram.h"
#include "diagram/KoReferenceMerger.h"
#include "expressions/KoQuestion.h"
#include "model/KoCallProc.h"
#include "model/KoIfThen.h"
#include "model/KoWhile.h"
#include "passes/KoExactComparator.h"
#include "passes/KoReferenceCollector.h"

#include <gtest/gtest.h>

namespace {

// The comparators have no state: one of each serves every test here.
const KoComparator plainComparator;
const KoExactComparator exactComparator;

// The casts are unchecked: the first expression of the statement must be an assignment.
KoAssignment* firstAssignment(KoExprInstr* statement) {
    return static_cast<KoAssignment*>(statement->expressions().first());
}

// Also needs a binary node on the right side with a call as its left operand; for `x = a + b` it
// gives the node of a.
KoCall* leftOperand(KoExprInstr* statement) {
    return static_cast<KoCall*>(static_cast<KoBinary*>(firstAssignment(statement)->right())->left());
}

KoCall* rightOperand(KoExprInstr* statement) {
    return static_cast<KoCall*>(static_cast<KoBinary*>(firstAssignment(statement)->right())->right());
}

// Runs a merger on the exact comparator over the body, as a function's layout does.
std::string merge(Body& body, bool branchOffLink) {
    // Each call makes a new merger, so a second merge of the same body starts from an empty list
    // and not from the calls of the first.
    KoReferenceMerger merger(&exactComparator, branchOffLink);
    merger.walk(body.block);
    return cTexts(merger.calls());
}

TEST(ReferenceMerger, EqualReadsOfOneBlockShareABoxOnlyWithTheBranchOffLinkSetting) {
    Body body;
    // The two operands print alike but are separate nodes, so the pointer checks can tell which
    // one represents the other.
    KoExprInstr* statement =
        body.statement(Body::assign(body.v("x"), new KoAdd(testProgram(), body.v("a"), body.v("a"))));
    KoCall* first = leftOperand(statement);
    KoCall* second = rightOperand(statement);

    EXPECT_EQ(merge(body, false), "a a");
    EXPECT_EQ(first->representative(), first);
    EXPECT_EQ(second->representative(), second);

    // The same tree is walked again: the second a, its own representative a moment ago, must now
    // point to the first.
    EXPECT_EQ(merge(body, true), "a");
    EXPECT_EQ(first->representative(), first);
    EXPECT_EQ(second->representative(), first);
    EXPECT_EQ(firstAssignment(statement)->left()->representative(), nullptr)
        << "an assigned variable is no read";
}

TEST(ReferenceMerger, ReadsOfDifferentBlocksStayApart) {
    Body body;
    KoExprInstr* outer =
        body.statement(Body::assign(body.v("x"), new KoAdd(testProgram(), body.v("a"), body.v("b"))));
    KoBlock* inner = body.nested();
    KoExprInstr* nested = body.statement(
        Body::assign(body.v("y", inner), new KoAdd(testProgram(), body.v("a", inner), body.v("a", inner))),
        inner);
    // The outer block gives a and b, the nested one a single a for its two equal reads. A merge
    // across blocks would give "a b".
    EXPECT_EQ(merge(body, true), "a b a");
    EXPECT_EQ(leftOperand(outer)->representative(), leftOperand(outer));
    EXPECT_EQ(leftOperand(nested)->representative(), leftOperand(nested));
    EXPECT_EQ(rightOperand(nested)->representative(), leftOperand(nested));
}

TEST(ReferenceMerger, ElementAccessesAreMergedWholeWhenTheirSubscriptsAgree) {
    Body body;
    KoExprInstr* same = body.statement(
        Body::assign(body.v("x"), new KoAdd(testProgram(), body.at("a", "i"), body.at("a", "i"))));
    KoExprInstr* other = body.statement(
        Body::assign(body.v("y"), new KoAdd(testProgram(), body.at("a", "i"), body.at("a", "j"))));
    // Of the four accesses three are a[i], and they share one box across both statements of the
    // block. Only a[j] opens another.
    EXPECT_EQ(merge(body, true), "a[i] a[j]");
    EXPECT_EQ(rightOperand(same)->representative(), leftOperand(same));
    EXPECT_EQ(leftOperand(other)->representative(), leftOperand(same));
    EXPECT_EQ(rightOperand(other)->representative(), rightOperand(other));
    auto* access = static_cast<KoCallAddress*>(leftOperand(same));
    EXPECT_EQ(access->base()->representative(), nullptr) << "the operands of an access are part of its box";
}

TEST(ReferenceMerger, IncrementsAndMemberAccessesCountAsOneReadEach) {
    Body body;
    auto* increment = new KoPostPlusPlus(testProgram(), body.v("i"));
    KoCallField* member = body.field("s", "f");
    body.statement({increment, member});
    // The increment and the member access are listed as wholes; the i inside the increment gets no
    // entry and no representative.
    EXPECT_EQ(merge(body, true), "((i))++ (s).f");
    EXPECT_EQ(increment->representative(), increment);
    EXPECT_EQ(increment->operand()->representative(), nullptr);
    EXPECT_EQ(member->representative(), member);
}

// `k++; k++;` drawn from one box would step k once; `t[i++]` read twice would step i once.
TEST(ReferenceMerger, ReadsThatChangeSomethingAreNeverMerged) {
    Body body;
    auto* firstIncrement = new KoPostPlusPlus(testProgram(), body.v("k"));
    auto* secondIncrement = new KoPostPlusPlus(testProgram(), body.v("k"));
    body.statement({firstIncrement});
    body.statement({secondIncrement});
    // Builds a new access on each call, because the two operands of the sum must be separate
    // nodes.
    auto steppedAt = [&body] {
        return body.at("t", new KoPostPlusPlus(testProgram(), body.v("i")));
    };
    KoExprInstr* reads = body.statement(
        Body::assign(body.v("x"), new KoAdd(testProgram(), steppedAt(), steppedAt())));

    // The setting is on and the texts are equal in pairs, yet all four reads stay listed and each
    // represents itself.
    EXPECT_EQ(merge(body, true), "((k))++ ((k))++ t[((i))++] t[((i))++]");
    EXPECT_EQ(firstIncrement->representative(), firstIncrement);
    EXPECT_EQ(secondIncrement->representative(), secondIncrement);
    EXPECT_EQ(leftOperand(reads)->representative(), leftOperand(reads));
    EXPECT_EQ(rightOperand(reads)->representative(), rightOperand(reads));
}

TEST(ReferenceMerger, ReadsShownInsideACallOrAConditionalOrByAConditionGetNoBox) {
    Body body;
    KoCallVar* argument = body.v("x");
    KoCallFx* call = body.call("f", {argument});
    auto* question = new KoQuestion(testProgram(), body.v("c"), body.v("x"), body.v("y"));
    // The statement is `z = f(x) + (c ? x : y)`. Neither operand is a plain read, so nothing in it
    // may be listed, not even the call or the conditional as a whole.
    body.statement(Body::assign(body.v("z"), new KoAdd(testProgram(), call, question)));
    KoCallVar* ifCondition = body.v("x");
    body.block->addInstruction(
        new KoIfThen(testProgram(), 2, ifCondition, new KoBlock(testProgram(), body.block, {}), body.block));
    KoCallVar* loopCondition = body.v("x");
    body.block->addInstruction(
        new KoWhile(testProgram(), 3, loopCondition, new KoBlock(testProgram(), body.block, {}), body.block));

    EXPECT_EQ(merge(body, true), "");
    EXPECT_EQ(argument->representative(), nullptr);
    EXPECT_EQ(static_cast<KoCall*>(question->condition())->representative(), nullptr);
    EXPECT_EQ(ifCondition->representative(), nullptr);
    EXPECT_EQ(loopCondition->representative(), nullptr);
}

TEST(ReferenceMerger, WithoutTheSettingEveryReadHasItsOwnBox) {
    Body body;
    KoExprInstr* statement =
        body.statement(Body::assign(body.v("x"), new KoAdd(testProgram(), body.v("a"), body.v("a"))));
    // Leaves out the second constructor argument, which pins its default: equal reads stay apart,
    // as with an explicit false.
    KoReferenceMerger merger(&exactComparator);
    merger.walk(body.block);
    EXPECT_EQ(rightOperand(statement)->representative(), rightOperand(statement));
}

TEST(ReferenceCollector, KeepsEveryWrittenReference) {
    Body body;
    body.statement(Body::assign(body.v("x"), Body::number(1)));
    body.statement(Body::assign(body.v("x"), body.v("y")));
    body.statement(new KoPostPlusPlus(testProgram(), body.v("i")));
    KoReferenceCollector collector(&plainComparator);
    collector.walk(body.block);
    // Both writes to x are kept although they are equal, the increment counts as a write to i, and
    // y, which is only read, is missing.
    EXPECT_EQ(cTexts(collector.calls()), "x x i");
}

} // namespace
