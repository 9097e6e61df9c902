/*
 * Prints, copies and deletes a for loop, adding the init and step statements to the condition and
 * body that the base class keeps. Either statement may be null, so each use tests it first.
 */
#include "model/KoFor.h"

#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoVisitor.h"

#include <algorithm>

KO_DEFINE_INSTANCE_LIST(KoFor)

KoFor::KoFor(KoProgram& program, int line, KoInstruction* init, KoExpression* condition, KoInstruction* step,
             KoBlock* body, KoInstruction* container)
    : KoLoop(program, condition, body, container), init_(init), step_(step) {
    instanceList().append(this);
    // Set in the body because line_ is inherited, and a constructor's initialiser list cannot name
    // a base class member.
    line_ = line;
}

KoFor::KoFor(const KoFor& other)
    : KoLoop(other), init_(other.init_ ? other.init_->clone() : nullptr),
      step_(other.step_ ? other.step_->clone() : nullptr) {
    instanceList().append(this);
}

KoFor::~KoFor() {
    // During program teardown the parts are not deleted here.
    if (program().tearingDown())
        return;
    delete init_;
    delete step_;
    instanceList().remove(this);
}

SourceText& KoFor::printSource(SourceText& os) {
    os << "for(";
    // Both semicolons are written whatever is absent: with only the condition 1 the header reads
    // "for(; 1; )".
    if (init_)
        init_->printSource(os);
    os << "; ";
    if (condition_)
        condition_->printSource(os);
    os << "; ";
    if (step_)
        step_->printSource(os);
    os << ")" << '\n';
    return printBody(os);
}

void KoFor::setContainer(KoInstruction* container) {
    KoLoop::setContainer(container);
    // Init and step get the loop's container, not the loop itself.
    if (init_)
        init_->setContainer(container);
    if (step_)
        step_->setContainer(container);
}

void KoFor::accept(KoVisitor& visitor) {
    visitor.visitKoFor(this);
}

SourceText& KoFor::dump(SourceText& os) {
    return os << className() << "(for)\n";
}
