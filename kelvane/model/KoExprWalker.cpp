/*
 * Walks statements and expressions recursively until it reaches the binary operators, which go to
 * the subclass. The general operations hand a node to the kind dispatcher, which calls back the
 * operation for its concrete kind; that one sends the parts to the general operations again.
 * Because a subclass may replace expressions during the walk, each loop over a list has its own
 * way of staying valid: in place, over a copy, or by position.
 */
#include "model/KoExprWalker.h"

#include "expressions/KoAssignment.h"
#include "model/KoBlock.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoDoWhile.h"
#include "model/KoExprInstr.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoKindDispatch.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoProduct.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoSum.h"
#include "model/KoSwitch.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"
#include "expressions/KoUnary.h"
#include "model/KoWhile.h"

// Null is accepted and ignored, so callers may pass an optional part directly; the conditional and
// loop operations below make no such test.
void KoExprWalker::visitKoInstruction(KoInstruction* statement) {
    if (statement)
        KoKindDispatch::statement(*this, statement);
}

void KoExprWalker::visitKoConditional(KoConditional* statement) {
    KoKindDispatch::conditional(*this, statement);
}

void KoExprWalker::visitKoLoop(KoLoop* loop) {
    KoKindDispatch::loop(*this, loop);
}

void KoExprWalker::visitKoExpression(KoExpression* expression) {
    if (expression)
        KoKindDispatch::expression(*this, expression);
}

void KoExprWalker::visitKoCall(KoCall* reference) {
    if (reference)
        KoKindDispatch::reference(*this, reference);
}

// References and other expressions have separate dispatchers, so the kind is tested first. A null
// operand fails that test and ends in visitKoExpression, which ignores it.
void KoExprWalker::visitOperand(KoExpression* operand) {
    if (operand && isKind<KoCall>(operand))
        visitKoCall(static_cast<KoCall*>(operand));
    else
        visitKoExpression(operand);
}

void KoExprWalker::visitKoBlock(KoBlock* block) {
    if (!block)
        return;
    for (KoInstruction* statement : block->instructions())
        visitKoInstruction(statement);
}

// Walked in place: a replacement at the top of the statement takes the replaced expression's position.
void KoExprWalker::visitKoExprInstr(KoExprInstr* statement) {
    // The loop runs over the statement's own list, not the copy that getExpressions returns. A
    // replacement may change an entry, but adding or removing entries here would disturb the
    // iteration.
    for (KoExpression* expression : statement->expressions())
        visitKoExpression(expression);
}

void KoExprWalker::visitKoIfThen(KoIfThen* statement) {
    visitKoExpression(statement->condition());
    visitKoBlock(statement->thenBlock());
}

void KoExprWalker::visitKoIfThenElse(KoIfThenElse* statement) {
    visitKoExpression(statement->condition());
    visitKoBlock(statement->thenBlock());
    visitKoBlock(statement->elseBlock());
}

void KoExprWalker::visitKoWhile(KoWhile* loop) {
    visitKoExpression(loop->condition());
    visitKoBlock(loop->body());
}

// The condition is walked before the body, as in a while loop, although the body stands first in
// the source.
void KoExprWalker::visitKoDoWhile(KoDoWhile* loop) {
    visitKoExpression(loop->condition());
    visitKoBlock(loop->body());
}

// The step is walked before the body, following the header of the loop and not the order of
// execution.
void KoExprWalker::visitKoFor(KoFor* loop) {
    if (loop->init())
        visitKoInstruction(loop->init());
    if (loop->condition())
        visitKoExpression(loop->condition());
    if (loop->step())
        visitKoInstruction(loop->step());
    visitKoBlock(loop->body());
}

// The controlling expression is not walked. Groups and labels are taken by position.
void KoExprWalker::visitKoSwitch(KoSwitch* statement) {
    if (!statement->cases())
        return;
    const RWTPtrDlist<KoCase>& groups = statement->cases()->caseGroups();
    // The count is read once, so a group appended during the walk would not be visited, and none
    // may be removed.
    const size_t groupCount = groups.entries();
    for (size_t g = 0; g < groupCount; ++g) {
        KoCase* group = groups.at(g);
        if (!group)
            continue;
        // The body of a group is walked before its labels, and a group without labels still has
        // its body walked.
        visitKoBlock(group->body());
        if (!group->labels())
            continue;
        const RWTPtrDlist<KoSwitchLabel>& labels = group->labels()->labels();
        const size_t labelCount = labels.entries();
        // A label without an expression has nothing to walk and is skipped.
        for (size_t l = 0; l < labelCount; ++l)
            if (KoSwitchLabel* label = labels.at(l); label && label->expression())
                visitKoExpression(label->expression());
    }
}

void KoExprWalker::visitKoUnary(KoUnary* operation) {
    visitKoExpression(operation->operand());
}

void KoExprWalker::visitKoQuestion(KoQuestion* question) {
    visitKoExpression(question->condition());
    visitKoExpression(question->thenExpression());
    visitKoExpression(question->elseExpression());
}

// From a copy of the term list: a term may be replaced while it is walked.
void KoExprWalker::visitKoSum(KoSum* sum) {
    // The copy holds pointers only, so the terms themselves are the originals. Every term present
    // at the start is visited once, whatever happens to the sum's own list meanwhile.
    RWTPtrDlist<KoExpression> terms = sum->terms();
    for (KoExpression* term : terms)
        visitKoExpression(term);
}

void KoExprWalker::visitKoProduct(KoProduct* product) {
    // Copied for the same reason as the terms of a sum.
    RWTPtrDlist<KoExpression> factors = product->terms();
    for (KoExpression* factor : factors)
        visitKoExpression(factor);
}

// The base may be a reference or a whole pointer expression, hence visitOperand; the index is
// walked after it as an ordinary expression.
void KoExprWalker::visitKoCallAddress(KoCallAddress* access) {
    visitOperand(access->baseExpression());
    visitKoExpression(access->index());
}

void KoExprWalker::visitKoCallField(KoCallField* access) {
    visitOperand(access->structureExpression());
}

// Arguments are fetched by position, so that one replaced while it is walked does not disturb the walk.
void KoExprWalker::visitKoCallFx(KoCallFx* call) {
    // Only the arguments are walked. For f(x, y) the count is 2; if x is replaced at position 0,
    // the list is asked afresh for position 1 and y is still found. The number of arguments must
    // not shrink meanwhile.
    const size_t count = call->arguments().entries();
    for (size_t i = 0; i < count; ++i)
        visitKoExpression(call->arguments().at(i));
}

void KoExprWalker::visitKoModifyingUnary(KoModifyingUnary* operation) {
    visitKoCall(operation->operand());
}

void KoExprWalker::visitKoAssignment(KoAssignment* assignment) {
    // The right side goes first: in x[i] = y, y is walked before i.
    visitKoExpression(assignment->right());
    visitKoCall(assignment->left());
}
