/*
 * A named type that prints as its bare name and enters itself in the class's instance list for as
 * long as it lives.
 */
#include "model/KoBasicType.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoBasicType)

KoBasicType::KoBasicType(KoProgram& program) : KoType(program) {
    instanceList().append(this);
}

KoBasicType::KoBasicType(KoProgram& program, const RWCString& name) : KoType(program), name_(name) {
    instanceList().append(this);
}

// Written out because a default copy would skip the list, though the destructor removes every
// instance.
KoBasicType::KoBasicType(const KoBasicType& other) : KoType(other), name_(other.name_) {
    instanceList().append(this);
}

KoBasicType::~KoBasicType() {
    instanceList().remove(this);
}

void KoBasicType::accept(KoVisitor& visitor) {
    visitor.visitKoBasicType(this);
}

SourceText& KoBasicType::printSource(SourceText& os) const {
    return os << name_;
}

RWCString& KoBasicType::appendLabel(RWCString& label) {
    return label.append(name_.str());
}
