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
    if (s->isA("KoExprInstr")) {
        for (KoExpression* e : static_cast<KoExprInstr*>(s)->expressions())
            visitKoExpression(e);
    } else if (s->isA("KoBlock")) {
        visitBlock(static_cast<KoBlock*>(s));
    } else if (s->isA("KoIfThenElse")) {
        auto* i = static_cast<KoIfThenElse*>(s);
        visitKoExpression(i->condition());
        visitBlock(i->thenBlock());
        visitBlock(i->elseBlock());
    } else if (s->isA("KoIfThen")) {
        auto* i = static_cast<KoIfThen*>(s);
        visitKoExpression(i->condition());
        visitBlock(i->thenBlock());
    } else if (s->isA("KoFor")) {
        auto* loop = static_cast<KoFor*>(s);
        visitKoInstruction(loop->init());
        visitKoExpression(loop->condition());
        visitKoInstruction(loop->step());
        visitBlock(loop->body());
    } else if (s->isA("KoLoop")) {
        auto* loop = static_cast<KoLoop*>(s);
        visitKoExpression(loop->condition());
        visitBlock(loop->body());
    } else if (s->isA("KoCallProc")) {
        callFound_ = true;
    }
}

void KoFunctionCallChecker::visitKoExpression(KoExpression* e) {
    if (!e)
        return;
    if (e->isA("KoUnary")) {
        visitKoExpression(static_cast<KoUnary*>(e)->operand());
    } else if (e->isA("KoBinary")) {
        visitKoExpression(static_cast<KoBinary*>(e)->left());
        visitKoExpression(static_cast<KoBinary*>(e)->right());
    } else if (e->isA("KoQuestion")) {
        auto* q = static_cast<KoQuestion*>(e);
        visitKoExpression(q->condition());
        visitKoExpression(q->thenExpression());
        visitKoExpression(q->elseExpression());
    } else if (e->isA("KoCall")) {
        visitKoCall(static_cast<KoCall*>(e));
    }
}

void KoFunctionCallChecker::visitKoCall(KoCall* r) {
    if (!r || r->isA("KoCallVar"))
        return;
    if (r->isA("KoCallAddress")) {
        // A base that is no reference (a call's result, say) is looked at as an expression.
        visitKoExpression(static_cast<KoCallAddress*>(r)->baseExpression());
        visitKoExpression(static_cast<KoCallAddress*>(r)->index());
    } else if (r->isA("KoCallField")) {
        visitKoExpression(static_cast<KoCallField*>(r)->structureExpression());
    } else if (r->isA("KoCallFx") || r->isA("KoCallProc")) {
        callFound_ = true;
    } else if (r->isA("KoAssignment")) {
        visitKoExpression(static_cast<KoAssignment*>(r)->right());
        visitKoCall(static_cast<KoAssignment*>(r)->left());
    } else if (r->isA("KoModifyingUnary")) {
        visitKoCall(static_cast<KoModifyingUnary*>(r)->operand());
    } else if (r->isA("KoCast")) {
        visitKoExpression(static_cast<KoCast*>(r)->operand());
    }
}
