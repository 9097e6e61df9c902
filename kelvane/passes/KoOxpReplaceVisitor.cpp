/*
 * Swaps the folded node for a constant when its holder accepts the visitor: the visit method for
 * the holder's kind compares the holder's slots with the folded node by pointer. On a match,
 * takeOver builds the constant, deletes the node and reports the change, and its caller then fills
 * the slot and sets the constant's parent and container. Without a match nothing is touched and
 * the pass's modified flag stays as it was. The methods share expression_, which turns null at the
 * first replacement, so one visitor replaces at most one node.
 */
#include "passes/KoOxpReplaceVisitor.h"

#include "expressions/KoAdd.h"
#include "expressions/KoAnd.h"
#include "expressions/KoAndAnd.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoBinary.h"
#include "expressions/KoComplement.h"
#include "expressions/KoCste.h"
#include "expressions/KoDiv.h"
#include "expressions/KoEqual.h"
#include "expressions/KoGreater.h"
#include "expressions/KoGreaterEq.h"
#include "expressions/KoLShift.h"
#include "expressions/KoLower.h"
#include "expressions/KoLowerEq.h"
#include "expressions/KoMinus.h"
#include "expressions/KoModulo.h"
#include "expressions/KoMult.h"
#include "expressions/KoNot.h"
#include "expressions/KoNotEqual.h"
#include "expressions/KoOr.h"
#include "expressions/KoOrOr.h"
#include "expressions/KoRShift.h"
#include "expressions/KoUnary.h"
#include "expressions/KoXor.h"
#include "model/KoDef.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "passes/KoProfiler.h"

#include <iostream>

// Changes nothing yet. The pass, the trace stream and the removed set are kept by reference or
// pointer, so they must outlive the visitor.
KoOxpReplaceVisitor::KoOxpReplaceVisitor(KoProfiler& pass, std::ostream& trace,
                                         std::unordered_set<const KoExpression*>* removed,
                                         KoExpression* expression, IntegerConstant value)
    : pass_(pass), trace_(trace), removed_(removed), expression_(expression), value_(value) {}

// The order matters: the constant needs the program of the old node, and removeExpression reads
// its operands, so both come before the delete. On return the holder's slot still has the old
// address, so the caller must overwrite it at once.
KoExpression* KoOxpReplaceVisitor::takeOver() {
    KoExpression* constant = value_.makeNode(expression_->program());
    removeExpression(expression_);
    delete expression_;
    expression_ = nullptr;
    pass_.setModified(1);
    return constant;
}

void KoOxpReplaceVisitor::visitKoIfThen(KoIfThen* node) {
    trace_ << " KoOxpReplaceVisitor pass KoIfThen & piVisited \n";
    if (!expression_ || node->condition() != expression_)
        return;
    // The slot test has to come first, because takeOver deletes the node whether or not the caller
    // has a place for the constant.
    KoExpression* constant = takeOver();
    node->setCondition(constant);
    // A condition hangs directly on its statement. KoOxpProfiler::run looks for a holder through
    // parent() first and through container() when that is null, so the links must say the same
    // here.
    constant->setParent(nullptr);
    constant->setContainer(node);
}

void KoOxpReplaceVisitor::visitKoIfThenElse(KoIfThenElse* node) {
    trace_ << " KoOxpReplaceVisitor pass KoIfThenElse & piVisited \n";
    if (!expression_ || node->condition() != expression_)
        return;
    KoExpression* constant = takeOver();
    node->setCondition(constant);
    constant->setParent(nullptr);
    constant->setContainer(node);
}

// A definition's initialiser is the right side of its initialisation; it is left as written.
void KoOxpReplaceVisitor::visitKoAssignment(KoAssignment* node) {
    trace_ << " KoOxpReplaceVisitor pass KoAssignment & piVisited \n";
    if (!expression_ || node->right() != expression_)
        return;
    // Leaving before takeOver keeps the initialiser's node alive and reports no change.
    if (node->container() && isKind<KoDef>(node->container()))
        return;
    KoExpression* constant = takeOver();
    node->setRight(constant);
    constant->setParent(node);
    constant->setContainer(node->container());
}

void KoOxpReplaceVisitor::replaceBinary(KoBinary* holder) {
    trace_ << " KoOxpReplaceVisitor pass KoBinary & piBinExp \n";
    if (!expression_)
        return;
    // The side is settled before takeOver, which sets expression_ to null and would make a later
    // comparison fail. In (2 + 3) * x the sum is the left operand, so the result is 5 * x.
    const bool isLeft = holder->left() == expression_;
    if (!isLeft && holder->right() != expression_)
        return;
    KoExpression* constant = takeOver();
    if (isLeft)
        holder->setLeft(constant);
    else
        holder->setRight(constant);
    constant->setParent(holder);
    // The constant belongs to the same statement as the operator that now holds it.
    constant->setContainer(holder->container());
}

void KoOxpReplaceVisitor::replaceUnary(KoUnary* holder) {
    trace_ << " KoOxpReplaceVisitor pass KoUnary & piUnaryExp \n";
    // With !(2 < 3) the comparison folds to 1 and the holder becomes !1, which KoOxpProfiler::run
    // then tries to fold in its turn.
    if (!expression_ || holder->operand() != expression_)
        return;
    KoExpression* constant = takeOver();
    holder->setOperand(constant);
    constant->setParent(holder);
    constant->setContainer(holder->container());
}

// Recurses through operators and records the leaves. For 2 + 3 it inserts the nodes 2 and 3; the
// sum itself was inserted by KoOxpProfiler::run before the visit. The set is compared by address,
// so entries for deleted nodes must not be dereferenced.
void KoOxpReplaceVisitor::removeExpression(KoExpression* node) {
    trace_ << " KoOxpReplaceVisitor pass KoExpression * piExp \n";
    if (!node)
        return;
    if (isKind<KoBinary>(node)) {
        removeExpression(static_cast<KoBinary*>(node)->left());
        removeExpression(static_cast<KoBinary*>(node)->right());
    } else if (isKind<KoUnary>(node)) {
        removeExpression(static_cast<KoUnary*>(node)->operand());
    } else {
        removed_->insert(node);
    }
}

// This and the following operator visits forward to one shared helper, since replacing an operand
// does not depend on what the operator computes.
void KoOxpReplaceVisitor::visitKoMult(KoMult* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoDiv(KoDiv* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoModulo(KoModulo* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoAdd(KoAdd* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoMinus(KoMinus* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoLShift(KoLShift* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoRShift(KoRShift* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoLower(KoLower* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoGreater(KoGreater* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoLowerEq(KoLowerEq* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoGreaterEq(KoGreaterEq* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoEqual(KoEqual* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoNotEqual(KoNotEqual* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoAnd(KoAnd* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoXor(KoXor* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoOr(KoOr* node) {
    replaceBinary(node);
}

// In (1 < 2) && x only the left operand is replaced, giving 1 && x; the && node itself stays.
void KoOxpReplaceVisitor::visitKoAndAnd(KoAndAnd* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoOrOr(KoOrOr* node) {
    replaceBinary(node);
}

void KoOxpReplaceVisitor::visitKoNot(KoNot* node) {
    replaceUnary(node);
}

void KoOxpReplaceVisitor::visitKoComplement(KoComplement* node) {
    replaceUnary(node);
}
