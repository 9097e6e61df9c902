/*
 * Carries an if without else: the then block is owned, copied and freed here, while the condition
 * goes to the conditional base.
 */
#include "model/KoIfThen.h"

#include "model/KoBlock.h"
#include "expressions/KoExpression.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoIfThen)

KoIfThen::KoIfThen(KoProgram& program, int line, KoExpression* condition, KoBlock* thenBlock,
                   KoInstruction* container)
    : KoConditional(program, condition, container), thenBlock_(thenBlock) {
    instanceList().append(this);
    line_ = line;
}

// Each statement deletes its own block, so the copy needs a clone; sharing one would free it
// twice. A null block stays null.
KoIfThen::KoIfThen(const KoIfThen& other)
    : KoConditional(other),
      thenBlock_(other.thenBlock_ ? static_cast<KoBlock*>(other.thenBlock_->clone()) : nullptr) {
    instanceList().append(this);
}

KoIfThen::~KoIfThen() {
    // While the program is torn down, the block and the instance list are left untouched.
    if (program().tearingDown())
        return;
    delete thenBlock_;
    instanceList().remove(this);
}

SourceText& KoIfThen::printSource(SourceText& os) {
    // A null condition prints as "if ()".
    os << "if (";
    if (condition_)
        condition_->printSource(os);
    os << ")" << '\n';
    printBranch(os, thenBlock_);
    return os;
}

void KoIfThen::setContainer(KoInstruction* container) {
    KoConditional::setContainer(container);
    if (thenBlock_)
        thenBlock_->setContainer(container);
}

void KoIfThen::accept(KoVisitor& visitor) {
    visitor.visitKoIfThen(this);
}

SourceText& KoIfThen::dump(SourceText& os) {
    return os << className() << "(if)\n";
}
