#include "passes/KoModelWalk.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCallVar.h"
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

namespace KoModelWalk {

void expressions(KoExpression* e, const std::function<void(KoExpression*)>& visit) {
    if (!e)
        return;
    visit(e);
    if (isKind<KoBinary>(e)) {
        auto* binary = static_cast<KoBinary*>(e);
        expressions(binary->left(), visit);
        expressions(binary->right(), visit);
    } else if (isKind<KoUnary>(e)) {
        expressions(static_cast<KoUnary*>(e)->operand(), visit);
    } else if (isKind<KoQuestion>(e)) {
        auto* question = static_cast<KoQuestion*>(e);
        expressions(question->condition(), visit);
        expressions(question->thenExpression(), visit);
        expressions(question->elseExpression(), visit);
    } else if (isKind<KoAssignment>(e)) {
        auto* assignment = static_cast<KoAssignment*>(e);
        expressions(assignment->left(), visit);
        expressions(assignment->right(), visit);
    } else if (isKind<KoCallAddress>(e)) {
        auto* access = static_cast<KoCallAddress*>(e);
        expressions(access->baseExpression(), visit);
        expressions(access->index(), visit);
    } else if (isKind<KoCallField>(e)) {
        expressions(static_cast<KoCallField*>(e)->structureExpression(), visit);
    } else if (isKind<KoCallFx>(e)) {
        auto* call = static_cast<KoCallFx*>(e);
        expressions(call->calledExpression(), visit);
        for (KoExpression* argument : call->arguments())
            expressions(argument, visit);
    } else if (isKind<KoModifyingUnary>(e)) {
        expressions(static_cast<KoModifyingUnary*>(e)->operand(), visit);
    } else if (isKind<KoCast>(e)) {
        expressions(static_cast<KoCast*>(e)->operand(), visit);
    } else if (isKind<KoSizeOf>(e)) {
        expressions(static_cast<KoSizeOf*>(e)->operand(), visit);
    } else if (isKind<KoSP>(e)) {
        for (KoExpression* term : static_cast<KoSP*>(e)->terms())
            expressions(term, visit);
    } else if (isKind<KoInitList>(e)) {
        for (KoExpression* element : static_cast<KoInitList*>(e)->elements())
            expressions(element, visit);
    }
}

void statements(KoInstruction* s, const std::function<void(KoExpression*)>& visitExpression,
                const std::function<void(KoInstruction*)>& visitStatement) {
    if (!s)
        return;
    if (visitStatement)
        visitStatement(s);
    auto block = [&](KoBlock* b) { statements(b, visitExpression, visitStatement); };
    if (isKind<KoBlock>(s)) {
        auto* b = static_cast<KoBlock*>(s);
        for (KoDef* definition : b->definitions())
            if (isKind<KoDefVar>(definition))
                statements(definition, visitExpression, visitStatement);
        for (KoInstruction* statement : b->instructions())
            statements(statement, visitExpression, visitStatement);
    } else if (isKind<KoDefVar>(s)) {
        expressions(static_cast<KoDefVar*>(s)->initializer(), visitExpression);
    } else if (isKind<KoExprInstr>(s)) {
        for (KoExpression* e : static_cast<KoExprInstr*>(s)->expressions())
            expressions(e, visitExpression);
    } else if (isKind<KoIfThenElse>(s)) {
        auto* i = static_cast<KoIfThenElse*>(s);
        expressions(i->condition(), visitExpression);
        block(i->thenBlock());
        block(i->elseBlock());
    } else if (isKind<KoIfThen>(s)) {
        auto* i = static_cast<KoIfThen*>(s);
        expressions(i->condition(), visitExpression);
        block(i->thenBlock());
    } else if (isKind<KoLoop>(s)) {
        auto* loop = static_cast<KoLoop*>(s);
        if (isKind<KoFor>(s)) {
            statements(static_cast<KoFor*>(s)->init(), visitExpression, visitStatement);
            statements(static_cast<KoFor*>(s)->step(), visitExpression, visitStatement);
        }
        expressions(loop->condition(), visitExpression);
        block(loop->body());
    } else if (isKind<KoSwitch>(s)) {
        auto* sw = static_cast<KoSwitch*>(s);
        expressions(sw->selector(), visitExpression);
        if (sw->cases())
            for (KoCase* group : sw->cases()->caseGroups()) {
                if (group->labels())
                    for (KoSwitchLabel* label : group->labels()->labels())
                        expressions(label->expression(), visitExpression);
                block(group->body());
            }
    } else if (isKind<KoReturn>(s)) {
        expressions(static_cast<KoReturn*>(s)->expression(), visitExpression);
    }
}

KoCallVar* rootVariable(KoExpression* reference) {
    while (reference) {
        if (isKind<KoCallVar>(reference))
            return static_cast<KoCallVar*>(reference);
        if (isKind<KoCallAddress>(reference))
            reference = static_cast<KoCallAddress*>(reference)->baseExpression();
        else if (isKind<KoCallField>(reference))
            reference = static_cast<KoCallField*>(reference)->structureExpression();
        else if (isKind<KoCast>(reference))
            reference = static_cast<KoCast*>(reference)->operand();
        else
            return nullptr;
    }
    return nullptr;
}

KoDefVar* variableOf(KoCallVar* reference) {
    if (!reference || !reference->definition() || !isKind<KoDefVar>(reference->definition()))
        return nullptr;
    return static_cast<KoDefVar*>(reference->definition());
}

} // namespace KoModelWalk
