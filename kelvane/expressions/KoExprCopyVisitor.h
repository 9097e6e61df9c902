// Makes the deep copy of an expression tree. An assignment inside the tree is copied as the variable it
// assigns, an increment or decrement as its variable; every other node as a node of its own kind with
// copies of its operands, each with the copy as its parent.
#pragma once

#include "KoForwardingVisitor.h"

class KoExpression;

class KoExprCopyVisitor : public KoForwardingVisitor {
public:
    // A new copy of the tree, which the caller owns; null for a missing expression.
    static KoExpression* copy(KoExpression* expression);

    // The copy made by the last visit; the visitor does not own it.
    KoExpression* result() const { return result_; }

    void visitKoSP(KoSP* node) override;
    void visitKoSizeOf(KoSizeOf* node) override;
    void visitKoCast(KoCast* node) override;
    void visitKoCallFx(KoCallFx* node) override;
    void visitKoCallAddress(KoCallAddress* node) override;
    void visitKoModifyingUnary(KoModifyingUnary* node) override;
    void visitKoQuestion(KoQuestion* node) override;
    void visitKoAssignment(KoAssignment* node) override;
    void visitKoBinary(KoBinary* node) override;
    void visitKoUnary(KoUnary* node) override;
    // Every kind without an operation of its own arrives here and is cloned.
    void visitKoExpression(KoExpression* node) override;

    // The passing on to the kind's base operation, for the kinds the forwarding base leaves out.
    void visitKoCsteString(KoCsteString* node) override;
    void visitKoCsteFloat(KoCsteFloat* node) override;
    void visitKoCste(KoCste* node) override;
    void visitKoProduct(KoProduct* node) override;
    void visitKoSum(KoSum* node) override;
    void visitKoPostMinusMinus(KoPostMinusMinus* node) override;
    void visitKoPostPlusPlus(KoPostPlusPlus* node) override;
    void visitKoForeMinusMinus(KoForeMinusMinus* node) override;
    void visitKoForePlusPlus(KoForePlusPlus* node) override;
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
    void visitKoUminus(KoUminus* node) override;
    void visitKoComplement(KoComplement* node) override;
    void visitKoNot(KoNot* node) override;

private:
    // The copy of an operand, made by this visitor; null for a missing operand.
    KoExpression* copyOf(KoExpression* expression);

    KoExpression* result_ = nullptr; // not owned: handed to the caller
};
