/*
 * Swaps one expression for another in the one node or statement visited, without descending into
 * operands. Slots are compared with target() by pointer, so an equal-looking expression elsewhere
 * stays, and a visit without a match changes nothing. On a match the slot is written first and the
 * replacement linked afterwards. Most kind-specific visits forward to a few shared ones.
 * replaceExpression starts from the target and judges by the replacement's links whether the swap
 * took place.
 */
#include "KoExprSubstVisitor.h"

#include "KoAdd.h"
#include "KoAnd.h"
#include "KoAndAnd.h"
#include "KoAssignment.h"
#include "KoCallAddress.h"
#include "KoCallField.h"
#include "KoCallFx.h"
#include "KoCast.h"
#include "KoDefVar.h"
#include "KoDoWhile.h"
#include "KoFor.h"
#include "KoIfThen.h"
#include "KoIfThenElse.h"
#include "KoSwitch.h"
#include "KoWhile.h"
#include "KoComplement.h"
#include "KoDiv.h"
#include "KoEqual.h"
#include "KoForeMinusMinus.h"
#include "KoForePlusPlus.h"
#include "KoGreater.h"
#include "KoGreaterEq.h"
#include "KoInitList.h"
#include "KoLShift.h"
#include "KoLower.h"
#include "KoLowerEq.h"
#include "KoMinus.h"
#include "KoModulo.h"
#include "KoMult.h"
#include "KoNot.h"
#include "KoNotEqual.h"
#include "KoOr.h"
#include "KoOrOr.h"
#include "KoPostMinusMinus.h"
#include "KoPostPlusPlus.h"
#include "KoProduct.h"
#include "KoQuestion.h"
#include "KoRShift.h"
#include "KoSizeOf.h"
#include "KoSum.h"
#include "KoUminus.h"
#include "KoXor.h"

KoExprSubstVisitor::KoExprSubstVisitor(KoExpression* replacement, KoExpression* target)
    : KoSubstVisitor(replacement, target)
{
}

void KoExprSubstVisitor::attach(KoExpression* node)
{
    // setContainer is virtual, so a composite replacement passes the statement on to its own
    // operands. Call this only after a match, since it relinks the replacement unconditionally.
    replacement()->setContainer(node->container());
    replacement()->setParent(node);
}

void KoExprSubstVisitor::visitKoUnary(KoUnary* node)
{
    if (node->operand() != target())
        return;
    node->setOperand(replacement());
    attach(node);
}

void KoExprSubstVisitor::visitKoNot(KoNot* node) { visitKoUnary(node); }
void KoExprSubstVisitor::visitKoComplement(KoComplement* node) { visitKoUnary(node); }
void KoExprSubstVisitor::visitKoUminus(KoUminus* node) { visitKoUnary(node); }

void KoExprSubstVisitor::visitKoBinary(KoBinary* node)
{
    // The right operand is looked at only when the left is not the target, so at most one side
    // changes.
    if (node->left() == target())
        node->setLeft(replacement());
    else if (node->right() == target())
        node->setRight(replacement());
    else
        return;
    attach(node);
}

