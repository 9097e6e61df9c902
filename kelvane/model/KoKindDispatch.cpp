#include "model/KoKindDispatch.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "model/KoBlock.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCallVar.h"
#include "model/KoDoWhile.h"
#include "model/KoExprInstr.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoProduct.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoSum.h"
#include "model/KoSwitch.h"
#include "expressions/KoUnary.h"
#include "model/KoWhile.h"

namespace KoKindDispatch {

void conditional(KoVisitor& visitor, KoConditional* statement) {
    if (statement->isA("KoIfThen"))
        visitor.visitKoIfThen(static_cast<KoIfThen*>(statement));
    else if (statement->isA("KoIfThenElse"))
        visitor.visitKoIfThenElse(static_cast<KoIfThenElse*>(statement));
}

void loop(KoVisitor& visitor, KoLoop* loop) {
    if (loop->isA("KoWhile"))
        visitor.visitKoWhile(static_cast<KoWhile*>(loop));
    else if (loop->isA("KoDoWhile"))
        visitor.visitKoDoWhile(static_cast<KoDoWhile*>(loop));
    else if (loop->isA("KoFor"))
        visitor.visitKoFor(static_cast<KoFor*>(loop));
}

bool statement(KoVisitor& visitor, KoInstruction* statement) {
    if (statement->isA("KoExprInstr"))
        visitor.visitKoExprInstr(static_cast<KoExprInstr*>(statement));
    else if (statement->isA("KoBlock"))
        visitor.visitKoBlock(static_cast<KoBlock*>(statement));
    else if (statement->isA("KoConditional"))
        visitor.visitKoConditional(static_cast<KoConditional*>(statement));
    else if (statement->isA("KoLoop"))
        visitor.visitKoLoop(static_cast<KoLoop*>(statement));
    else if (statement->isA("KoSwitch"))
        visitor.visitKoSwitch(static_cast<KoSwitch*>(statement));
    else
        return false;
    return true;
}

bool expression(KoVisitor& visitor, KoExpression* expression) {
    if (expression->isA("KoUnary"))
        visitor.visitKoUnary(static_cast<KoUnary*>(expression));
    else if (expression->isA("KoBinary"))
        visitor.visitKoBinary(static_cast<KoBinary*>(expression));
    else if (expression->isA("KoQuestion"))
        visitor.visitKoQuestion(static_cast<KoQuestion*>(expression));
    else if (expression->isA("KoCall"))
        visitor.visitKoCall(static_cast<KoCall*>(expression));
    else if (expression->isA("KoSum"))
        visitor.visitKoSum(static_cast<KoSum*>(expression));
    else if (expression->isA("KoProduct"))
        visitor.visitKoProduct(static_cast<KoProduct*>(expression));
    else
        return false;
    return true;
}

bool reference(KoVisitor& visitor, KoCall* reference) {
    if (reference->isA("KoCallVar"))
        visitor.visitKoCallVar(static_cast<KoCallVar*>(reference));
    else if (reference->isA("KoCallAddress"))
        visitor.visitKoCallAddress(static_cast<KoCallAddress*>(reference));
    else if (reference->isA("KoCallField"))
        visitor.visitKoCallField(static_cast<KoCallField*>(reference));
    else if (reference->isA("KoCallFx"))
        visitor.visitKoCallFx(static_cast<KoCallFx*>(reference));
    else if (reference->isA("KoModifyingUnary"))
        visitor.visitKoModifyingUnary(static_cast<KoModifyingUnary*>(reference));
    else if (reference->isA("KoAssignment"))
        visitor.visitKoAssignment(static_cast<KoAssignment*>(reference));
    else
        return false;
    return true;
}

} // namespace KoKindDispatch
