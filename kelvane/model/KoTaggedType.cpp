/*
 * Gives a type a name, which is what uses and labels show; the type behind it is written only by
 * printDefinition. That type is shared with copies and is not deleted here.
 */
#include "model/KoTaggedType.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoTaggedType)

KoTaggedType::KoTaggedType(KoProgram& program) : KoType(program) {
    instanceList().append(this);
}

KoTaggedType::KoTaggedType(KoProgram& program, const RWCString& name, KoType* type)
    : KoType(program), name_(name), type_(type) {
    instanceList().append(this);
}

KoTaggedType::KoTaggedType(const KoTaggedType& other)
    : KoType(other), name_(other.name_), type_(other.type_) {
    instanceList().append(this);
}

KoTaggedType::~KoTaggedType() {
    instanceList().remove(this);
}

void KoTaggedType::accept(KoVisitor& visitor) {
    visitor.visitKoTaggedType(this);
}

SourceText& KoTaggedType::printSource(SourceText& os) const {
    return os << name_;
}

SourceText& KoTaggedType::printDefinition(SourceText& os) const {
    os << "typedef ";
    // Without a type the name is defined as void: "typedef void name".
    if (!type_)
        return os << "void " << name_;
    // The named type places the name itself, so a signature gives "typedef int f (int , char)". No
    // semicolon is added here.
    return type_->printDeclaration(name_, os);
}

RWCString& KoTaggedType::appendLabel(RWCString& label) {
    return label.append(name_.str());
}
