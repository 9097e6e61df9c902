/*
 * Keeps a union's members in order and prints them as a block. Members enter through addField,
 * which takes a hold on each, and the destructor releases those holds unless the program is being
 * torn down. The constructor from a list holds the very objects it is given, whereas the copy
 * constructor and setFields add clones and leave the originals to their owner.
 */
#include "model/KoUnion.h"

#include "model/DeclarationList.h"
#include "model/KoField.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoUnion)

KoUnion::KoUnion(KoProgram& program) : KoType(program) {
    instanceList().append(this);
}

KoUnion::KoUnion(KoProgram& program, const RWTPtrDlist<KoField>& members) : KoType(program) {
    for (KoField* member : members)
        addField(member);
    instanceList().append(this);
}

KoUnion::KoUnion(const KoUnion& other) : KoType(other) {
    // A copied type starts with no holders, so the hold taken by addField makes this union the
    // clone's only holder.
    for (KoField* member : other.members_)
        addField(static_cast<KoField*>(member->clone()));
    instanceList().append(this);
}

KoUnion::~KoUnion() {
    if (program().tearingDown())
        return;
    for (KoField* member : members_)
        release(member);
    members_.clear();
    instanceList().remove(this);
}

void KoUnion::accept(KoVisitor& visitor) {
    visitor.visitKoUnion(this);
}

void KoUnion::setFields(const RWTPtrDlist<KoField>& members) {
    members_.clear();
    for (KoField* member : members)
        addField(static_cast<KoField*>(member->clone()));
}

void KoUnion::addField(KoField* member) {
    hold(member);
    members_.append(member);
}

SourceText& KoUnion::printSource(SourceText& os) const {
    os << "union {\n";
    return DeclarationList::printMembers(members_, os) << "}\n";
}
