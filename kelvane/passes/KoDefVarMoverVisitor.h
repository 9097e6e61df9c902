// Narrows a local variable's scope: its definition moves from the declaring block into the innermost
// block, strictly inside, that encloses every use, and goes first there. Only definitions without an
// initialiser or with a constant one move, never one whose address is taken or whose array decays to a
// pointer (a pointer may outlive the new scope), never into a loop body (the definition would start
// afresh on every pass) nor into a case of a switch.
#pragma once

#include "model/KoVisitor.h"

class KoProfiler;
class RunContext;

class KoDefVarMoverVisitor : public KoVisitor {
public:
    KoDefVarMoverVisitor(KoProfiler& pass, RunContext& context) : pass_(pass), context_(context) {}

    void visitKoDefVar(KoDefVar* definition) override;
    // Whether a is b or encloses it through the containers.
    static bool isAncestor(KoInstruction* a, KoInstruction* b);

private:
    KoProfiler& pass_;
    RunContext& context_;
};
