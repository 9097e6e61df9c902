/*
 * Handles an if statement with both branches. Copying clones the two blocks and destruction
 * deletes them, so no block belongs to two statements. Printing and container changes run through
 * the condition first, then the then block, then the else block.
 */
#include "model/KoIfThenElse.h"

#include "model/KoBlock.h"
#include "expressions/KoExpression.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoIfThenElse)

KoIfThenElse::KoIfThenElse(KoProgram& program, int ifLine, int elseLine, KoExpression* condition,
                           KoBlock* thenBlock, KoBlock* elseBlock, KoInstruction* container)
    : KoConditional(program, condition, container), ifLine_(ifLine), elseLine_(elseLine),
      thenBlock_(thenBlock), elseBlock_(elseBlock) {
    instanceList().append(this);
}

KoIfThenElse::KoIfThenElse(const KoIfThenElse& other)
    : KoConditional(other), ifLine_(other.ifLine_), elseLine_(other.elseLine_),
      thenBlock_(other.thenBlock_ ? static_cast<KoBlock*>(other.thenBlock_->clone()) : nullptr),
      elseBlock_(other.elseBlock_ ? static_cast<KoBlock*>(other.elseBlock_->clone()) : nullptr) {
    instanceList().append(this);
}

KoIfThenElse::~KoIfThenElse() {
    // Teardown of the whole program skips the deletes and the list removal; otherwise both blocks
    // go before this statement leaves the list.
    if (program().tearingDown())
        return;
    delete thenBlock_;
    delete elseBlock_;
    instanceList().remove(this);
}

SourceText& KoIfThenElse::printSource(SourceText& os) {
    os << "if (";
    if (condition_)
        condition_->printSource(os);
    os << ")" << '\n';
    printBranch(os, thenBlock_);
    os << "else";
    printBranch(os, elseBlock_);
    return os;
}

// The blocks receive the outer container rather than this statement, so a walk up from either
// block reaches the enclosing statement and bypasses the if.
void KoIfThenElse::setContainer(KoInstruction* container) {
    KoConditional::setContainer(container);
    if (thenBlock_)
        thenBlock_->setContainer(container);
    if (elseBlock_)
        elseBlock_->setContainer(container);
}

void KoIfThenElse::accept(KoVisitor& visitor) {
    visitor.visitKoIfThenElse(this);
}

SourceText& KoIfThenElse::dump(SourceText& os) {
    return os << className() << "(if else)\n";
}
