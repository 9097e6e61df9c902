/*
 * Keeps a statement as bare text and recognises jumps and labels from that text alone.
 */
#include "model/KoUnkown.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoUnkown)

KoUnkown::KoUnkown(KoProgram& program, KoInstruction* container, const RWCString& text)
    : KoInstruction(program, container), text_(text) {
    instanceList().append(this);
}

KoUnkown::KoUnkown(const KoUnkown& other) : KoInstruction(other), text_(other.text_) {
    instanceList().append(this);
}

KoUnkown::~KoUnkown() {
    instanceList().remove(this);
}

bool KoUnkown::isJumpOrLabel() const {
    const std::string& text = text_.str();
    // The blank after "goto" keeps an identifier such as `gotoNext` from matching. The test for
    // empty text must come first, because back() is undefined on an empty string.
    return text.starts_with("goto ") || (!text.empty() && text.back() == ':');
}

void KoUnkown::accept(KoVisitor& visitor) {
    visitor.visitKoUnkown(this);
}

SourceText& KoUnkown::dump(SourceText& os) {
    return os << className() << "(unknown)\n";
}
