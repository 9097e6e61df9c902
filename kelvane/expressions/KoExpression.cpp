/*
 * Registers every expression in the shared instance list for its lifetime and routes a replacement
 * to whichever node or statement holds the expression.
 */
#include "expressions/KoExpression.h"

#include "expressions/KoExprCopyVisitor.h"
#include "expressions/KoSubstVisitor.h"
#include "model/KoInstruction.h"
#include "model/KoVisitor.h"

#include <iostream>

KO_DEFINE_INSTANCE_LIST(KoExpression)

void copyExpressionList(const RWTPtrDlist<KoExpression>& source, RWTPtrDlist<KoExpression>& destination) {
    // The two lists must be different objects, since clearing the destination first would
    // otherwise empty the source.
    destination.clear();
    for (KoExpression* expression : source)
        destination.append(expression->clone());
}

KoExpression::KoExpression(KoProgram& program) : KoObject(program) {
    instanceList().append(this);
}

// The copy points at the original's parent without being its operand, so whoever places it
// elsewhere must set the links anew.
KoExpression::KoExpression(const KoExpression& other)
    : KoObject(other), container_(other.container_), parent_(other.parent_) {
    instanceList().append(this);
}

KoExpression::~KoExpression() {
    instanceList().remove(this);
}

SourceText& KoExpression::dump(SourceText& os) {
    os << className() << "(Expression) ";
    return printSource(os) << "\n";
}

int KoExpression::getLine() {
    return container_ ? container_->getLine() : 0;
}

void KoExpression::accept(KoVisitor& visitor) {
    visitor.visitKoExpression(this);
}

void KoExpression::replaceWith(KoExpression* replacement) {
    KoSubstVisitor substitution(replacement, this);
    // The parent comes first because an operand can have a container as well, though the statement
    // holds only the top expression.
    if (parent_) {
        parent_->accept(substitution);
    } else if (container_) {
        container_->accept(substitution);
    } else {
        SourceText text;
        printSource(text);
        std::cerr << "Warning: The expression: " << text.view() << "has no container" << std::endl;
    }
}

KoExpression* KoExpression::deepCopy() {
    return KoExprCopyVisitor::copy(this);
}
