/*
 * Implements the conditional expression as a node owning up to three operands, any of which may be
 * null. Copying, deletion, container changes and the collection of references run through the
 * operands in the order condition, then, else. C text and label share one layout, so a change to
 * one usually needs the same change in the other.
 */
#include "expressions/KoQuestion.h"

#include "expressions/ExpressionText.h"
#include "expressions/KoCall.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoQuestion)

KoQuestion::KoQuestion(KoProgram& program, KoExpression* condition, KoExpression* thenExpression,
                       KoExpression* elseExpression)
    : KoExpression(program), condition_(condition), thenExpression_(thenExpression),
      elseExpression_(elseExpression) {
    for (KoExpression* operand : {condition_, thenExpression_, elseExpression_})
        if (operand)
            operand->setParent(this);
    instanceList().append(this);
}

// Each operand is cloned through its virtual clone(), so the copy shares no operand with the
// original and can be deleted independently.
KoQuestion::KoQuestion(const KoQuestion& other)
    : KoExpression(other), condition_(other.condition_ ? other.condition_->clone() : nullptr),
      thenExpression_(other.thenExpression_ ? other.thenExpression_->clone() : nullptr),
      elseExpression_(other.elseExpression_ ? other.elseExpression_->clone() : nullptr) {
    for (KoExpression* operand : {condition_, thenExpression_, elseExpression_})
        if (operand)
            operand->setParent(this);
    instanceList().append(this);
}

KoQuestion::~KoQuestion() {
    // In a program teardown the operands are left alone and the node stays on its list; at other
    // times deleting the node deletes its whole subtree.
    if (program().tearingDown())
        return;
    delete condition_;
    delete thenExpression_;
    delete elseExpression_;
    instanceList().remove(this);
}

// The outer parentheses keep the expression whole inside a larger one: c, a and b give (c ? a :
// b). A null operand leaves its place empty but the separators stay, so three nulls give "( ?  :
// )".
SourceText& KoQuestion::printSource(SourceText& os) {
    os << "(";
    if (condition_)
        condition_->printSource(os);
    os << " ? ";
    if (thenExpression_)
        thenExpression_->printSource(os);
    os << " : ";
    if (elseExpression_)
        elseExpression_->printSource(os);
    return os << ")";
}

RWCString& KoQuestion::appendLabel(RWCString& label) {
    return label.append("(")
        .append(labelText(condition_))
        .append(" ? ")
        .append(labelText(thenExpression_))
        .append(" : ")
        .append(labelText(elseExpression_))
        .append(")");
}

SourceText& KoQuestion::dump(SourceText& os) {
    os << className() << "(Question) ";
    return printSource(os) << "\n";
}

// Operands put in later by the plain setters get this container only when this runs again.
void KoQuestion::setContainer(KoInstruction* container) {
    KoExpression::setContainer(container);
    for (KoExpression* operand : {condition_, thenExpression_, elseExpression_})
        if (operand)
            operand->setContainer(container);
}

// The list borrows its pointers from the operands, and references are appended without a check for
// duplicates.
RWTPtrDlist<KoCall> KoQuestion::getCalls() {
    RWTPtrDlist<KoCall> calls;
    for (KoExpression* operand : {condition_, thenExpression_, elseExpression_})
        if (operand)
            for (KoCall* call : operand->getCalls())
                calls.append(call);
    return calls;
}

void KoQuestion::accept(KoVisitor& visitor) {
    visitor.visitKoQuestion(this);
}
