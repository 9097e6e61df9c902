// Puts one expression in the place of another inside the one node that holds it, without descending:
// only the visited node's own child slots are compared with the target, by identity. The replacement
// takes the slot through the node's setter and gets the node's statement as its container; an
// expression node also becomes its parent, while a statement leaves it without one. The replaced
// expression is neither deleted nor changed, but it is taken out of its holder, so the caller may delete
// it. Where the node holds no target, nothing changes.
#pragma once

#include "model/KoVisitor.h"

class KoExpression;
class KoInstruction;

class KoSubstVisitor : public virtual KoVisitor {
public:
    KoSubstVisitor(KoExpression* replacement, KoExpression* target);

    KoExpression* replacement() const { return replacement_; }
    KoExpression* target() const { return target_; }

    // Expressions
    void visitKoUnary(KoUnary* node) override;
    void visitKoNot(KoNot* node) override;
    void visitKoComplement(KoComplement* node) override;
    void visitKoUminus(KoUminus* node) override;

    void visitKoBinary(KoBinary* node) override;
    void visitKoAdd(KoAdd* node) override;
    void visitKoMinus(KoMinus* node) override;
    void visitKoMult(KoMult* node) override;
    void visitKoDiv(KoDiv* node) override;
    void visitKoModulo(KoModulo* node) override;
    void visitKoLShift(KoLShift* node) override;
    void visitKoRShift(KoRShift* node) override;
    void visitKoAnd(KoAnd* node) override;
    void visitKoOr(KoOr* node) override;
    void visitKoXor(KoXor* node) override;
    void visitKoAndAnd(KoAndAnd* node) override;
    void visitKoOrOr(KoOrOr* node) override;
    void visitKoLower(KoLower* node) override;
    void visitKoGreater(KoGreater* node) override;
    void visitKoLowerEq(KoLowerEq* node) override;
    void visitKoGreaterEq(KoGreaterEq* node) override;
    void visitKoEqual(KoEqual* node) override;
    void visitKoNotEqual(KoNotEqual* node) override;

    void visitKoQuestion(KoQuestion* node) override;
    void visitKoAssignment(KoAssignment* node) override;
    void visitKoModifyingUnary(KoModifyingUnary* node) override;
    void visitKoPostPlusPlus(KoPostPlusPlus* node) override;
    void visitKoPostMinusMinus(KoPostMinusMinus* node) override;
    void visitKoForePlusPlus(KoForePlusPlus* node) override;
    void visitKoForeMinusMinus(KoForeMinusMinus* node) override;
    void visitKoCast(KoCast* node) override;
    void visitKoSizeOf(KoSizeOf* node) override;
    void visitKoCallAddress(KoCallAddress* node) override;
    // Member accesses arrive here.
    void visitKoCall(KoCall* node) override;
    void visitKoCallField(KoCallField* node) override;
    void visitKoCallFx(KoCallFx* node) override;
    void visitKoSum(KoSum* node) override;
    void visitKoProduct(KoProduct* node) override;
    // Initialiser lists arrive here.
    void visitKoExpression(KoExpression* node) override;
    void visitKoInitList(KoInitList* node) override;

    // Statements
    void visitKoExprInstr(KoExprInstr* statement) override;
    void visitKoConditional(KoConditional* statement) override;
    void visitKoIfThen(KoIfThen* statement) override;
    void visitKoIfThenElse(KoIfThenElse* statement) override;
    void visitKoLoop(KoLoop* loop) override;
    void visitKoFor(KoFor* loop) override;
    void visitKoWhile(KoWhile* loop) override;
    void visitKoDoWhile(KoDoWhile* loop) override;
    void visitKoDefVar(KoDefVar* definition) override;
    void visitKoReturn(KoReturn* statement) override;
    void visitKoSwitch(KoSwitch* statement) override;

private:
    // Whether the child is the target; with no target or no replacement nothing matches.
    bool holds(KoExpression* child) const;
    // Where a slot takes only a reference, a replacement of another kind is refused.
    bool replacementIsReference() const;
    // The replacement now stands as an operand of `node`.
    void placeUnder(KoExpression* node, KoInstruction* container);
    // The replacement now stands at the top of `statement`.
    void placeAtTop(KoInstruction* statement);
    void replaceTerm(KoSP* form);

    KoExpression* replacement_; // not owned
    KoExpression* target_;      // not owned; compared by identity
};
