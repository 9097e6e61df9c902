/*
 * Adds a near or far keyword to a pointer by supplying the text of its star, and keeps each object
 * in the instance list of its kind.
 */
#include "model/KoFNPointer.h"

KO_DEFINE_INSTANCE_LIST(KoFNPointer)

KoFNPointer::KoFNPointer(KoProgram& program, KoType* pointee, int modifier)
    : KoPointer(program, pointee), modifier_(modifier) {
    instanceList().append(this);
}

KoFNPointer::KoFNPointer(const KoFNPointer& other) : KoPointer(other), modifier_(other.modifier_) {
    instanceList().append(this);
}

KoFNPointer::~KoFNPointer() {
    instanceList().remove(this);
}

const char* KoFNPointer::modifierWord() const {
    switch (modifier_) {
    case Near:
        return "__near";
    case Far:
        return "__far";
    default:
        // Any code other than Near and Far counts as no modifier.
        return "";
    }
}

std::string KoFNPointer::starText() const {
    // Without a modifier both blanks remain, giving "  *".
    return std::string(" ") + modifierWord() + " *";
}
