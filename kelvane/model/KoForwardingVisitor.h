// A visitor whose every operation passes the node on to the operation of its base kind, so that a
// visitor overriding, say, only visitKoExpression and visitKoInstruction sees every expression and every
// statement. visitKoInstruction and visitKoExpression end every chain; type kinds, enumerations and
// unreadable statements are not passed on.
#pragma once

#include "model/KoVisitor.h"

class KoForwardingVisitor : public KoVisitor {
public:
    void visitKoComment(KoComment* node) override;
    void visitKoSwitch(KoSwitch* node) override;
    void visitKoExprInstr(KoExprInstr* node) override;
    void visitKoCall(KoCall* node) override;
    void visitKoSP(KoSP* node) override;
    void visitKoCsteString(KoCsteString* node) override;
    void visitKoCsteFloat(KoCsteFloat* node) override;
    void visitKoSizeOf(KoSizeOf* node) override;
    void visitKoReturn(KoReturn* node) override;
    void visitKoContinue(KoContinue* node) override;
    void visitKoBreak(KoBreak* node) override;
    void visitKoProduct(KoProduct* node) override;
    void visitKoSum(KoSum* node) override;
    void visitKoCast(KoCast* node) override;
    void visitKoDefProc(KoDefProc* node) override;
    void visitKoDefVar(KoDefVar* node) override;
    void visitKoDef(KoDef* node) override;
    void visitKoCallFx(KoCallFx* node) override;
    void visitKoCallAddress(KoCallAddress* node) override;
    void visitKoCallField(KoCallField* node) override;
    void visitKoCallVar(KoCallVar* node) override;
    void visitKoProject(KoProject* node) override;
    void visitKoFile(KoFile* node) override;
    void visitKoDoWhile(KoDoWhile* node) override;
    void visitKoWhile(KoWhile* node) override;
    void visitKoFor(KoFor* node) override;
    void visitKoLoop(KoLoop* node) override;
    void visitKoIfThenElse(KoIfThenElse* node) override;
    void visitKoIfThen(KoIfThen* node) override;
    void visitKoConditional(KoConditional* node) override;
    void visitKoPostMinusMinus(KoPostMinusMinus* node) override;
    void visitKoPostPlusPlus(KoPostPlusPlus* node) override;
    void visitKoForeMinusMinus(KoForeMinusMinus* node) override;
    void visitKoForePlusPlus(KoForePlusPlus* node) override;
    void visitKoModifyingUnary(KoModifyingUnary* node) override;
    void visitKoQuestion(KoQuestion* node) override;
    void visitKoAssignment(KoAssignment* node) override;
    void visitKoBlock(KoBlock* node) override;
    void visitKoInitList(KoInitList* node) override;
    void visitKoCste(KoCste* node) override;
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
    void visitKoBinary(KoBinary* node) override;
    void visitKoUminus(KoUminus* node) override;
    void visitKoComplement(KoComplement* node) override;
    void visitKoNot(KoNot* node) override;
    void visitKoUnary(KoUnary* node) override;
};
