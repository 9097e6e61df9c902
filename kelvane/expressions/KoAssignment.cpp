/*
 * Implements the assignment node, which owns both of its sides, and the side-effect test its
 * printing relies on. Printing first asks the parent's kind whether parentheses are needed, then
 * chooses between the plain and the compound form. That choice rests on the side-effect test and
 * on comparing the printed texts of two operands.
 */
#include "expressions/KoAssignment.h"

#include "expressions/ExpressionText.h"
#include "expressions/KoBinary.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCast.h"
#include "expressions/KoInitList.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoSP.h"
#include "expressions/KoUnary.h"
#include "model/KoLink.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoAssignment)

KoAssignment::KoAssignment(KoProgram& program, KoCall* left, KoExpression* right)
    : KoCall(program), right_(right), left_(left) {
    if (left_)
        left_->setParent(this);
    if (right_)
        right_->setParent(this);
    instanceList().append(this);
}

KoAssignment::KoAssignment(KoProgram& program, KoBlock*, KoCall* left, KoExpression* right)
    : KoAssignment(program, left, right) {}

KoAssignment::KoAssignment(const KoAssignment& other)
    : KoCall(other), right_(other.right_ ? other.right_->clone() : nullptr),
      left_(other.left_ ? static_cast<KoCall*>(other.left_->clone()) : nullptr) {
    // The cloned sides must name this copy as their parent, not the original assignment.
    if (left_)
        left_->setParent(this);
    if (right_)
        right_->setParent(this);
    instanceList().append(this);
}

KoAssignment::~KoAssignment() {
    // During program teardown the node touches neither its sides nor the list. Otherwise it
    // deletes both sides, so a side that is to live on must first be replaced through setLeft or
    // setRight.
    if (program().tearingDown())
        return;
    delete left_;
    delete right_;
    instanceList().remove(this);
}

// Walks down the tree by node kind and stops at the first effect found. A kind without a branch
// here counts as having none, so a new kind with operands needs its own branch.
bool hasSideEffects(KoExpression* e) {
    if (!e)
        return false;
    if (isKind<KoCallFx>(e) || isKind<KoAssignment>(e) || isKind<KoModifyingUnary>(e))
        return true;
    if (isKind<KoCallAddress>(e)) {
        auto* access = static_cast<KoCallAddress*>(e);
        return hasSideEffects(access->baseExpression()) || hasSideEffects(access->index());
    }
    if (isKind<KoCallField>(e))
        return hasSideEffects(static_cast<KoCallField*>(e)->structureExpression());
    if (isKind<KoCast>(e))
        return hasSideEffects(static_cast<KoCast*>(e)->operand());
    if (isKind<KoBinary>(e))
        return hasSideEffects(static_cast<KoBinary*>(e)->left()) ||
               hasSideEffects(static_cast<KoBinary*>(e)->right());
    if (isKind<KoUnary>(e))
        return hasSideEffects(static_cast<KoUnary*>(e)->operand());
    if (isKind<KoQuestion>(e)) {
        auto* question = static_cast<KoQuestion*>(e);
        return hasSideEffects(question->condition()) || hasSideEffects(question->thenExpression()) ||
               hasSideEffects(question->elseExpression());
    }
    if (isKind<KoInitList>(e)) {
        for (KoExpression* element : static_cast<KoInitList*>(e)->elements())
            if (hasSideEffects(element))
                return true;
        return false;
    }
    if (isKind<KoSP>(e)) {
        for (KoExpression* term : static_cast<KoSP*>(e)->terms())
            if (hasSideEffects(term))
                return true;
        return false;
    }
    return false;
}

namespace {

// The operators C writes as compound assignments.
bool isCompoundOperator(KoExpression* e) {
    // && and || are left out because C has no compound assignment for them.
    return isAnyKind<KoAdd, KoMinus, KoMult, KoDiv, KoModulo, KoLShift, KoRShift, KoAnd, KoXor, KoOr>(e);
}

// Parents in which an assignment must be parenthesised to keep its meaning.
bool needsParentheses(KoExpression* parent) {
    // Without parentheses, x + (a = b) would read as (x + a) = b.
    return isAnyKind<KoBinary, KoReference, KoQuestion, KoCast, KoCallAddress, KoSP>(parent);
}

} // namespace

// A clone of the left side prints like it; a left side with side effects would be evaluated twice in
// left = left op right, and its compound form is then the only sound text (for a plain source written
// that way the behaviour was undefined anyway).
bool KoAssignment::printsAsCompound() {
    if (!left_ || !right_ || !isCompoundOperator(right_) || !hasSideEffects(left_))
        return false;
    KoExpression* operand = static_cast<KoBinary*>(right_)->left();
    // The operator's left operand must print exactly like the target: a[i++] = a[i++] + 1
    // qualifies, while a[i++] = 1 + a[i++] does not and is written in full.
    return operand && static_cast<KoBinary*>(right_)->right() && cText(operand) == cText(left_);
}

SourceText& KoAssignment::printSource(SourceText& os) {
    const bool parenthesised = needsParentheses(parent_);
    if (parenthesised)
        os << "(";
    if (left_)
        left_->printSource(os);
    if (printsAsCompound()) {
        auto* operation = static_cast<KoBinary*>(right_);
        os << " " << operation->symbol() << "= ";
        // Only the operator's right operand is printed; printing the whole operator would repeat
        // the left side. The check in printsAsCompound guarantees that this operand exists.
        operation->right()->printSource(os);
    } else {
        os << " = ";
        if (right_)
            right_->printSource(os);
    }
    if (parenthesised)
        os << ")";
    return os;
}

// A label spells the assignment out even where the source text is compound, and a missing side
// adds no text.
RWCString& KoAssignment::appendLabel(RWCString& label) {
    return label.append(labelText(left_)).append(" = ").append(labelText(right_));
}

SourceText& KoAssignment::dump(SourceText& os) {
    os << className() << "(Assignment) ";
    return printSource(os) << "\n";
}

// Both sides have to follow when the assignment gets a new instruction, or they would go on naming
// the old one.
void KoAssignment::setContainer(KoInstruction* container) {
    KoCall::setContainer(container);
    if (left_)
        left_->setContainer(container);
    if (right_)
        right_->setContainer(container);
}

void KoAssignment::accept(KoVisitor& visitor) {
    visitor.visitKoAssignment(this);
}

RWTPtrDlist<KoExpression> KoAssignment::getOperands() {
    RWTPtrDlist<KoExpression> operands;
    // Neither side is checked for null before it is appended.
    operands.append(right_);
    operands.append(left_);
    return operands;
}
