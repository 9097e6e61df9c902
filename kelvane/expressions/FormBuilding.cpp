#include "FormBuilding.h"

#include "KoBinary.h"
#include "KoExprSubstVisitor.h"
#include "KoSP.h"
#include "KoUnary.h"

namespace {

// Undoes the parent changes of addTerm: the terms name their operator or negation node as parent again.
// A node whose operands the form took over still has its own parent, so it is walked further down.
void restoreParents(KoExpression* node, const KoSP* form)
{
    auto restore = [node, form](KoExpression* operand) {
        if (!operand)
            return;
        if (operand->parent() == form)
            operand->setParent(node);
        else
            restoreParents(operand, form);
    };
    if (node->isA("KoBinary")) {
        restore(static_cast<KoBinary*>(node)->left());
        restore(static_cast<KoBinary*>(node)->right());
    } else if (node->isA("KoUnary")) {
        restore(static_cast<KoUnary*>(node)->operand());
    }
}

} // namespace

bool installForm(KoBinary* chain, KoSP* form)
{
    if (replaceExpression(chain, form))
        return true;
    restoreParents(chain, form);
    form->setTerms(RWTPtrDlist<KoExpression>());
    delete form;
    return false;
}
