#include "passes/KoNCChangedVarCollector.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCast.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoSP.h"
#include "expressions/KoSizeOf.h"
#include "expressions/KoUnary.h"
#include "model/KoBlock.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoDoWhile.h"
#include "model/KoExprInstr.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoReturn.h"
#include "model/KoSwitch.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"
#include "model/KoWhile.h"

void KoNCChangedVarCollector::visit(KoExpression* expression) {
    if (expression)
        expression->accept(*this);
}

void KoNCChangedVarCollector::visit(KoInstruction* statement) {
    if (statement)
        statement->accept(*this);
}

// Variables and calls: only as assignment targets; call arguments are not visited.
void KoNCChangedVarCollector::visitKoCall(KoCall* reference) {
    if (isKind<KoCallField>(reference)) {
        visitKoCallField(static_cast<KoCallField*>(reference));
        return;
    }
    if (reference->isAssignmentTarget())
        insert(reference);
}

void KoNCChangedVarCollector::visitKoCallAddress(KoCallAddress* access) {
    if (access->isAssignmentTarget())
        insert(access);
    visit(access->baseExpression());
    visit(access->index());
}

void KoNCChangedVarCollector::visitKoCallField(KoCallField* access) {
    if (access->isAssignmentTarget())
        insert(access);
    visit(access->structureExpression());
}

void KoNCChangedVarCollector::visitKoCast(KoCast* cast) {
    if (cast->isAssignmentTarget())
        insert(cast);
    visit(cast->operand());
}

void KoNCChangedVarCollector::visitKoModifyingUnary(KoModifyingUnary* reference) {
    if (reference->operand())
        insert(reference->operand());
}

void KoNCChangedVarCollector::visitKoAssignment(KoAssignment* assignment) {
    visit(assignment->right());
    visit(assignment->left());
}

void KoNCChangedVarCollector::visitKoExprInstr(KoExprInstr* statement) {
    for (KoExpression* expression : statement->expressions())
        visit(expression);
}

void KoNCChangedVarCollector::visitKoReturn(KoReturn* statement) {
    visit(statement->expression());
}

void KoNCChangedVarCollector::visitKoSizeOf(KoSizeOf* expression) {
    visit(expression->operand());
}

void KoNCChangedVarCollector::visitKoUnary(KoUnary* expression) {
    visit(expression->operand());
}

void KoNCChangedVarCollector::visitKoBinary(KoBinary* expression) {
    visit(expression->left());
    visit(expression->right());
}

void KoNCChangedVarCollector::visitKoQuestion(KoQuestion* expression) {
    visit(expression->condition());
    visit(expression->thenExpression());
    visit(expression->elseExpression());
}

void KoNCChangedVarCollector::visitKoSP(KoSP* form) {
    RWTPtrDlist<KoExpression> terms = form->terms();
    for (KoExpression* term : terms)
        visit(term);
}

void KoNCChangedVarCollector::visitKoSwitch(KoSwitch* statement) {
    visit(statement->selector());
    if (statement->cases())
        for (KoCase* group : statement->cases()->caseGroups())
            visit(group->body());
}

void KoNCChangedVarCollector::visitKoBlock(KoBlock* block) {
    for (KoInstruction* statement : block->instructions())
        visit(statement);
}

void KoNCChangedVarCollector::visitKoIfThen(KoIfThen* statement) {
    visit(statement->condition());
    visit(statement->thenBlock());
}

void KoNCChangedVarCollector::visitKoIfThenElse(KoIfThenElse* statement) {
    visit(statement->condition());
    visit(statement->thenBlock());
    visit(statement->elseBlock());
}

// The condition is not visited.
void KoNCChangedVarCollector::visitKoWhile(KoWhile* loop) {
    visit(loop->body());
}

void KoNCChangedVarCollector::visitKoDoWhile(KoDoWhile* loop) {
    visit(loop->body());
}

void KoNCChangedVarCollector::visitKoFor(KoFor* loop) {
    visit(loop->init());
    visit(loop->step());
    visit(loop->body());
}
