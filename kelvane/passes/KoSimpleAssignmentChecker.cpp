#include "passes/KoSimpleAssignmentChecker.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCast.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoSizeOf.h"
#include "expressions/KoUnary.h"
#include "model/KoExprInstr.h"

void KoSimpleAssignmentChecker::visit(KoExpression* expression) {
    if (expression)
        expression->accept(*this);
}

// Simple only as the one expression of its statement; an assignment nested in it (met while its sides
// are visited) is not, and leaves the answer at no.
void KoSimpleAssignmentChecker::visitKoAssignment(KoAssignment* assignment) {
    KoInstruction* statement = assignment->container();
    if (statement && isKind<KoExprInstr>(statement) && !assignment->parent()) {
        auto& expressions = static_cast<KoExprInstr*>(statement)->expressions();
        if (expressions.entries() == 1 && expressions.first() == assignment) {
            simple_ = true;
            visit(assignment->left());
            visit(assignment->right());
            return;
        }
    }
    simple_ = false;
}

void KoSimpleAssignmentChecker::visitKoSizeOf(KoSizeOf*) {
    simple_ = false;
}

void KoSimpleAssignmentChecker::visitKoModifyingUnary(KoModifyingUnary* reference) {
    visit(reference->operand());
}

void KoSimpleAssignmentChecker::visitKoUnary(KoUnary* expression) {
    visit(expression->operand());
}

void KoSimpleAssignmentChecker::visitKoCast(KoCast* cast) {
    visit(cast->operand());
}

void KoSimpleAssignmentChecker::visitKoBinary(KoBinary* expression) {
    visit(expression->left());
    visit(expression->right());
}

void KoSimpleAssignmentChecker::visitKoQuestion(KoQuestion* expression) {
    visit(expression->condition());
    visit(expression->thenExpression());
    visit(expression->elseExpression());
}

void KoSimpleAssignmentChecker::visitKoCallAddress(KoCallAddress* access) {
    visit(access->baseExpression());
    visit(access->index());
}

void KoSimpleAssignmentChecker::visitKoCall(KoCall* reference) {
    if (isKind<KoCallField>(reference))
        visit(static_cast<KoCallField*>(reference)->structureExpression());
}

void KoSimpleAssignmentChecker::visitKoCallFx(KoCallFx* call) {
    for (KoExpression* argument : call->arguments())
        visit(argument);
}
