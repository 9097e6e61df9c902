// The assignment unfolder's visitor: for a simple, call-free assignment x = e to a plain local, replaces
// every read of x in the assignment's constant area by a copy of e (cast to x's type where e's type may
// differ), then looks into the block or if statement that stopped the area. The assignment stays; the
// assignment remover deletes it once nothing reads x.
#pragma once

#include "model/KoForwardingVisitor.h"
#include "passes/KoExactComparator.h"

class KoProfiler;
class RunContext;

class KoNCAssignmentUnfolder : public KoForwardingVisitor {
public:
    KoNCAssignmentUnfolder(KoProfiler& pass, RunContext& context) : pass_(pass), context_(context) {}

    void visitKoAssignment(KoAssignment* assignment) override;
    // Unfolds the assignment into the statements of `block` after `statement` (from the block's start,
    // without climbing out of it, when the statement is null).
    void unfold(KoAssignment* assignment, KoBlock* block, KoInstruction* statement);

private:
    KoProfiler& pass_; // set modified on every real replacement
    RunContext& context_;
    KoComparator plain_;
    KoExactComparator exact_;
};
