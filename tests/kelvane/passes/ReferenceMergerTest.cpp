#include "PassModel.h"
#include "diagram/DrawingContext.h"
#include "diagram/KoReferenceMerger.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgWriter.h"
#include "expressions/KoQuestion.h"
#include "model/KoCallProc.h"
#include "model/KoDefProc.h"
#include "model/KoIfThen.h"
#include "model/KoWhile.h"
#include "passes/KoExactComparator.h"
#include "passes/KoReferenceCollector.h"

#include <gtest/gtest.h>

namespace {

KoAssignment* firstAssignment(KoExprInstr* statement) {
    return static_cast<KoAssignment*>(statement->expressions().first());
}

KoCall* leftOperand(KoExprInstr* statement) {
    return static_cast<KoCall*>(static_cast<KoBinary*>(firstAssignment(statement)->right())->left());
}

KoCall* rightOperand(KoExprInstr* statement) {
    return static_cast<KoCall*>(static_cast<KoBinary*>(firstAssignment(statement)->right())->right());
}

// Runs a merger on the exact comparator over the body, as a function's layout does.
std::string merge(Body& body, bool branchOffLink) {
    KoReferenceMerger merger(&KoExactComparator::instance(), branchOffLink);
    merger.walk(body.block);
    return cTexts(merger.calls());
}

TEST(ReferenceMerger, EqualReadsOfOneBlockShareABoxOnlyWithTheBranchOffLinkSetting) {
    Body body;
    KoExprInstr* statement = body.statement(Body::assign(body.v("x"), new KoAdd(body.v("a"), body.v("a"))));
    KoCall* first = leftOperand(statement);
    KoCall* second = rightOperand(statement);

    EXPECT_EQ(merge(body, false), "a a");
    EXPECT_EQ(first->representative(), first);
    EXPECT_EQ(second->representative(), second);

    EXPECT_EQ(merge(body, true), "a");
    EXPECT_EQ(first->representative(), first);
    EXPECT_EQ(second->representative(), first);
    EXPECT_EQ(firstAssignment(statement)->left()->representative(), nullptr)
        << "an assigned variable is no read";
}

TEST(ReferenceMerger, ReadsOfDifferentBlocksStayApart) {
    Body body;
    KoExprInstr* outer = body.statement(Body::assign(body.v("x"), new KoAdd(body.v("a"), body.v("b"))));
    KoBlock* inner = body.nested();
    KoExprInstr* nested = body.statement(
        Body::assign(body.v("y", inner), new KoAdd(body.v("a", inner), body.v("a", inner))), inner);
    EXPECT_EQ(merge(body, true), "a b a");
    EXPECT_EQ(leftOperand(outer)->representative(), leftOperand(outer));
    EXPECT_EQ(leftOperand(nested)->representative(), leftOperand(nested));
    EXPECT_EQ(rightOperand(nested)->representative(), leftOperand(nested));
}

TEST(ReferenceMerger, ElementAccessesAreMergedWholeWhenTheirSubscriptsAgree) {
    Body body;
    KoExprInstr* same =
        body.statement(Body::assign(body.v("x"), new KoAdd(body.at("a", "i"), body.at("a", "i"))));
    KoExprInstr* other =
        body.statement(Body::assign(body.v("y"), new KoAdd(body.at("a", "i"), body.at("a", "j"))));
    EXPECT_EQ(merge(body, true), "a[i] a[j]");
    EXPECT_EQ(rightOperand(same)->representative(), leftOperand(same));
    EXPECT_EQ(leftOperand(other)->representative(), leftOperand(same));
    EXPECT_EQ(rightOperand(other)->representative(), rightOperand(other));
    auto* access = static_cast<KoCallAddress*>(leftOperand(same));
    EXPECT_EQ(access->base()->representative(), nullptr) << "the operands of an access are part of its box";
}

TEST(ReferenceMerger, IncrementsAndMemberAccessesCountAsOneReadEach) {
    Body body;
    auto* increment = new KoPostPlusPlus(body.v("i"));
    KoCallField* member = body.field("s", "f");
    body.statement({increment, member});
    EXPECT_EQ(merge(body, true), "((i))++ (s).f");
    EXPECT_EQ(increment->representative(), increment);
    EXPECT_EQ(increment->operand()->representative(), nullptr);
    EXPECT_EQ(member->representative(), member);
}

TEST(ReferenceMerger, ReadsShownInsideACallOrAConditionalOrByAConditionGetNoBox) {
    Body body;
    KoCallVar* argument = body.v("x");
    KoCallFx* call = body.call("f", {argument});
    auto* question = new KoQuestion(body.v("c"), body.v("x"), body.v("y"));
    body.statement(Body::assign(body.v("z"), new KoAdd(call, question)));
    KoCallVar* ifCondition = body.v("x");
    body.block->addInstruction(new KoIfThen(2, ifCondition, new KoBlock(body.block, {}), body.block));
    KoCallVar* loopCondition = body.v("x");
    body.block->addInstruction(new KoWhile(3, loopCondition, new KoBlock(body.block, {}), body.block));

    EXPECT_EQ(merge(body, true), "");
    EXPECT_EQ(argument->representative(), nullptr);
    EXPECT_EQ(static_cast<KoCall*>(question->condition())->representative(), nullptr);
    EXPECT_EQ(ifCondition->representative(), nullptr);
    EXPECT_EQ(loopCondition->representative(), nullptr);
}

TEST(ReferenceMerger, WithoutTheSettingEveryReadHasItsOwnBox) {
    Body body;
    KoExprInstr* statement = body.statement(Body::assign(body.v("x"), new KoAdd(body.v("a"), body.v("a"))));
    KoReferenceMerger merger(&KoExactComparator::instance());
    merger.walk(body.block);
    EXPECT_EQ(rightOperand(statement)->representative(), rightOperand(statement));
}

TEST(ReferenceCollector, KeepsEveryWrittenReference) {
    Body body;
    body.statement(Body::assign(body.v("x"), Body::number(1)));
    body.statement(Body::assign(body.v("x"), body.v("y")));
    body.statement(new KoPostPlusPlus(body.v("i")));
    KoReferenceCollector collector(&KoComparator::instance());
    collector.walk(body.block);
    EXPECT_EQ(cTexts(collector.calls()), "x x i");
}

// The sets of the function-definition code are empty in a run; a procedure's layout stacks a box for
// each of their elements, reads on the left and writes on the right.
TEST(ReferenceSets, AProcedureLayoutStacksTheBoxesOfTheSharedSets) {
    Body body;
    KoCallVar* read = body.v("a");
    KoCallVar* otherRead = body.v("b");
    KoCallVar* written = body.v("x");
    body.statement({read, otherRead, written});
    KoReferenceMerger::shared().insert(read);
    KoReferenceMerger::shared().insert(otherRead);
    KoReferenceCollector::shared().insert(written);

    KoDefProc procedure("p", body.block, nullptr, {}, KoDef::NoStorage, nullptr, nullptr);
    DrawingContext context;
    NodeDrawing::layout(procedure, context);
    EXPECT_EQ(std::make_pair(read->x(), read->y()), std::make_pair(20, 20));
    EXPECT_EQ(std::make_pair(otherRead->x(), otherRead->y()), std::make_pair(20, 60));
    EXPECT_EQ(std::make_pair(written->x(), written->y()), std::make_pair(480, 20));

    KoReferenceMerger::shared().remove(read);
    KoReferenceMerger::shared().remove(otherRead);
    KoReferenceCollector::shared().remove(written);
    EXPECT_TRUE(KoReferenceMerger::shared().isEmpty());
    EXPECT_TRUE(KoReferenceCollector::shared().isEmpty());
}

} // namespace
