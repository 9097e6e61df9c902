/*
 * Puts each definition through a chain of early returns and keeps those that pass in an owning
 * list. They stay in the program until the visitor is destroyed, so nothing may use them after
 * that.
 */
#include "passes/KoDefVarRemoverVisitor.h"

#include "common/RunContext.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoCallVar.h"
#include "model/KoBlock.h"
#include "model/KoDefVar.h"
#include "passes/KoAssignmentSafety.h"
#include "passes/KoProfiler.h"

KoDefVarRemoverVisitor::~KoDefVarRemoverVisitor() {
    unusedDefinitions_.clearAndDestroy();
}

void KoDefVarRemoverVisitor::visitKoDefVar(KoDefVar* definition) {
    // The target of the definition's own initialisation is no use.
    for (KoCallVar* use : definition->uses())
        if (!definition->getInitialization() || use->parent() != definition->getInitialization())
            return;
    int storage = definition->storageClass();
    if (storage != KoDef::NoStorage && storage != KoDef::Register)
        return;
    KoInstruction* home = definition->container();
    // A file or project is refused even where it counts as a block.
    if (!home || !isKind<KoBlock>(home) || isKind<KoFile>(home) || isKind<KoProject>(home) ||
        KoAssignmentSafety::isVolatile(definition->getType()))
        return;
    if (KoExpression* initializer = definition->initializer()) {
        // The initialiser goes with its definition, so int x = f() stays if the call has side
        // effects.
        KoAssignmentSafety::Reads reads = KoAssignmentSafety::readsOf(initializer);
        if (reads.hasSideEffects || reads.readsVolatile)
            return;
    }
    // A definition visited twice must not enter the owning list twice, or it would be deleted
    // twice.
    if (unusedDefinitions_.contains(definition))
        return;
    unusedDefinitions_.append(definition);
    pass_.setModified(1);
    ++context_.counts.definitionRemovals;
}
