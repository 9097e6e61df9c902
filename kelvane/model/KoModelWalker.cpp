#include "model/KoModelWalker.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCast.h"
#include "expressions/KoInitList.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoSP.h"
#include "expressions/KoSizeOf.h"
#include "expressions/KoUnary.h"
#include "model/KoBlock.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoDefVar.h"
#include "model/KoExprInstr.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoLoop.h"
#include "model/KoReturn.h"
#include "model/KoSwitch.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"

template <class List> void KoModelWalker::walkEach(const List& parts) {
    if (snapshot_) {
        const List copy = parts;
        for (auto* part : copy)
            walk(part);
    } else {
        for (auto* part : parts)
            walk(part);
    }
}

void KoModelWalker::walk(KoInstruction* s) {
    if (!s || !enter(s))
        return;
    if (auto* block = kindCast<KoBlock>(s)) {
        for (KoDef* definition : block->definitions())
            if (auto* variable = kindCast<KoDefVar>(definition))
                walk(variable);
        walkEach(block->instructions());
    } else if (auto* variable = kindCast<KoDefVar>(s)) {
        walk(variable->initializer());
    } else if (auto* statement = kindCast<KoExprInstr>(s)) {
        walkEach(statement->expressions());
    } else if (auto* branch = kindCast<KoIfThenElse>(s)) {
        walk(branch->condition());
        walk(branch->thenBlock());
        walk(branch->elseBlock());
    } else if (auto* branch = kindCast<KoIfThen>(s)) {
        walk(branch->condition());
        walk(branch->thenBlock());
    } else if (auto* loop = kindCast<KoFor>(s)) {
        walk(loop->init());
        walk(loop->condition());
        walk(loop->step());
        walk(loop->body());
    } else if (auto* loop = kindCast<KoLoop>(s)) {
        walk(loop->condition());
        walk(loop->body());
    } else if (auto* selection = kindCast<KoSwitch>(s)) {
        walk(selection->selector());
        if (selection->cases())
            for (KoCase* group : selection->cases()->caseGroups()) {
                if (group->labels())
                    for (KoSwitchLabel* label : group->labels()->labels())
                        walk(label->expression());
                walk(group->body());
            }
    } else if (auto* exit = kindCast<KoReturn>(s)) {
        walk(exit->expression());
    }
    leave(s);
}

void KoModelWalker::walk(KoExpression* e) {
    if (!e || !enter(e))
        return;
    if (auto* binary = kindCast<KoBinary>(e)) {
        walk(binary->left());
        walk(binary->right());
    } else if (auto* unary = kindCast<KoUnary>(e)) {
        walk(unary->operand());
    } else if (auto* question = kindCast<KoQuestion>(e)) {
        walk(question->condition());
        walk(question->thenExpression());
        walk(question->elseExpression());
    } else if (auto* assignment = kindCast<KoAssignment>(e)) {
        walk(assignment->left());
        walk(assignment->right());
    } else if (auto* access = kindCast<KoCallAddress>(e)) {
        walk(access->baseExpression());
        walk(access->index());
    } else if (auto* member = kindCast<KoCallField>(e)) {
        walk(member->structureExpression());
    } else if (auto* call = kindCast<KoCallFx>(e)) {
        walk(call->calledExpression());
        walkEach(call->arguments());
    } else if (auto* operation = kindCast<KoModifyingUnary>(e)) {
        walk(operation->operand());
    } else if (auto* cast = kindCast<KoCast>(e)) {
        walk(cast->operand());
    } else if (auto* size = kindCast<KoSizeOf>(e)) {
        walk(size->operand());
    } else if (auto* sp = kindCast<KoSP>(e)) {
        walkEach(sp->terms());
    } else if (auto* list = kindCast<KoInitList>(e)) {
        walkEach(list->elements());
    }
}
