/*
 * Implements the continue statement as a node that knows its enclosing block directly and leaves
 * the block's statement list when it is destroyed.
 */
#include "model/KoContinue.h"

#include "model/KoBlock.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoContinue)

KoContinue::KoContinue(KoProgram& program, KoBlock* block) : KoInstruction(program, nullptr), block_(block) {
    instanceList().append(this);
}

KoContinue::KoContinue(const KoContinue& other)
    : KoInstruction(other.program(), nullptr), block_(other.block_) {
    line_ = other.line_;
    instanceList().append(this);
}

KoContinue::~KoContinue() {
    if (program().tearingDown())
        return;
    // The block lists the statement without being told of its deletion, so the entry has to go
    // here or it would dangle.
    if (block_)
        block_->instructions().remove(this);
    instanceList().remove(this);
}

void KoContinue::setContainer(KoInstruction* container) {
    block_ = container && isKind<KoBlock>(container) ? static_cast<KoBlock*>(container) : nullptr;
    adoptExpressions();
}

void KoContinue::accept(KoVisitor& visitor) {
    visitor.visitKoContinue(this);
}

SourceText& KoContinue::dump(SourceText& os) {
    return os << className() << "(continue)\n";
}
