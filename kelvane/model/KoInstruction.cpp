/*
 * Keeps a statement tied to its surroundings: its container, its expressions and the list of live
 * instances. Derived statements supply their expressions through getExpressions, which
 * setContainer uses to hand each one its container.
 */
#include "model/KoInstruction.h"

#include "model/KoBlock.h"
#include "expressions/KoExpression.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoInstruction)

KoInstruction::KoInstruction(KoProgram& program, KoInstruction* container)
    : KoObject(program), container_(container) {
    instanceList().append(this);
}

// The copy names the same container but is not entered in that block's statement list.
KoInstruction::KoInstruction(const KoInstruction& other)
    : KoObject(other), container_(other.container_), line_(other.line_) {
    instanceList().append(this);
}

KoInstruction::~KoInstruction() {
    if (program().tearingDown())
        return;
    // Only a block container has a list to leave; its kind is read here, so it must still be
    // alive.
    if (container_ && isKind<KoBlock>(container_))
        static_cast<KoBlock*>(container_)->instructions().remove(this);
    instanceList().remove(this);
}

SourceText& KoInstruction::dump(SourceText& os) {
    return os << className() << "(Instruction)\n";
}

KoInstruction* KoInstruction::clone() const {
    return new KoInstruction(*this);
}

void KoInstruction::setContainer(KoInstruction* container) {
    // Setting the same container again reports no scope change, yet still adopts the expressions.
    if (container != container_)
        program().scopesChanged();
    container_ = container;
    adoptExpressions();
}

RWTPtrDlist<KoExpression> KoInstruction::getExpressions() {
    return RWTPtrDlist<KoExpression>();
}

void KoInstruction::accept(KoVisitor& visitor) {
    visitor.visitKoInstruction(this);
}

void KoInstruction::adoptExpressions() {
    for (KoExpression* expression : getExpressions())
        expression->setContainer(this);
}
