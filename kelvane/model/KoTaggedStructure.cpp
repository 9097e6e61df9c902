/*
 * Adds a tag to a structure, so that uses write only the name and the members appear only in
 * printDefinition. Member handling, cloning included, stays with the base class. The object enters
 * this class's instance list in addition to the base's, and each destructor undoes its own part.
 */
#include "model/KoTaggedStructure.h"

#include "model/DeclarationList.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoTaggedStructure)

KoTaggedStructure::KoTaggedStructure(KoProgram& program) : KoStructure(program) {
    instanceList().append(this);
}

KoTaggedStructure::KoTaggedStructure(KoProgram& program, const RWTPtrDlist<KoField>& members,
                                     const RWCString& tag)
    : KoStructure(program, members), tag_(tag) {
    instanceList().append(this);
}

KoTaggedStructure::KoTaggedStructure(const KoTaggedStructure& other) : KoStructure(other), tag_(other.tag_) {
    instanceList().append(this);
}

KoTaggedStructure::~KoTaggedStructure() {
    instanceList().remove(this);
}

void KoTaggedStructure::accept(KoVisitor& visitor) {
    visitor.visitKoTaggedStructure(this);
}

SourceText& KoTaggedStructure::printSource(SourceText& os) const {
    // Members are not visited here, so naming a structure that refers to itself cannot recurse.
    return os << "struct " << tag_;
}

SourceText& KoTaggedStructure::printDefinition(SourceText& os) const {
    os << "struct " << tag_ << " {";
    return DeclarationList::printMembers(members_, os) << "}\n";
}
