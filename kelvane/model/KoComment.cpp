/*
 * Keeps a source comment as a statement of a block and writes it back as a C comment. The block
 * pointer is separate from the base's container; setContainer() renews it and the destructor uses
 * it to leave the block's list.
 */
#include "model/KoComment.h"

#include "model/KoBlock.h"
#include "model/KoVisitor.h"
#include "model/StringFunctions.h"

#include <algorithm>

KO_DEFINE_INSTANCE_LIST(KoComment)

KoComment::KoComment(KoProgram& program, KoBlock* block, const RWCString& text, int linePosition,
                     int lineNumber)
    : KoInstruction(program, nullptr), block_(block), text_(text), linePosition_(linePosition),
      lineNumber_(lineNumber) {
    instanceList().append(this);
}

// The lines cut for the diagram are not copied, so the copy has none until they are set for it.
KoComment::KoComment(const KoComment& other)
    : KoInstruction(other), block_(other.block_), text_(other.text_), linePosition_(other.linePosition_),
      lineNumber_(other.lineNumber_) {
    instanceList().append(this);
}

KoComment::~KoComment() {
    if (program().tearingDown())
        return;
    if (block_)
        block_->instructions().remove(this);
    instanceList().remove(this);
}

SourceText& KoComment::printSource(SourceText& os) {
    std::string text = text_.str();
    for (size_t at = text.find("*/"); at != std::string::npos; at = text.find("*/", at + 3))
        text.replace(at, 2, "* /");
    return os << "/* " << text << " */";
}

void KoComment::setContainer(KoInstruction* container) {
    block_ = container && isKind<KoBlock>(container) ? static_cast<KoBlock*>(container) : nullptr;
    adoptExpressions();
}

void KoComment::accept(KoVisitor& visitor) {
    visitor.visitKoComment(this);
}

SourceText& KoComment::dump(SourceText& os) {
    return os << className() << "(comment)\n";
}

RWCString& KoComment::appendLabel(RWCString& label) {
    return label.append("comment");
}
