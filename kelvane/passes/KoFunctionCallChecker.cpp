#include "passes/KoFunctionCallChecker.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCast.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoUnary.h"
#include "model/KoBlock.h"
#include "model/KoExprInstr.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoLoop.h"

void KoFunctionCallChecker::visitBlock(KoBlock* block) {
    if (!block)
        return;
    for (KoInstruction* statement : block->instructions())
        visitKoInstruction(statement);
}

void KoFunctionCallChecker::visitKoInstruction(KoInstruction* s) {
    if (!s)
        return;
    if (isKind<KoExprInstr>(s)) {
        for (KoExpression* e : static_cast<KoExprInstr*>(s)->expressions())
            visitKoExpression(e);
    } else if (isKind<KoBlock>(s)) {
        visitBlock(static_cast<KoBlock*>(s));
    } else if (isKind<KoIfThenElse>(s)) {
        auto* i = static_cast<KoIfThenElse*>(s);
        visitKoExpression(i->condition());
        visitBlock(i->thenBlock());
        visitBlock(i->elseBlock());
    } else if (isKind<KoIfThen>(s)) {
        auto* i = static_cast<KoIfThen*>(s);
        visitKoExpression(i->condition());
        visitBlock(i->thenBlock());
    } else if (isKind<KoFor>(s)) {
        auto* loop = static_cast<KoFor*>(s);
        visitKoInstruction(loop->init());
        visitKoExpression(loop->condition());
        visitKoInstruction(loop->step());
        visitBlock(loop->body());
    } else if (isKind<KoLoop>(s)) {
        auto* loop = static_cast<KoLoop*>(s);
        visitKoExpression(loop->condition());
        visitBlock(loop->body());
    } else if (isKind<KoCallProc>(s)) {
        callFound_ = true;
    }
}

void KoFunctionCallChecker::visitKoExpression(KoExpression* e) {
    if (!e)
        return;
    if (isKind<KoUnary>(e)) {
        visitKoExpression(static_cast<KoUnary*>(e)->operand());
    } else if (isKind<KoBinary>(e)) {
        visitKoExpression(static_cast<KoBinary*>(e)->left());
        visitKoExpression(static_cast<KoBinary*>(e)->right());
    } else if (isKind<KoQuestion>(e)) {
        auto* q = static_cast<KoQuestion*>(e);
        visitKoExpression(q->condition());
        visitKoExpression(q->thenExpression());
        visitKoExpression(q->elseExpression());
    } else if (isKind<KoCall>(e)) {
        visitKoCall(static_cast<KoCall*>(e));
    }
}

void KoFunctionCallChecker::visitKoCall(KoCall* r) {
    if (!r || isKind<KoCallVar>(r))
        return;
    if (isKind<KoCallAddress>(r)) {
        // A base that is no reference (a call's result, say) is looked at as an expression.
        visitKoExpression(static_cast<KoCallAddress*>(r)->baseExpression());
        visitKoExpression(static_cast<KoCallAddress*>(r)->index());
    } else if (isKind<KoCallField>(r)) {
        visitKoExpression(static_cast<KoCallField*>(r)->structureExpression());
    } else if (isKind<KoCallFx>(r) || isKind<KoCallProc>(r)) {
        callFound_ = true;
    } else if (isKind<KoAssignment>(r)) {
        visitKoExpression(static_cast<KoAssignment*>(r)->right());
        visitKoCall(static_cast<KoAssignment*>(r)->left());
    } else if (isKind<KoModifyingUnary>(r)) {
        visitKoCall(static_cast<KoModifyingUnary*>(r)->operand());
    } else if (isKind<KoCast>(r)) {
        visitKoExpression(static_cast<KoCast*>(r)->operand());
    }
}
