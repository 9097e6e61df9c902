#include "diagram/KoReferenceMerger.h"

#include "expressions/KoAssignment.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoModifyingUnary.h"
#include "model/KoBlock.h"
#include "model/KoInstruction.h"
#include "passes/KoComparator.h"

namespace {

// The block that encloses the reference's statement, or its scope when it has no statement.
KoInstruction* enclosingBlock(KoCall* reference) {
    if (KoInstruction* statement = reference->container())
        return statement->container();
    return reference->getScope();
}

// Whether the reference is shown as text inside a call's or a conditional expression's box.
bool insideCallOrQuestion(KoCall* reference) {
    KoExpression* current = reference;
    for (KoExpression* up = current->parent(); up && up != current; up = current->parent()) {
        if (isKind<KoCallFx>(up) || isKind<KoQuestion>(up))
            return true;
        current = up;
    }
    return false;
}

} // namespace

KoReferenceMerger::KoReferenceMerger(const KoComparator* comparator) : KoUsedVarCollector(comparator) {}

KoReferenceMerger::KoReferenceMerger(const KoComparator* comparator, bool branchOffLink)
    : KoUsedVarCollector(comparator), branchOffLink_(branchOffLink) {}

void KoReferenceMerger::insert(KoCall* reference) {
    if (!reference || insideCallOrQuestion(reference))
        return;
    // Loop and if conditions are drawn by their statement.
    KoInstruction* statement = reference->container();
    if (statement && (isKind<KoLoop>(statement) || isKind<KoConditional>(statement)))
        return;
    KoInstruction* block = enclosingBlock(reference);
    // A read that changes something (`k++`, `t[i++]`, `t[f()]`) is drawn in each place it stands: drawn
    // from an earlier equal one's box, its own change would be lost.
    if (branchOffLink_ && !hasSideEffects(reference))
        for (KoCall* earlier : calls_) {
            KoInstruction* earlierStatement = earlier->container();
            if (earlierStatement && earlierStatement->container() == block && block &&
                comparator_->sameCall(earlier, reference)) {
                reference->setRepresentative(earlier);
                return;
            }
        }
    reference->setRepresentative(reference);
    calls_.append(reference);
}

bool KoReferenceMerger::enter(KoInstruction*) {
    return true;
}

bool KoReferenceMerger::enter(KoExpression* expression) {
    // One look at the node's kind, as the collector's own test takes.
    const KoKindSet kinds = kindSetOf(expression->kind());
    if (!kinds.contains(KoKind::KoCallAddress) && !kinds.contains(KoKind::KoCallField) &&
        !kinds.contains(KoKind::KoModifyingUnary))
        return KoUsedVarCollector::enter(expression);
    auto* reference = static_cast<KoCall*>(expression);
    if (!reference->isAssignmentTarget())
        insert(reference);
    return false;
}
