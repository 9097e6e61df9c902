/*
 * Supplies the defaults that operand-like nodes share: a node lists itself as one reference, and
 * refersToArgumentOrFileLevel asks the virtual getDefinition, so a derived node answers for
 * whatever variable it resolves to.
 */
#include "expressions/KoCall.h"

#include "model/KoBlock.h"
#include "model/KoDef.h"
#include "model/KoLink.h"
#include "model/KoVisitor.h"

#include <algorithm>

KO_DEFINE_INSTANCE_LIST(KoCall)

KoCall::KoCall(KoProgram& program) : KoExpression(program) {
    instanceList().append(this);
}

// The representative is copied as a pointer, so a node that represents itself gives a copy
// represented by the original.
KoCall::KoCall(const KoCall& other) : KoExpression(other), representative_(other.representative_) {
    instanceList().append(this);
}

KoCall::~KoCall() {
    instanceList().remove(this);
}

SourceText& KoCall::dump(SourceText& os) {
    os << className() << "(Call) ";
    return printSource(os) << "\n";
}

bool KoCall::refersToArgumentOrFileLevel() {
    KoDef* definition = getDefinition();
    if (!definition)
        return false;
    KoBlock* scope = definition->scope();
    return definition->storageClass() == KoDef::Argument || (scope && isKind<KoFile>(scope));
}

// The list stops at this node: a[i] + f(x) yields a[i] and f(x), but neither i nor x.
RWTPtrDlist<KoCall> KoCall::getCalls() {
    RWTPtrDlist<KoCall> calls;
    calls.append(this);
    return calls;
}

void KoCall::accept(KoVisitor& visitor) {
    visitor.visitKoCall(this);
}

bool KoCall::isAssignmentTarget() {
    return parent_ && isKind<KoCall>(parent_) && isKind<KoAssignment>(parent_) && parent_->assigns(this);
}
