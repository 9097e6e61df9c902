// Carries a rewrite of binary operators through a function body: walks blocks, control statements and
// expressions in a fixed order and hands every binary operator it meets to visitKoBinary, which the
// subclass provides. The walker dispatches by class name and calls its own operations, never accept, so
// an override of any of them takes part in the walk.
//
// Not entered: return, break, continue, comments, definitions, unreadable statements, the controlling
// expression of a switch, casts, sizeof, constants and initialiser lists.
#pragma once

#include "model/KoVisitor.h"

class KoExprWalker : public KoVisitor {
public:
    // Dispatch by class name.
    void visitKoInstruction(KoInstruction* statement) override;
    void visitKoConditional(KoConditional* statement) override;
    void visitKoLoop(KoLoop* loop) override;
    void visitKoExpression(KoExpression* expression) override;
    void visitKoCall(KoCall* reference) override;

    // Descent into the parts, in source order.
    void visitKoBlock(KoBlock* block) override;
    void visitKoExprInstr(KoExprInstr* statement) override;
    void visitKoIfThen(KoIfThen* statement) override;
    void visitKoIfThenElse(KoIfThenElse* statement) override;
    void visitKoWhile(KoWhile* loop) override;
    void visitKoDoWhile(KoDoWhile* loop) override;
    void visitKoFor(KoFor* loop) override;
    void visitKoSwitch(KoSwitch* statement) override;
    void visitKoUnary(KoUnary* operation) override;
    void visitKoQuestion(KoQuestion* question) override;
    void visitKoSum(KoSum* sum) override;
    void visitKoProduct(KoProduct* product) override;
    void visitKoCallAddress(KoCallAddress* access) override;
    void visitKoCallField(KoCallField* access) override;
    void visitKoCallFx(KoCallFx* call) override;
    void visitKoModifyingUnary(KoModifyingUnary* operation) override;
    void visitKoAssignment(KoAssignment* assignment) override;
    void visitKoCallVar(KoCallVar*) override {}

    // Decides what becomes of the operator and whether its operands are walked (through
    // visitKoExpression).
    void visitKoBinary(KoBinary* operation) override = 0;

protected:
    // Walks the operand of an access: a reference through visitKoCall, anything else (a pointer
    // expression kept whole) through visitKoExpression.
    void visitOperand(KoExpression* operand);
};
