/*
 * Represents a break statement that knows the block listing it through its own pointer, which
 * setContainer() renews and the destructor uses to leave that block's list.
 */
#include "model/KoBreak.h"

#include "model/KoBlock.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoBreak)

KoBreak::KoBreak(KoProgram& program, KoBlock* block) : KoInstruction(program, nullptr), block_(block) {
    instanceList().append(this);
}

// The base is built afresh with a null container, so the line has to be copied by hand.
KoBreak::KoBreak(const KoBreak& other) : KoInstruction(other.program(), nullptr), block_(other.block_) {
    line_ = other.line_;
    instanceList().append(this);
}

KoBreak::~KoBreak() {
    if (program().tearingDown())
        return;
    if (block_)
        block_->instructions().remove(this);
    instanceList().remove(this);
}

void KoBreak::setContainer(KoInstruction* container) {
    // A container that is not a block leaves the pointer null.
    block_ = container && isKind<KoBlock>(container) ? static_cast<KoBlock*>(container) : nullptr;
    adoptExpressions();
}

void KoBreak::accept(KoVisitor& visitor) {
    visitor.visitKoBreak(this);
}

SourceText& KoBreak::dump(SourceText& os) {
    return os << className() << "(break)\n";
}
