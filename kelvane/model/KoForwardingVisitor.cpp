#include "model/KoForwardingVisitor.h"

#include "expressions/KoAdd.h"
#include "expressions/KoAnd.h"
#include "expressions/KoAndAnd.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "model/KoBlock.h"
#include "model/KoBreak.h"
#include "expressions/KoCall.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCast.h"
#include "model/KoComment.h"
#include "expressions/KoComplement.h"
#include "model/KoConditional.h"
#include "model/KoContinue.h"
#include "expressions/KoCste.h"
#include "expressions/KoCsteFloat.h"
#include "expressions/KoCsteString.h"
#include "model/KoDef.h"
#include "model/KoDefProc.h"
#include "model/KoDefVar.h"
#include "expressions/KoDiv.h"
#include "model/KoDoWhile.h"
#include "expressions/KoEqual.h"
#include "model/KoExprInstr.h"
#include "model/KoFile.h"
#include "model/KoFor.h"
#include "expressions/KoForeMinusMinus.h"
#include "expressions/KoForePlusPlus.h"
#include "expressions/KoGreater.h"
#include "expressions/KoGreaterEq.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "expressions/KoInitList.h"
#include "expressions/KoLShift.h"
#include "model/KoLoop.h"
#include "expressions/KoLower.h"
#include "expressions/KoLowerEq.h"
#include "expressions/KoMinus.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoModulo.h"
#include "expressions/KoMult.h"
#include "expressions/KoNot.h"
#include "expressions/KoNotEqual.h"
#include "expressions/KoOr.h"
#include "expressions/KoOrOr.h"
#include "expressions/KoPostMinusMinus.h"
#include "expressions/KoPostPlusPlus.h"
#include "expressions/KoProduct.h"
#include "model/KoProject.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoRShift.h"
#include "model/KoReturn.h"
#include "expressions/KoSP.h"
#include "expressions/KoSizeOf.h"
#include "expressions/KoSum.h"
#include "model/KoSwitch.h"
#include "expressions/KoUminus.h"
#include "expressions/KoUnary.h"
#include "model/KoWhile.h"
#include "expressions/KoXor.h"

void KoForwardingVisitor::visitKoComment(KoComment* node) {
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoSwitch(KoSwitch* node) {
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoExprInstr(KoExprInstr* node) {
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoCall(KoCall* node) {
    visitKoExpression(node);
}
void KoForwardingVisitor::visitKoSP(KoSP* node) {
    visitKoExpression(node);
}
void KoForwardingVisitor::visitKoCsteString(KoCsteString* node) {
    visitKoExpression(node);
}
void KoForwardingVisitor::visitKoCsteFloat(KoCsteFloat* node) {
    visitKoExpression(node);
}
void KoForwardingVisitor::visitKoSizeOf(KoSizeOf* node) {
    visitKoExpression(node);
}
void KoForwardingVisitor::visitKoReturn(KoReturn* node) {
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoContinue(KoContinue* node) {
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoBreak(KoBreak* node) {
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoProduct(KoProduct* node) {
    visitKoSP(node);
}
void KoForwardingVisitor::visitKoSum(KoSum* node) {
    visitKoSP(node);
}
void KoForwardingVisitor::visitKoCast(KoCast* node) {
    visitKoCall(node);
}
void KoForwardingVisitor::visitKoDefProc(KoDefProc* node) {
    visitKoDef(node);
}
void KoForwardingVisitor::visitKoDefVar(KoDefVar* node) {
    visitKoDef(node);
}
void KoForwardingVisitor::visitKoDef(KoDef* node) {
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoCallFx(KoCallFx* node) {
    visitKoCall(node);
}
void KoForwardingVisitor::visitKoCallAddress(KoCallAddress* node) {
    visitKoCall(node);
}
void KoForwardingVisitor::visitKoCallField(KoCallField* node) {
    visitKoCall(node);
}
void KoForwardingVisitor::visitKoCallVar(KoCallVar* node) {
    visitKoCall(node);
}
void KoForwardingVisitor::visitKoProject(KoProject* node) {
    visitKoBlock(node);
}
void KoForwardingVisitor::visitKoFile(KoFile* node) {
    visitKoBlock(node);
}
void KoForwardingVisitor::visitKoDoWhile(KoDoWhile* node) {
    visitKoLoop(node);
}
void KoForwardingVisitor::visitKoWhile(KoWhile* node) {
    visitKoLoop(node);
}
void KoForwardingVisitor::visitKoFor(KoFor* node) {
    visitKoLoop(node);
}
void KoForwardingVisitor::visitKoLoop(KoLoop* node) {
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoIfThenElse(KoIfThenElse* node) {
    visitKoConditional(node);
}
void KoForwardingVisitor::visitKoIfThen(KoIfThen* node) {
    visitKoConditional(node);
}
void KoForwardingVisitor::visitKoConditional(KoConditional* node) {
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoPostMinusMinus(KoPostMinusMinus* node) {
    visitKoModifyingUnary(node);
}
void KoForwardingVisitor::visitKoPostPlusPlus(KoPostPlusPlus* node) {
    visitKoModifyingUnary(node);
}
void KoForwardingVisitor::visitKoForeMinusMinus(KoForeMinusMinus* node) {
    visitKoModifyingUnary(node);
}
void KoForwardingVisitor::visitKoForePlusPlus(KoForePlusPlus* node) {
    visitKoModifyingUnary(node);
}
void KoForwardingVisitor::visitKoModifyingUnary(KoModifyingUnary* node) {
    visitKoCall(node);
}
void KoForwardingVisitor::visitKoQuestion(KoQuestion* node) {
    visitKoExpression(node);
}
void KoForwardingVisitor::visitKoAssignment(KoAssignment* node) {
    visitKoCall(node);
}
void KoForwardingVisitor::visitKoBlock(KoBlock* node) {
    visitKoInstruction(node);
}
void KoForwardingVisitor::visitKoInitList(KoInitList* node) {
    visitKoExpression(node);
}
void KoForwardingVisitor::visitKoCste(KoCste* node) {
    visitKoExpression(node);
}
void KoForwardingVisitor::visitKoNotEqual(KoNotEqual* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoEqual(KoEqual* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoGreaterEq(KoGreaterEq* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoLowerEq(KoLowerEq* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoGreater(KoGreater* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoLower(KoLower* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoModulo(KoModulo* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoMinus(KoMinus* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoAdd(KoAdd* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoLShift(KoLShift* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoRShift(KoRShift* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoOrOr(KoOrOr* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoAndAnd(KoAndAnd* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoXor(KoXor* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoOr(KoOr* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoAnd(KoAnd* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoDiv(KoDiv* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoMult(KoMult* node) {
    visitKoBinary(node);
}
void KoForwardingVisitor::visitKoBinary(KoBinary* node) {
    visitKoExpression(node);
}
void KoForwardingVisitor::visitKoUminus(KoUminus* node) {
    visitKoUnary(node);
}
void KoForwardingVisitor::visitKoComplement(KoComplement* node) {
    visitKoUnary(node);
}
void KoForwardingVisitor::visitKoNot(KoNot* node) {
    visitKoUnary(node);
}
void KoForwardingVisitor::visitKoUnary(KoUnary* node) {
    visitKoExpression(node);
}
