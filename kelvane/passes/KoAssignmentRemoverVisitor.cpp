#include "passes/KoAssignmentRemoverVisitor.h"

#include "common/RunContext.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoCallVar.h"
#include "model/KoBlock.h"
#include "model/KoDefVar.h"
#include "passes/KoAssignmentSafety.h"
#include "passes/KoExactComparator.h"
#include "passes/KoModelWalk.h"
#include "passes/KoNCChangedVarCollector.h"
#include "passes/KoNCConstantAreaGetter.h"
#include "passes/KoNCUsedVarCollector.h"
#include "passes/KoProfiler.h"

KoAssignmentRemoverVisitor::~KoAssignmentRemoverVisitor() {
    removedStatements_.clearAndDestroy();
}

namespace {

// Whether the statement may read the variable: any reference to it that is not only the target of an
// assignment, initialisers of nested definitions included.
bool mayRead(KoInstruction* statement, KoDefVar* variable, KoCall* target) {
    bool reads = false;
    KoModelWalk::statements(statement, [&](KoExpression* e) {
        if (isKind<KoCallVar>(e) && static_cast<KoCallVar*>(e)->definition() == variable &&
            !(static_cast<KoCallVar*>(e)->isAssignmentTarget() && !e->parent()->parent()))
            reads = true;
    });
    if (reads)
        return true;
    const KoComparator plain;
    KoNCUsedVarCollector used(&plain);
    used.walk(statement);
    used.intersect(target);
    return !used.isEmpty();
}

} // namespace

void KoAssignmentRemoverVisitor::visitKoAssignment(KoAssignment* assignment) {
    KoNCUsedVarCollector read(&exact_);
    read.walk(assignment);
    KoNCChangedVarCollector written(&plain_);
    written.walk(assignment);
    if (!(read * written).isEmpty())
        return;

    // Only a store to a plain local whose address is never taken can be dead; parameters, globals,
    // statics, elements, members and volatiles are read where this scan cannot see.
    KoCall* left = assignment->left();
    if (!left || !isKind<KoCallVar>(left))
        return;
    KoDefVar* variable = KoModelWalk::variableOf(static_cast<KoCallVar*>(left));
    if (!KoAssignmentSafety::isPlainLocal(variable, false))
        return;
    KoAssignmentSafety::Reads reads = KoAssignmentSafety::readsOf(assignment->right());
    if (reads.readsVolatile || reads.hasSideEffects)
        return;

    KoInstruction* statement = assignment->container();
    if (!statement || !statement->container() || !isKind<KoBlock>(statement->container()))
        return;
    KoNCConstantAreaGetter getter(left);
    if (!getter.scanForward(static_cast<KoBlock*>(statement->container()), statement) || getter.jumped())
        return;
    // The value must be dead on every path: overwritten, or out of scope at the end of its block.
    if (!getter.cleanStop() && !getter.reachedScopeEnd())
        return;
    for (KoInstruction* s : getter.area())
        if (mayRead(s, variable, left))
            return;
    if (removedStatements_.contains(statement))
        return;
    removedStatements_.append(statement);
    pass_.setModified(1);
    ++context_.counts.assignmentRemovals;
}
