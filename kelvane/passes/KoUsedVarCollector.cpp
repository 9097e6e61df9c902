#include "passes/KoUsedVarCollector.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "model/KoBlock.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "model/KoCallProc.h"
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
#include "model/KoReturn.h"
#include "expressions/KoSizeOf.h"
#include "expressions/KoSum.h"
#include "model/KoSwitch.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"
#include "expressions/KoUnary.h"
#include "model/KoWhile.h"

KoUsedVarCollector::KoUsedVarCollector(const KoComparator* comparator) : KoCallSet(comparator) {}

void KoUsedVarCollector::visitKoInstruction(KoInstruction* statement) {
    if (!statement || KoKindDispatch::statement(*this, statement))
        return;
    if (isKind<KoCallProc>(statement))
        visitKoCallProc(static_cast<KoCallProc*>(statement));
    else if (isKind<KoReturn>(statement))
        visitKoReturn(static_cast<KoReturn*>(statement));
    // break, continue and comments read nothing.
}

void KoUsedVarCollector::visitKoConditional(KoConditional* statement) {
    KoKindDispatch::conditional(*this, statement);
}

void KoUsedVarCollector::visitKoLoop(KoLoop* loop) {
    KoKindDispatch::loop(*this, loop);
}

// Constants and initialiser lists read nothing.
void KoUsedVarCollector::visitKoExpression(KoExpression* expression) {
    if (!expression || KoKindDispatch::expression(*this, expression))
        return;
    if (isKind<KoSizeOf>(expression))
        visitKoSizeOf(static_cast<KoSizeOf*>(expression));
}

void KoUsedVarCollector::visitKoCall(KoCall* reference) {
    if (!reference || KoKindDispatch::reference(*this, reference))
        return;
    if (isKind<KoCast>(reference))
        visitKoCast(static_cast<KoCast*>(reference));
}

// Statements

void KoUsedVarCollector::visitKoBlock(KoBlock* block) {
    if (!block)
        return;
    for (KoInstruction* statement : block->instructions())
        visitKoInstruction(statement);
}

void KoUsedVarCollector::visitKoExprInstr(KoExprInstr* statement) {
    for (KoExpression* expression : statement->expressions())
        visitKoExpression(expression);
}

void KoUsedVarCollector::visitKoIfThen(KoIfThen* statement) {
    visitKoExpression(statement->condition());
    visitKoBlock(statement->thenBlock());
}

void KoUsedVarCollector::visitKoIfThenElse(KoIfThenElse* statement) {
    visitKoExpression(statement->condition());
    visitKoBlock(statement->thenBlock());
    visitKoBlock(statement->elseBlock());
}

void KoUsedVarCollector::visitKoWhile(KoWhile* loop) {
    visitKoExpression(loop->condition());
    visitKoBlock(loop->body());
}

void KoUsedVarCollector::visitKoDoWhile(KoDoWhile* loop) {
    visitKoExpression(loop->condition());
    visitKoBlock(loop->body());
}

void KoUsedVarCollector::visitKoFor(KoFor* loop) {
    visitKoInstruction(loop->init());
    visitKoExpression(loop->condition());
    visitKoInstruction(loop->step());
    visitKoBlock(loop->body());
}

void KoUsedVarCollector::visitKoSwitch(KoSwitch* statement) {
    visitKoExpression(statement->selector());
    if (!statement->cases())
        return;
    for (KoCase* group : statement->cases()->caseGroups()) {
        visitKoBlock(group->body());
        if (group->labels())
            for (KoSwitchLabel* label : group->labels()->labels())
                visitKoExpression(label->expression());
    }
}

void KoUsedVarCollector::visitKoReturn(KoReturn* statement) {
    visitKoExpression(statement->expression());
}

// Expressions

void KoUsedVarCollector::visitKoUnary(KoUnary* expression) {
    visitKoExpression(expression->operand());
}

void KoUsedVarCollector::visitKoBinary(KoBinary* expression) {
    visitKoExpression(expression->left());
    visitKoExpression(expression->right());
}

void KoUsedVarCollector::visitKoQuestion(KoQuestion* expression) {
    visitKoExpression(expression->condition());
    visitKoExpression(expression->thenExpression());
    visitKoExpression(expression->elseExpression());
}

void KoUsedVarCollector::visitTerms(KoSP* form) {
    for (KoExpression* term : form->terms())
        visitKoExpression(term);
}

void KoUsedVarCollector::visitKoSum(KoSum* sum) {
    visitTerms(sum);
}

void KoUsedVarCollector::visitKoProduct(KoProduct* product) {
    visitTerms(product);
}

// Null for sizeof of a type.
void KoUsedVarCollector::visitKoSizeOf(KoSizeOf* expression) {
    visitKoExpression(expression->operand());
}

// References

void KoUsedVarCollector::visitKoCallVar(KoCallVar* reference) {
    if (!reference->isAssignmentTarget())
        insert(reference);
}

// A written element still reads its array and its subscript. A base that is no reference is read as an
// expression.
void KoUsedVarCollector::visitKoCallAddress(KoCallAddress* access) {
    if (!access->isAssignmentTarget())
        insert(access);
    visitKoExpression(access->baseExpression());
    visitKoExpression(access->index());
}

void KoUsedVarCollector::visitKoCallField(KoCallField* access) {
    if (!access->isAssignmentTarget())
        insert(access);
    visitKoExpression(access->structureExpression());
}

// The called function is not a read.
void KoUsedVarCollector::visitKoCallFx(KoCallFx* call) {
    for (KoExpression* argument : call->arguments())
        visitKoExpression(argument);
}

void KoUsedVarCollector::visitKoModifyingUnary(KoModifyingUnary* reference) {
    if (reference->operand())
        insert(reference->operand());
}

void KoUsedVarCollector::visitKoCast(KoCast* cast) {
    visitKoExpression(cast->operand());
}

void KoUsedVarCollector::visitKoAssignment(KoAssignment* assignment) {
    visitKoExpression(assignment->right());
    visitKoCall(assignment->left());
}