void KoExprSubstVisitor::visitKoNotEqual(KoNotEqual* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoEqual(KoEqual* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoGreaterEq(KoGreaterEq* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoLowerEq(KoLowerEq* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoGreater(KoGreater* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoLower(KoLower* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoModulo(KoModulo* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoMinus(KoMinus* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoAdd(KoAdd* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoLShift(KoLShift* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoRShift(KoRShift* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoOrOr(KoOrOr* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoAndAnd(KoAndAnd* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoXor(KoXor* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoOr(KoOr* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoAnd(KoAnd* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoDiv(KoDiv* node) { visitKoBinary(node); }
void KoExprSubstVisitor::visitKoMult(KoMult* node) { visitKoBinary(node); }

void KoExprSubstVisitor::visitKoQuestion(KoQuestion* node)
{
    // The slots are tried in order and the first match ends the search: for c ? x : y with y as
    // the target, two tests fail and only the else part is set.
    if (node->condition() == target())
        node->setCondition(replacement());
    else if (node->thenExpression() == target())
        node->setThenExpression(replacement());
    else if (node->elseExpression() == target())
        node->setElseExpression(replacement());
    else
        return;
    attach(node);
}

// Only a reference can stand where the node expects one.
void KoExprSubstVisitor::visitKoAssignment(KoAssignment* node)
{
    // The class test has to come before the cast, because setLeft is given a KoCall. Any other
    // replacement leaves the left side and the replacement's links as they were.
    if (node->left() == target() && replacement()->isA("KoCall")) {
        node->setLeft(static_cast<KoCall*>(replacement()));
        attach(node);
    }
    if (node->right() == target()) {
        node->setRight(replacement());
        attach(node);
    }
}

void KoExprSubstVisitor::visitKoModifyingUnary(KoModifyingUnary* node)
{
    // The operand slot is given a KoCall too, so a replacement of another class is turned down and
    // the node keeps its operand.
    if (node->operand() != target() || !replacement()->isA("KoCall"))
        return;
    node->setOperand(static_cast<KoCall*>(replacement()));
    attach(node);
}

void KoExprSubstVisitor::visitKoPostMinusMinus(KoPostMinusMinus* node) { visitKoModifyingUnary(node); }
void KoExprSubstVisitor::visitKoPostPlusPlus(KoPostPlusPlus* node) { visitKoModifyingUnary(node); }
void KoExprSubstVisitor::visitKoForeMinusMinus(KoForeMinusMinus* node) { visitKoModifyingUnary(node); }
void KoExprSubstVisitor::visitKoForePlusPlus(KoForePlusPlus* node) { visitKoModifyingUnary(node); }

void KoExprSubstVisitor::visitKoCast(KoCast* node)
{
    if (node->operand() != target())
        return;
    node->setOperand(replacement());
    attach(node);
}

void KoExprSubstVisitor::visitKoSizeOf(KoSizeOf* node)
{
    if (node->operand() != target())
        return;
    node->setOperand(replacement());
    attach(node);
}

// The base of an access may be any pointer expression.
void KoExprSubstVisitor::visitKoCallAddress(KoCallAddress* node)
{
    // Index and base are tested separately; for base p and index i with i as the target, only the
    // index is set.
    if (node->index() == target()) {
        node->setIndex(replacement());
        attach(node);
    }
    if (node->baseExpression() == target()) {
        node->setBase(replacement());
        attach(node);
    }
}

void KoExprSubstVisitor::visitKoCall(KoCall* node)
{
    // Of the nodes arriving here only a KoCallField is searched; for the others the visit does
    // nothing.
    if (node->isA("KoCallField"))
        visitKoCallField(static_cast<KoCallField*>(node));
}

void KoExprSubstVisitor::visitKoCallField(KoCallField* node)
{
    if (node->structureExpression() != target())
        return;
    node->setStructure(replacement());
    attach(node);
}

void KoExprSubstVisitor::visitKoCallFx(KoCallFx* node)
{
    // The list is rebuilt with the replacement in the target's position: f(a, b, c) with b as the
    // target gets a, r, c. The flag limits the swap to the first match and tells whether there is
    // a new list to store. The called expression is not compared.
    RWTPtrDlist<KoExpression> arguments;
    bool replaced = false;
    for (KoExpression* argument : node->arguments()) {
        if (!replaced && argument == target()) {
            arguments.append(replacement());
            replaced = true;
        } else {
            arguments.append(argument);
        }
    }
    if (!replaced)
        return;
    node->setArguments(arguments);
    // The statement comes from the target here, not from the node, so the target must still exist
    // and have its container after the list is stored.
    replacement()->setContainer(target()->container());
    replacement()->setParent(node);
}

void KoExprSubstVisitor::visitKoSP(KoSP* node)
{
    // The terms are rebuilt like call arguments, keeping length and order: with terms a, b, c and
    // target c, the replacement comes third.
    RWTPtrDlist<KoExpression> terms;
    bool replaced = false;
    for (KoExpression* term : node->terms()) {
        if (!replaced && term == target()) {
            terms.append(replacement());
            replaced = true;
        } else {
            terms.append(term);
        }
    }
    if (!replaced)
        return;
    node->setTerms(terms);
    replacement()->setContainer(target()->container());
    replacement()->setParent(node);
}

void KoExprSubstVisitor::visitKoSum(KoSum* node) { visitKoSP(node); }
void KoExprSubstVisitor::visitKoProduct(KoProduct* node) { visitKoSP(node); }

void KoExprSubstVisitor::visitKoExpression(KoExpression* node)
{
    // KoInitList does not override accept, so its dispatch ends in this general visit and the
    // class has to be tested before the cast.
    if (node->isA("KoInitList"))
        visitKoInitList(static_cast<KoInitList*>(node));
}

void KoExprSubstVisitor::visitKoInitList(KoInitList* node)
{
    // The element is a reference to the pointer inside the list, so the assignment changes the
    // list itself; a copied pointer would change only the loop variable.
    for (KoExpression*& element : node->elementList().std())
        if (element == target()) {
            element = replacement();
            replacement()->setContainer(target()->container());
            replacement()->setParent(node);
            return;
        }
}

void KoExprSubstVisitor::visitKoConditional(KoConditional* node)
{
    if (node->condition() != target())
        return;
    node->setCondition(replacement());
    // A condition is the top of its expression, so the statement itself becomes the container. The
    // parent link is not touched, so the replacement has to come in without one.
    replacement()->setContainer(node);
}

void KoExprSubstVisitor::visitKoIfThen(KoIfThen* node) { visitKoConditional(node); }
void KoExprSubstVisitor::visitKoIfThenElse(KoIfThenElse* node) { visitKoConditional(node); }

// The init and step parts of a for loop are statements of their own.
void KoExprSubstVisitor::visitKoLoop(KoLoop* node)
{
    // Only the condition is compared, and a match is linked to the loop statement as an if
    // condition is to its own.
    if (node->condition() != target())
        return;
    node->setCondition(replacement());
    replacement()->setContainer(node);
}

void KoExprSubstVisitor::visitKoWhile(KoWhile* node) { visitKoLoop(node); }
void KoExprSubstVisitor::visitKoDoWhile(KoDoWhile* node) { visitKoLoop(node); }
void KoExprSubstVisitor::visitKoFor(KoFor* node) { visitKoLoop(node); }

void KoExprSubstVisitor::visitKoSwitch(KoSwitch* node)
{
    if (node->expression() != target())
        return;
    node->setExpression(replacement());
    replacement()->setContainer(node);
}

void KoExprSubstVisitor::visitKoDefVar(KoDefVar* node)
{
    if (node->initializer() != target())
        return;
    node->setInitializer(replacement());
    replacement()->setContainer(node);
}

bool replaceExpression(KoExpression* target, KoExpression* replacement)
{
    // A target with neither parent nor container has no holder to search, and replaceWith would
    // only print a warning for it.
    if (!target || !replacement || (!target->parent() && !target->container()))
        return false;
    KoExpression* parent = target->parent();
    KoInstruction* container = target->container();
    // replaceWith returns nothing, so the result is read from the replacement's links, compared
    // with the holder noted beforehand.
    target->replaceWith(replacement);
    // The substitution attaches the replacement to the holder it put it into.
    if (parent)
        return replacement->parent() == parent;
    // At the top of a statement a parent left over from an earlier place makes the result false,
    // even if the container matches.
    return replacement->container() == container && replacement->parent() == nullptr;
}
