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
    if (e->isA("KoBinary")) {
        auto* binary = static_cast<KoBinary*>(e);
        expressions(binary->left(), visit);
        expressions(binary->right(), visit);
    } else if (e->isA("KoUnary")) {
        expressions(static_cast<KoUnary*>(e)->operand(), visit);
    } else if (e->isA("KoQuestion")) {
        auto* question = static_cast<KoQuestion*>(e);
        expressions(question->condition(), visit);
        expressions(question->thenExpression(), visit);
        expressions(question->elseExpression(), visit);
    } else if (e->isA("KoAssignment")) {
        auto* assignment = static_cast<KoAssignment*>(e);
        expressions(assignment->left(), visit);
        expressions(assignment->right(), visit);
    } else if (e->isA("KoCallAddress")) {
        auto* access = static_cast<KoCallAddress*>(e);
        expressions(access->baseExpression(), visit);
        expressions(access->index(), visit);
    } else if (e->isA("KoCallField")) {
        expressions(static_cast<KoCallField*>(e)->structureExpression(), visit);
    } else if (e->isA("KoCallFx")) {
        auto* call = static_cast<KoCallFx*>(e);
        expressions(call->calledExpression(), visit);
        for (KoExpression* argument : call->arguments())
            expressions(argument, visit);
    } else if (e->isA("KoModifyingUnary")) {
        expressions(static_cast<KoModifyingUnary*>(e)->operand(), visit);
    } else if (e->isA("KoCast")) {
        expressions(static_cast<KoCast*>(e)->operand(), visit);
    } else if (e->isA("KoSizeOf")) {
        expressions(static_cast<KoSizeOf*>(e)->operand(), visit);
    } else if (e->isA("KoSP")) {
        for (KoExpression* term : static_cast<KoSP*>(e)->terms())
            expressions(term, visit);
    } else if (e->isA("KoInitList")) {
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
    if (s->isA("KoBlock")) {
        auto* b = static_cast<KoBlock*>(s);
        for (KoDef* definition : b->definitions())
            if (definition->isA("KoDefVar"))
                statements(definition, visitExpression, visitStatement);
        for (KoInstruction* statement : b->instructions())
            statements(statement, visitExpression, visitStatement);
    } else if (s->isA("KoDefVar")) {
        expressions(static_cast<KoDefVar*>(s)->initializer(), visitExpression);
    } else if (s->isA("KoExprInstr")) {
        for (KoExpression* e : static_cast<KoExprInstr*>(s)->expressions())
            expressions(e, visitExpression);
    } else if (s->isA("KoIfThenElse")) {
        auto* i = static_cast<KoIfThenElse*>(s);
        expressions(i->condition(), visitExpression);
        block(i->thenBlock());
        block(i->elseBlock());
    } else if (s->isA("KoIfThen")) {
        auto* i = static_cast<KoIfThen*>(s);
        expressions(i->condition(), visitExpression);
        block(i->thenBlock());
    } else if (s->isA("KoLoop")) {
        auto* loop = static_cast<KoLoop*>(s);
        if (s->isA("KoFor")) {
            statements(static_cast<KoFor*>(s)->init(), visitExpression, visitStatement);
            statements(static_cast<KoFor*>(s)->step(), visitExpression, visitStatement);
        }
        expressions(loop->condition(), visitExpression);
        block(loop->body());
    } else if (s->isA("KoSwitch")) {
        auto* sw = static_cast<KoSwitch*>(s);
        expressions(sw->selector(), visitExpression);
        if (sw->cases())
            for (KoCase* group : sw->cases()->caseGroups()) {
                if (group->labels())
                    for (KoSwitchLabel* label : group->labels()->labels())
                        expressions(label->expression(), visitExpression);
                block(group->body());
            }
    } else if (s->isA("KoReturn")) {
        expressions(static_cast<KoReturn*>(s)->expression(), visitExpression);
    }
}

KoCallVar* rootVariable(KoExpression* reference) {
    while (reference) {
        if (reference->isA("KoCallVar"))
            return static_cast<KoCallVar*>(reference);
        if (reference->isA("KoCallAddress"))
            reference = static_cast<KoCallAddress*>(reference)->baseExpression();
        else if (reference->isA("KoCallField"))
            reference = static_cast<KoCallField*>(reference)->structureExpression();
        else if (reference->isA("KoCast"))
            reference = static_cast<KoCast*>(reference)->operand();
        else
            return nullptr;
    }
    return nullptr;
}

KoDefVar* variableOf(KoCallVar* reference) {
    if (!reference || !reference->definition() || !reference->definition()->isA("KoDefVar"))
        return nullptr;
    return static_cast<KoDefVar*>(reference->definition());
}

} // namespace KoModelWalk
