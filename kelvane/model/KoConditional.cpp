/*
 * Provides the base for statements governed by a condition: it owns the condition expression,
 * reports it through getExpressions() and deletes it at the end. printBranch() serves for printing
 * the branches.
 */
#include "model/KoConditional.h"

#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoIfElseIfElse.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoConditional)

KoConditional::KoConditional(KoProgram& program, KoExpression* condition, KoInstruction* container)
    : KoInstruction(program, container), condition_(condition) {
    instanceList().append(this);
    adoptExpressions();
}

// The condition is cloned because each conditional deletes its own, while the chain pointer is
// shared with the original.
KoConditional::KoConditional(const KoConditional& other)
    : KoInstruction(other), chain_(other.chain_),
      condition_(other.condition_ ? other.condition_->clone() : nullptr) {
    instanceList().append(this);
    adoptExpressions();
}

KoConditional::~KoConditional() {
    if (program().tearingDown())
        return;
    delete condition_;
    instanceList().remove(this);
}

// A missing condition gives an empty list, not a null entry; the condition stays owned by this
// statement.
RWTPtrDlist<KoExpression> KoConditional::getExpressions() {
    RWTPtrDlist<KoExpression> expressions;
    if (condition_)
        expressions.append(condition_);
    return expressions;
}

void KoConditional::accept(KoVisitor& visitor) {
    visitor.visitKoConditional(this);
}

SourceText& KoConditional::dump(SourceText& os) {
    return os << className() << "(Conditional)\n";
}

SourceText& printBranch(SourceText& os, KoBlock* branch) {
    if (branch)
        return branch->printSource(os);
    // A missing branch prints as empty braces, so the statement around it remains complete C.
    return os << "{\n}\n";
}
