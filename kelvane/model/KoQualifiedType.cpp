/*
 * Puts a qualifier word in front of another type, both in C text and in box labels. qualifierWord
 * turns the code into text, and the two writers add a blank and hand the rest to the wrapped type.
 * The wrapped type is shared with copies and is left alone by the destructor, which only takes
 * this object off the instance list.
 */
#include "model/KoQualifiedType.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoQualifiedType)

KoQualifiedType::KoQualifiedType(KoProgram& program) : KoType(program) {
    instanceList().append(this);
}

KoQualifiedType::KoQualifiedType(KoProgram& program, int qualifier, KoType* type)
    : KoType(program), qualifier_(qualifier), type_(type) {
    instanceList().append(this);
}

KoQualifiedType::KoQualifiedType(const KoQualifiedType& other)
    : KoType(other), qualifier_(other.qualifier_), type_(other.type_) {
    instanceList().append(this);
}

KoQualifiedType::~KoQualifiedType() {
    instanceList().remove(this);
}

void KoQualifiedType::accept(KoVisitor& visitor) {
    visitor.visitKoQualifiedType(this);
}

const char* KoQualifiedType::qualifierWord() const {
    switch (qualifier_) {
    case Const:
        return "const";
    case Volatile:
        return "volatile";
    case ConstVolatile:
        return "const volatile";
    // Covers None and any code outside 1 to 3. The writers still add their blank after the empty
    // word.
    default:
        return "";
    }
}

SourceText& KoQualifiedType::printSource(SourceText& os) const {
    os << qualifierWord() << " ";
    return printComponent(type_, os);
}

RWCString& KoQualifiedType::appendLabel(RWCString& label) {
    // Same form as printSource, so code 1 around int gives "const int" in a label too.
    label.append(qualifierWord()).append(" ");
    return appendComponentLabel(type_, label);
}
