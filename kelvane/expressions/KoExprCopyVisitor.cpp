#include "expressions/KoExprCopyVisitor.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallFx.h"
#include "expressions/KoCast.h"
#include "expressions/KoModifyingUnary.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoSP.h"
#include "expressions/KoSizeOf.h"
#include "expressions/KoUnary.h"

KoExpression* KoExprCopyVisitor::copy(KoExpression* expression) {
    KoExprCopyVisitor visitor;
    return visitor.copyOf(expression);
}

// The result is cleared first, so that a kind the visitor does not copy gives null rather than the copy
// of an earlier operand.
KoExpression* KoExprCopyVisitor::copyOf(KoExpression* expression) {
    result_ = nullptr;
    if (expression)
        expression->accept(*this);
    return result_;
}

namespace {

// Puts `copy` in place of an operand that a clone brought along, making the clone its parent.
template <class Node, class Operand>
void replaceOperand(Node* clone, Operand* (Node::*get)() const, void (Node::*set)(Operand*), Operand* copy) {
    delete (clone->*get)();
    (clone->*set)(copy);
    if (copy)
        copy->setParent(clone);
}

} // namespace

void KoExprCopyVisitor::visitKoExpression(KoExpression* node) {
    result_ = node->clone();
}

// A form's clone carries clones of its terms; a deep copy of them is not needed, since forms exist only
// after every pass has run.
void KoExprCopyVisitor::visitKoSP(KoSP* node) {
    result_ = node->clone();
}

void KoExprCopyVisitor::visitKoSizeOf(KoSizeOf* node) {
    KoExpression* operand = copyOf(node->operand());
    auto* clone = static_cast<KoSizeOf*>(node->clone());
    if (node->operand())
        replaceOperand<KoSizeOf, KoExpression>(clone, &KoSizeOf::operand, &KoSizeOf::setOperand, operand);
    result_ = clone;
}

void KoExprCopyVisitor::visitKoCast(KoCast* node) {
    KoExpression* operand = copyOf(node->operand());
    auto* clone = static_cast<KoCast*>(node->clone());
    replaceOperand<KoCast, KoExpression>(clone, &KoCast::operand, &KoCast::setOperand, operand);
    result_ = clone;
}

void KoExprCopyVisitor::visitKoCallFx(KoCallFx* node) {
    RWTPtrDlist<KoExpression> arguments;
    for (KoExpression* argument : node->arguments())
        if (KoExpression* copied = copyOf(argument))
            arguments.append(copied);
    auto* clone = static_cast<KoCallFx*>(node->clone());
    clone->arguments().clearAndDestroy();
    clone->setArguments(arguments);
    for (KoExpression* argument : arguments)
        argument->setParent(clone);
    result_ = clone;
}

// Built directly from the copies: an access of a reference base is what makeElementAccess would make of
// base + index, and a pointer expression kept whole as the base stays so.
void KoExprCopyVisitor::visitKoCallAddress(KoCallAddress* node) {
    KoExpression* base = copyOf(node->baseExpression());
    KoExpression* index = copyOf(node->index());
    result_ = new KoCallAddress(node->program(), base, index);
}

void KoExprCopyVisitor::visitKoModifyingUnary(KoModifyingUnary* node) {
    copyOf(node->operand());
}

void KoExprCopyVisitor::visitKoQuestion(KoQuestion* node) {
    KoExpression* condition = copyOf(node->condition());
    KoExpression* thenExpression = copyOf(node->thenExpression());
    KoExpression* elseExpression = copyOf(node->elseExpression());
    auto* clone = static_cast<KoQuestion*>(node->clone());
    replaceOperand<KoQuestion, KoExpression>(clone, &KoQuestion::condition, &KoQuestion::setCondition,
                                             condition);
    replaceOperand<KoQuestion, KoExpression>(clone, &KoQuestion::thenExpression,
                                             &KoQuestion::setThenExpression, thenExpression);
    replaceOperand<KoQuestion, KoExpression>(clone, &KoQuestion::elseExpression,
                                             &KoQuestion::setElseExpression, elseExpression);
    result_ = clone;
}

void KoExprCopyVisitor::visitKoAssignment(KoAssignment* node) {
    copyOf(node->left());
}

void KoExprCopyVisitor::visitKoBinary(KoBinary* node) {
    KoExpression* left = copyOf(node->left());
    KoExpression* right = copyOf(node->right());
    auto* clone = static_cast<KoBinary*>(node->clone());
    replaceOperand<KoBinary, KoExpression>(clone, &KoBinary::left, &KoBinary::setLeft, left);
    replaceOperand<KoBinary, KoExpression>(clone, &KoBinary::right, &KoBinary::setRight, right);
    result_ = clone;
}

void KoExprCopyVisitor::visitKoUnary(KoUnary* node) {
    KoExpression* operand = copyOf(node->operand());
    auto* clone = static_cast<KoUnary*>(node->clone());
    replaceOperand<KoUnary, KoExpression>(clone, &KoUnary::operand, &KoUnary::setOperand, operand);
    result_ = clone;
}
