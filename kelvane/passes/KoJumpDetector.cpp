#include "passes/KoJumpDetector.h"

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
#include "model/KoBreak.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoComment.h"
#include "model/KoContinue.h"
#include "model/KoDoWhile.h"
#include "model/KoExprInstr.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoReturn.h"
#include "model/KoSwitch.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"
#include "model/KoUnkown.h"
#include "model/KoWhile.h"
#include "passes/KoSimpleAssignmentChecker.h"

void KoJumpDetector::visit(KoExpression* expression) {
    if (expression)
        expression->accept(*this);
}

void KoJumpDetector::visit(KoInstruction* statement) {
    if (statement)
        statement->accept(*this);
}

void KoJumpDetector::visitKoReturn(KoReturn*) {
    found_ = true;
}

void KoJumpDetector::visitKoBreak(KoBreak*) {
    found_ = true;
}

void KoJumpDetector::visitKoContinue(KoContinue*) {
    found_ = true;
}

void KoJumpDetector::visitKoComment(KoComment*) {
    found_ = true;
}

// Assembler, labels and goto: nothing may be assumed across them.
void KoJumpDetector::visitKoUnkown(KoUnkown*) {
    found_ = true;
}

void KoJumpDetector::visitKoModifyingUnary(KoModifyingUnary*) {
    found_ = true;
}

void KoJumpDetector::visitKoAssignment(KoAssignment* assignment) {
    visit(assignment->right());
    visit(assignment->left());
    KoSimpleAssignmentChecker checker;
    assignment->accept(checker);
    if (checker.result())
        found_ = true;
}

void KoJumpDetector::visitKoExprInstr(KoExprInstr* statement) {
    for (KoExpression* expression : statement->expressions())
        visit(expression);
}

void KoJumpDetector::visitKoSizeOf(KoSizeOf* expression) {
    visit(expression->operand());
}

void KoJumpDetector::visitKoUnary(KoUnary* expression) {
    visit(expression->operand());
}

void KoJumpDetector::visitKoBinary(KoBinary* expression) {
    visit(expression->left());
    visit(expression->right());
}

void KoJumpDetector::visitKoQuestion(KoQuestion* expression) {
    visit(expression->condition());
    visit(expression->thenExpression());
    visit(expression->elseExpression());
}

void KoJumpDetector::visitKoSP(KoSP* form) {
    RWTPtrDlist<KoExpression> terms = form->terms();
    for (KoExpression* term : terms)
        visit(term);
}

void KoJumpDetector::visitKoSwitch(KoSwitch* statement) {
    visit(statement->selector());
    if (statement->cases())
        for (KoCase* group : statement->cases()->caseGroups())
            visit(group->body());
}

void KoJumpDetector::visitKoBlock(KoBlock* block) {
    for (KoInstruction* statement : block->instructions())
        visit(statement);
}

void KoJumpDetector::visitKoIfThen(KoIfThen* statement) {
    visit(statement->condition());
    visit(statement->thenBlock());
}

void KoJumpDetector::visitKoIfThenElse(KoIfThenElse* statement) {
    visit(statement->condition());
    visit(statement->thenBlock());
    visit(statement->elseBlock());
}

void KoJumpDetector::visitKoWhile(KoWhile* loop) {
    visit(loop->condition());
    visit(loop->body());
}

void KoJumpDetector::visitKoDoWhile(KoDoWhile* loop) {
    visit(loop->condition());
    visit(loop->body());
}

void KoJumpDetector::visitKoFor(KoFor* loop) {
    visit(loop->condition());
    visit(loop->init());
    visit(loop->step());
    visit(loop->body());
}

void KoJumpDetector::visitKoCast(KoCast* cast) {
    visit(cast->operand());
}

void KoJumpDetector::visitKoCallAddress(KoCallAddress* access) {
    visit(access->baseExpression());
    visit(access->index());
}

void KoJumpDetector::visitKoCall(KoCall* reference) {
    if (isKind<KoCallField>(reference))
        visit(static_cast<KoCallField*>(reference)->structureExpression());
}
