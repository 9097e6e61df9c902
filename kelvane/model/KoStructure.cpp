/*
 * Holds the members of an untagged structure and writes the structure out in full. Members enter
 * through addField, which holds them, and the destructor releases those still listed. The
 * constructor and addField take the given objects themselves, while copying and setFields work on
 * clones.
 */
#include "model/KoStructure.h"

#include "model/DeclarationList.h"
#include "model/KoField.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoStructure)

KoStructure::KoStructure(KoProgram& program) : KoType(program) {
    instanceList().append(this);
}

KoStructure::KoStructure(KoProgram& program, const RWTPtrDlist<KoField>& members) : KoType(program) {
    for (KoField* member : members)
        addField(member);
    instanceList().append(this);
}

KoStructure::KoStructure(const KoStructure& other) : KoType(other) {
    for (KoField* member : other.members_)
        addField(static_cast<KoField*>(member->clone()));
    instanceList().append(this);
}

KoStructure::~KoStructure() {
    if (program().tearingDown())
        return;
    // Released before the list is cleared, since the list is the only record here of which members
    // are held.
    for (KoField* member : members_)
        release(member);
    members_.clear();
    instanceList().remove(this);
}

void KoStructure::accept(KoVisitor& visitor) {
    visitor.visitKoStructure(this);
}

void KoStructure::setFields(const RWTPtrDlist<KoField>& members) {
    // The old list is emptied before the new one is read, so `members` has to be a list other than
    // the one fields() returns.
    members_.clear();
    for (KoField* member : members)
        addField(static_cast<KoField*>(member->clone()));
}

void KoStructure::addField(KoField* member) {
    // The member is held as it is, not cloned, so the caller hands it over and must not delete it.
    hold(member);
    members_.append(member);
}

SourceText& KoStructure::printSource(SourceText& os) const {
    os << "struct {\n";
    return DeclarationList::printMembers(members_, os) << "}\n";
}
