/*
 * Holds the case groups of a switch as one statement and prints them one after another. It refers
 * to its block through its own pointer, which setContainer() renews and the destructor uses to
 * leave that block's list before deleting the groups.
 */
#include "model/KoCases.h"

#include "model/KoBlock.h"
#include "model/KoCase.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoCases)

KoCases::KoCases(KoProgram& program, KoBlock* enclosingBlock)
    : KoInstruction(program, nullptr), enclosingBlock_(enclosingBlock) {
    instanceList().append(this);
}

KoCases::KoCases(const KoCases& other)
    : KoInstruction(other.program(), nullptr), enclosingBlock_(other.enclosingBlock_) {
    line_ = other.line_;
    instanceList().append(this);
}

KoCases::~KoCases() {
    if (program().tearingDown())
        return;
    if (enclosingBlock_)
        enclosingBlock_->instructions().remove(this);
    instanceList().remove(this);
    caseGroups_.clearAndDestroy();
}

SourceText& KoCases::printSource(SourceText& os) {
    for (KoCase* group : caseGroups_)
        group->printSource(os);
    return os;
}

void KoCases::setContainer(KoInstruction* container) {
    enclosingBlock_ = container && isKind<KoBlock>(container) ? static_cast<KoBlock*>(container) : nullptr;
    adoptExpressions();
    // The bodies get the container passed in, not this list, so a name lookup from a group's body
    // climbs straight to it.
    for (KoCase* group : caseGroups_)
        if (group->body())
            group->body()->setContainer(container);
}

void KoCases::accept(KoVisitor& visitor) {
    visitor.visitKoInstruction(this);
}

SourceText& KoCases::dump(SourceText& os) {
    return os << className() << "(cases)\n";
}
