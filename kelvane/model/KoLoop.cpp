/*
 * Makes, copies and frees a loop together with the condition and body it owns. Both constructors
 * finish by listing the loop with its program and adopting its expressions, so a copy is
 * registered just as a new loop is. Condition and body may each be null, and the methods that use
 * them test for it.
 */
#include "model/KoLoop.h"

#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoLoop)

KoLoop::KoLoop(KoProgram& program, KoExpression* condition, KoBlock* body, KoInstruction* container)
    : KoInstruction(program, container), condition_(condition), body_(body) {
    instanceList().append(this);
    adoptExpressions();
}

KoLoop::KoLoop(const KoLoop& other)
    : KoInstruction(other), condition_(other.condition_ ? other.condition_->clone() : nullptr),
      body_(other.body_ ? static_cast<KoBlock*>(other.body_->clone()) : nullptr) {
    instanceList().append(this);
    adoptExpressions();
}

KoLoop::~KoLoop() {
    // The program deletes every node it lists while tearing down, so deleting the condition and
    // body here would free them twice.
    if (program().tearingDown())
        return;
    delete condition_;
    delete body_;
    instanceList().remove(this);
}

void KoLoop::setContainer(KoInstruction* container) {
    KoInstruction::setContainer(container);
    if (body_)
        body_->setContainer(container);
}

RWTPtrDlist<KoExpression> KoLoop::getExpressions() {
    RWTPtrDlist<KoExpression> expressions;
    if (condition_)
        expressions.append(condition_);
    return expressions;
}

void KoLoop::accept(KoVisitor& visitor) {
    visitor.visitKoLoop(this);
}

SourceText& KoLoop::dump(SourceText& os) {
    return os << className() << "(Loop)\n";
}

SourceText& KoLoop::printBody(SourceText& os) {
    if (body_)
        return body_->printSource(os);
    return os << "{\n}\n";
}
