/*
 * Prints a tagged union in two forms: printSource names it by its tag alone, while printDefinition
 * writes out the member block. The members are held and cloned by KoUnion. Every constructor
 * enters the object in this class's own instance list, and the destructor takes it off.
 */
#include "model/KoTaggedUnion.h"

#include "model/DeclarationList.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoTaggedUnion)

KoTaggedUnion::KoTaggedUnion(KoProgram& program) : KoUnion(program) {
    instanceList().append(this);
}

KoTaggedUnion::KoTaggedUnion(KoProgram& program, const RWTPtrDlist<KoField>& members, const RWCString& tag)
    : KoUnion(program, members), tag_(tag) {
    instanceList().append(this);
}

KoTaggedUnion::KoTaggedUnion(const KoTaggedUnion& other) : KoUnion(other), tag_(other.tag_) {
    instanceList().append(this);
}

KoTaggedUnion::~KoTaggedUnion() {
    instanceList().remove(this);
}

void KoTaggedUnion::accept(KoVisitor& visitor) {
    visitor.visitKoTaggedUnion(this);
}

// With the tag `u` this gives "union u", and the inherited printDeclaration makes "union u x" of
// it for the name `x`.
SourceText& KoTaggedUnion::printSource(SourceText& os) const {
    return os << "union " << tag_;
}

SourceText& KoTaggedUnion::printDefinition(SourceText& os) const {
    os << "union " << tag_ << " {";
    return DeclarationList::printMembers(members_, os) << "}\n";
}
