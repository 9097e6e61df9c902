// The substitution of one expression for another inside the node that holds it, for every expression
// kind: an operand is replaced through its node's setter and the replacement gets the node's containing
// statement and the node as its parent; a term of a sum or product keeps its position and its sign. Of
// the statements, the base visitor handles expression statements and returns; the conditions of if
// statements and loops, the controlling expression of a switch and a variable's initialiser are
// handled here, the replacement getting the statement as its container and no parent.
#pragma once

#include "KoSubstVisitor.h"

class KoExprSubstVisitor : public KoSubstVisitor {
public:
    KoExprSubstVisitor(KoExpression* replacement, KoExpression* target);

    void visitKoUnary(KoUnary* node) override;
    void visitKoNot(KoNot* node) override;
    void visitKoComplement(KoComplement* node) override;
    void visitKoUminus(KoUminus* node) override;

    void visitKoBinary(KoBinary* node) override;
    void visitKoNotEqual(KoNotEqual* node) override;
    void visitKoEqual(KoEqual* node) override;
    void visitKoGreaterEq(KoGreaterEq* node) override;
    void visitKoLowerEq(KoLowerEq* node) override;
    void visitKoGreater(KoGreater* node) override;
    void visitKoLower(KoLower* node) override;
    void visitKoModulo(KoModulo* node) override;
    void visitKoMinus(KoMinus* node) override;
    void visitKoAdd(KoAdd* node) override;
    void visitKoLShift(KoLShift* node) override;
    void visitKoRShift(KoRShift* node) override;
    void visitKoOrOr(KoOrOr* node) override;
    void visitKoAndAnd(KoAndAnd* node) override;
    void visitKoXor(KoXor* node) override;
    void visitKoOr(KoOr* node) override;
    void visitKoAnd(KoAnd* node) override;
    void visitKoDiv(KoDiv* node) override;
    void visitKoMult(KoMult* node) override;

    void visitKoQuestion(KoQuestion* node) override;
    void visitKoAssignment(KoAssignment* node) override;
    void visitKoModifyingUnary(KoModifyingUnary* node) override;
    void visitKoPostMinusMinus(KoPostMinusMinus* node) override;
    void visitKoPostPlusPlus(KoPostPlusPlus* node) override;
    void visitKoForeMinusMinus(KoForeMinusMinus* node) override;
    void visitKoForePlusPlus(KoForePlusPlus* node) override;
    void visitKoCast(KoCast* node) override;
    void visitKoSizeOf(KoSizeOf* node) override;
    void visitKoCallAddress(KoCallAddress* node) override;
    // Member accesses arrive here.
    void visitKoCall(KoCall* node) override;
    void visitKoCallField(KoCallField* node) override;
    void visitKoCallFx(KoCallFx* node) override;
    void visitKoSP(KoSP* node) override;
    void visitKoSum(KoSum* node) override;
    void visitKoProduct(KoProduct* node) override;
    // Initialiser lists arrive here.
    void visitKoExpression(KoExpression* node) override;
    void visitKoInitList(KoInitList* node) override;

    void visitKoConditional(KoConditional* node) override;
    void visitKoIfThen(KoIfThen* node) override;
    void visitKoIfThenElse(KoIfThenElse* node) override;
    void visitKoLoop(KoLoop* node) override;
    void visitKoWhile(KoWhile* node) override;
    void visitKoDoWhile(KoDoWhile* node) override;
    void visitKoFor(KoFor* node) override;
    void visitKoSwitch(KoSwitch* node) override;
    void visitKoDefVar(KoDefVar* node) override;

private:
    // Gives the replacement the node's statement and the node as its parent.
    void attach(KoExpression* node);
};

// Puts `replacement` in the place of `target` in its parent expression or, at the top, in its statement,
// and tells whether it was put in. The target is neither deleted nor changed.
bool replaceExpression(KoExpression* target, KoExpression* replacement);
