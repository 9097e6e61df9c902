#include "passes/KoNCUsedVarCollector.h"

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

void KoNCUsedVarCollector::visit(KoExpression* expression) {
    if (expression)
        expression->accept(*this);
}

void KoNCUsedVarCollector::visit(KoInstruction* statement) {
    if (statement)
        statement->accept(*this);
}

void KoNCUsedVarCollector::insertRead(KoCall* reference) {
    if (!reference->isAssignmentTarget() || reference->parent()->parent())
        insert(reference);
}

void KoNCUsedVarCollector::visitKoCall(KoCall* reference) {
    if (isKind<KoCallField>(reference))
        visitKoCallField(static_cast<KoCallField*>(reference));
}

void KoNCUsedVarCollector::visitKoCallVar(KoCallVar* reference) {
    insertRead(reference);
}

void KoNCUsedVarCollector::visitKoCallAddress(KoCallAddress* access) {
    insertRead(access);
    visit(access->baseExpression());
    visit(access->index());
}

void KoNCUsedVarCollector::visitKoCallField(KoCallField* access) {
    insertRead(access);
    visit(access->structureExpression());
}

void KoNCUsedVarCollector::visitKoCallFx(KoCallFx* call) {
    for (KoExpression* argument : call->arguments())
        visit(argument);
}

void KoNCUsedVarCollector::visitKoCast(KoCast* cast) {
    visit(cast->operand());
}

void KoNCUsedVarCollector::visitKoModifyingUnary(KoModifyingUnary* reference) {
    visit(reference->operand());
}

void KoNCUsedVarCollector::visitKoAssignment(KoAssignment* assignment) {
    visit(assignment->right());
    visit(assignment->left());
}

void KoNCUsedVarCollector::visitKoExprInstr(KoExprInstr* statement) {
    for (KoExpression* expression : statement->expressions())
        visit(expression);
}

void KoNCUsedVarCollector::visitKoReturn(KoReturn* statement) {
    visit(statement->expression());
}

void KoNCUsedVarCollector::visitKoSizeOf(KoSizeOf* expression) {
    visit(expression->operand());
}

void KoNCUsedVarCollector::visitKoUnary(KoUnary* expression) {
    visit(expression->operand());
}

void KoNCUsedVarCollector::visitKoBinary(KoBinary* expression) {
    visit(expression->left());
    visit(expression->right());
}

void KoNCUsedVarCollector::visitKoQuestion(KoQuestion* expression) {
    visit(expression->condition());
    visit(expression->thenExpression());
    visit(expression->elseExpression());
}

void KoNCUsedVarCollector::visitKoSP(KoSP* form) {
    RWTPtrDlist<KoExpression> terms = form->terms();
    for (KoExpression* term : terms)
        visit(term);
}

void KoNCUsedVarCollector::visitKoSwitch(KoSwitch* statement) {
    visit(statement->selector());
    if (!statement->cases())
        return;
    for (KoCase* group : statement->cases()->caseGroups()) {
        visit(group->body());
        if (group->labels())
            for (KoSwitchLabel* label : group->labels()->labels())
                visit(label->expression());
    }
}

void KoNCUsedVarCollector::visitKoBlock(KoBlock* block) {
    for (KoInstruction* statement : block->instructions())
        visit(statement);
}

void KoNCUsedVarCollector::visitKoIfThen(KoIfThen* statement) {
    visit(statement->condition());
    visit(statement->thenBlock());
}

void KoNCUsedVarCollector::visitKoIfThenElse(KoIfThenElse* statement) {
    visit(statement->condition());
    visit(statement->thenBlock());
    visit(statement->elseBlock());
}

void KoNCUsedVarCollector::visitKoWhile(KoWhile* loop) {
    visit(loop->condition());
    visit(loop->body());
}

void KoNCUsedVarCollector::visitKoDoWhile(KoDoWhile* loop) {
    visit(loop->condition());
    visit(loop->body());
}

void KoNCUsedVarCollector::visitKoFor(KoFor* loop) {
    visit(loop->init());
    visit(loop->condition());
    visit(loop->step());
    visit(loop->body());
}
