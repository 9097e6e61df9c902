#include "model/KoBreak.h"

#include "diagram/StatementBox.h"
#include "model/KoBlock.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoBreak)

KoBreak::KoBreak(KoBlock* block) : KoInstruction(nullptr), block_(block) {
    instanceList().append(this);
}

KoBreak::KoBreak(const KoBreak& other) : KoInstruction(nullptr), block_(other.block_) {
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
    block_ = container && container->isA("KoBlock") ? static_cast<KoBlock*>(container) : nullptr;
    adoptExpressions();
}

void KoBreak::accept(KoVisitor& visitor) {
    visitor.visitKoBreak(this);
}

std::ostream& KoBreak::dump(std::ostream& os) {
    return os << className() << "(break)\n";
}

SvgWriter& KoBreak::drawSvg(SvgWriter& os) {
    return drawStatementBox(os, *this, StatementBoxStyle::Rounded, "break");
}

// One cell wide: the label length stays 0.
void KoBreak::layout(DrawingContext& context) {
    widthCells_ = 1;
    heightCells_ = 1;
    getName(context);
    placeOnGrid(context);
}
