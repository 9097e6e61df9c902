// Finds dead assignments: an expression statement that is one simple, call-free assignment x = e to a
// plain local, with nothing reading x from there to where x is assigned again or to the end of the block
// that declares x, and no jump, call of a statement, comment or statement kept as text on the way. The
// statements found are deleted with the visitor.
#pragma once

#include "model/KoForwardingVisitor.h"
#include "passes/KoExactComparator.h"

#include "RWTPtrDlist.h"

class KoProfiler;
class RunContext;

class KoAssignmentRemoverVisitor : public KoForwardingVisitor {
public:
    KoAssignmentRemoverVisitor(KoProfiler& pass, RunContext& context) : pass_(pass), context_(context) {}
    KoAssignmentRemoverVisitor(const KoAssignmentRemoverVisitor&) = delete;
    KoAssignmentRemoverVisitor& operator=(const KoAssignmentRemoverVisitor&) = delete;
    // Deletes the statements found.
    ~KoAssignmentRemoverVisitor() override;

    void visitKoAssignment(KoAssignment* assignment) override;

    const RWTPtrDlist<KoInstruction>& removedStatements() const { return removedStatements_; }

private:
    KoProfiler& pass_;
    RunContext& context_;
    KoComparator plain_;
    KoExactComparator exact_;
    RWTPtrDlist<KoInstruction> removedStatements_; // owned
};
