#include "KoForwardingVisitor.h"

#include "KoAdd.h"
#include "KoAnd.h"
#include "KoAndAnd.h"
#include "KoAssignment.h"
#include "KoBinary.h"
#include "KoBlock.h"
#include "KoBreak.h"
#include "KoCall.h"
#include "KoCallAddress.h"
#include "KoCallField.h"
#include "KoCallFx.h"
#include "KoCallVar.h"
#include "KoCast.h"
#include "KoComment.h"
#include "KoComplement.h"
#include "KoConditional.h"
#include "KoContinue.h"
#include "KoCste.h"
#include "KoCsteFloat.h"
#include "KoCsteString.h"
#include "KoDef.h"
#include "KoDefProc.h"
#include "KoDefVar.h"
#include "KoDiv.h"
#include "KoDoWhile.h"
#include "KoEqual.h"
#include "KoExprInstr.h"
#include "KoFile.h"
#include "KoFor.h"
#include "KoForeMinusMinus.h"
#include "KoForePlusPlus.h"
#include "KoGreater.h"
#include "KoGreaterEq.h"
#include "KoIfThen.h"
#include "KoIfThenElse.h"
#include "KoInitList.h"
#include "KoLShift.h"
#include "KoLoop.h"
#include "KoLower.h"
#include "KoLowerEq.h"
#include "KoMinus.h"
#include "KoModifyingUnary.h"
#include "KoModulo.h"
#include "KoMult.h"
#include "KoNot.h"
#include "KoNotEqual.h"
#include "KoOr.h"
#include "KoOrOr.h"
#include "KoPostMinusMinus.h"
#include "KoPostPlusPlus.h"
#include "KoProduct.h"
#include "KoProject.h"
#include "KoQuestion.h"
#include "KoRShift.h"
#include "KoReturn.h"
#include "KoSP.h"
#include "KoSizeOf.h"
#include "KoSum.h"
#include "KoSwitch.h"
#include "KoUminus.h"
#include "KoUnary.h"
#include "KoWhile.h"
#include "KoXor.h"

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
