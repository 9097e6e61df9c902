#include "expressions/FormBuilding.h"

#include "expressions/KoBinary.h"
#include "expressions/KoSP.h"
#include "expressions/KoUnary.h"

#include <vector>

namespace {

// Puts `replacement` in the place of `target` in its parent expression or, at the top, in its
// statement, and tells whether it was put in: the substitution attaches the replacement to the holder
// that took it.
bool replaceExpression(KoExpression* target, KoExpression* replacement) {
    KoExpression* parent = target->parent();
    KoInstruction* container = target->container();
    if (!parent && !container)
        return false;
    target->replaceWith(replacement);
    if (parent)
        return replacement->parent() == parent;
    return replacement->container() == container && replacement->parent() == nullptr;
}

// Undoes the parent changes of addTerm: the terms name their operator or negation node as parent again.
// A node whose operands the form took over still has its own parent, so it is walked further down.
void restoreParents(KoExpression* node, const KoSP* form) {
    auto restore = [node, form](KoExpression* operand) {
        if (!operand)
            return;
        if (operand->parent() == form)
            operand->setParent(node);
        else
            restoreParents(operand, form);
    };
    if (isKind<KoBinary>(node)) {
        restore(static_cast<KoBinary*>(node)->left());
        restore(static_cast<KoBinary*>(node)->right());
    } else if (isKind<KoUnary>(node)) {
        restore(static_cast<KoUnary*>(node)->operand());
    }
}

// The chain's operator and negation nodes: those whose operands went into the form, directly or through
// another of them.
void collectDissolved(KoExpression* node, const KoSP* form, std::vector<KoExpression*>& dissolved) {
    dissolved.push_back(node);
    auto collect = [form, &dissolved](KoExpression* operand) {
        if (operand && operand->parent() != form)
            collectDissolved(operand, form, dissolved);
    };
    if (isKind<KoBinary>(node)) {
        collect(static_cast<KoBinary*>(node)->left());
        collect(static_cast<KoBinary*>(node)->right());
    } else if (isKind<KoUnary>(node)) {
        collect(static_cast<KoUnary*>(node)->operand());
    }
}

} // namespace

bool installForm(KoBinary* chain, KoSP* form) {
    if (replaceExpression(chain, form)) {
        std::vector<KoExpression*> dissolved;
        collectDissolved(chain, form, dissolved);
        for (KoExpression* node : dissolved) {
            if (isKind<KoBinary>(node)) {
                static_cast<KoBinary*>(node)->setLeft(nullptr);
                static_cast<KoBinary*>(node)->setRight(nullptr);
            } else if (isKind<KoUnary>(node)) {
                static_cast<KoUnary*>(node)->setOperand(nullptr);
            }
        }
        for (KoExpression* node : dissolved)
            delete node;
        return true;
    }
    restoreParents(chain, form);
    form->setTerms(RWTPtrDlist<KoExpression>());
    delete form;
    return false;
}
