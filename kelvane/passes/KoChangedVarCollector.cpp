#include "passes/KoChangedVarCollector.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "model/KoBlock.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCallVar.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "expressions/KoCast.h"
#include "model/KoDoWhile.h"
#include "model/KoExprInstr.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoKindDispatch.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoProduct.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoSizeOf.h"
#include "expressions/KoSum.h"
#include "model/KoSwitch.h"
#include "expressions/KoUnary.h"
#include "model/KoWhile.h"

KoChangedVarCollector::KoChangedVarCollector(const KoComparator* comparator) : KoCallSet(comparator) {}

// Returns, break, continue, comments and procedure calls write nothing that the collector can name.
void KoChangedVarCollector::visitKoInstruction(KoInstruction* statement) {
    if (statement)
        KoKindDispatch::statement(*this, statement);
}

void KoChangedVarCollector::visitKoConditional(KoConditional* statement) {
    KoKindDispatch::conditional(*this, statement);
}

void KoChangedVarCollector::visitKoLoop(KoLoop* loop) {
    KoKindDispatch::loop(*this, loop);
}

void KoChangedVarCollector::visitKoExpression(KoExpression* expression) {
    if (!expression || KoKindDispatch::expression(*this, expression))
        return;
    if (isKind<KoSizeOf>(expression))
        visitKoSizeOf(static_cast<KoSizeOf*>(expression));
}

// A variable or a call met here counts as written itself.
void KoChangedVarCollector::visitKoCall(KoCall* reference) {
    if (!reference)
        return;
    if (isKind<KoModifyingUnary>(reference))
        visitKoModifyingUnary(static_cast<KoModifyingUnary*>(reference));
    else if (isKind<KoCast>(reference))
        visitKoCast(static_cast<KoCast*>(reference));
    else if (isKind<KoCallAddress>(reference))
        visitKoCallAddress(static_cast<KoCallAddress*>(reference));
    else if (isKind<KoCallField>(reference))
        visitKoCallField(static_cast<KoCallField*>(reference));
    else if (isKind<KoAssignment>(reference))
        visitKoAssignment(static_cast<KoAssignment*>(reference));
    else
        insert(reference);
}

// Statements

void KoChangedVarCollector::visitKoBlock(KoBlock* block) {
    if (!block)
        return;
    for (KoInstruction* statement : block->instructions())
        visitKoInstruction(statement);
}

void KoChangedVarCollector::visitKoExprInstr(KoExprInstr* statement) {
    for (KoExpression* expression : statement->expressions())
        visitKoExpression(expression);
}

void KoChangedVarCollector::visitKoIfThen(KoIfThen* statement) {
    visitKoBlock(statement->thenBlock());
}

void KoChangedVarCollector::visitKoIfThenElse(KoIfThenElse* statement) {
    visitKoBlock(statement->thenBlock());
    visitKoBlock(statement->elseBlock());
}

void KoChangedVarCollector::visitKoWhile(KoWhile* loop) {
    visitKoBlock(loop->body());
}

void KoChangedVarCollector::visitKoDoWhile(KoDoWhile* loop) {
    visitKoBlock(loop->body());
}

void KoChangedVarCollector::visitKoFor(KoFor* loop) {
    visitKoInstruction(loop->init());
    visitKoInstruction(loop->step());
    visitKoBlock(loop->body());
}

void KoChangedVarCollector::visitKoSwitch(KoSwitch* statement) {
    if (!statement->cases())
        return;
    for (KoCase* group : statement->cases()->caseGroups())
        visitKoBlock(group->body());
}

// Expressions

void KoChangedVarCollector::visitKoUnary(KoUnary* expression) {
    visitKoExpression(expression->operand());
}

void KoChangedVarCollector::visitKoBinary(KoBinary* expression) {
    visitKoExpression(expression->left());
    visitKoExpression(expression->right());
}

void KoChangedVarCollector::visitKoQuestion(KoQuestion* expression) {
    visitKoExpression(expression->condition());
    visitKoExpression(expression->thenExpression());
    visitKoExpression(expression->elseExpression());
}

void KoChangedVarCollector::visitTerms(KoSP* form) {
    for (KoExpression* term : form->terms())
        visitKoExpression(term);
}

void KoChangedVarCollector::visitKoSum(KoSum* sum) {
    visitTerms(sum);
}

void KoChangedVarCollector::visitKoProduct(KoProduct* product) {
    visitTerms(product);
}

void KoChangedVarCollector::visitKoSizeOf(KoSizeOf* expression) {
    visitKoExpression(expression->operand());
}

// References

void KoChangedVarCollector::visitKoCallVar(KoCallVar* reference) {
    insert(reference);
}

// A base that is no reference is looked at as an expression.
void KoChangedVarCollector::visitKoCallAddress(KoCallAddress* access) {
    if (access->isAssignmentTarget())
        insert(access);
    visitKoExpression(access->baseExpression());
    visitKoExpression(access->index());
}

void KoChangedVarCollector::visitKoCallField(KoCallField* access) {
    if (access->isAssignmentTarget())
        insert(access);
    visitKoExpression(access->structureExpression());
}

void KoChangedVarCollector::visitKoCallFx(KoCallFx* call) {
    insert(call);
}

void KoChangedVarCollector::visitKoModifyingUnary(KoModifyingUnary* reference) {
    visitKoCall(reference->operand());
}

void KoChangedVarCollector::visitKoCast(KoCast* cast) {
    if (cast->isAssignmentTarget())
        insert(cast);
    visitKoExpression(cast->operand());
}

// The right side writes nothing.
void KoChangedVarCollector::visitKoAssignment(KoAssignment* assignment) {
    visitKoCall(assignment->left());
}
