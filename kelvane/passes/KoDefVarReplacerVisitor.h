// Turns a local array that is only ever used as one and the same element a[s] into a plain variable a
// of the element type. The array must have no initialiser, no use other than that element (no decay to
// a pointer, no &a[s], no sizeof a), and the declaring block must write neither the array nor what the
// access reads.
#pragma once

#include "model/KoVisitor.h"
#include "passes/KoExactComparator.h"

class KoProfiler;
class RunContext;

class KoDefVarReplacerVisitor : public KoVisitor {
public:
    KoDefVarReplacerVisitor(KoProfiler& pass, RunContext& context) : pass_(pass), context_(context) {}

    void visitKoDefVar(KoDefVar* definition) override;

private:
    KoProfiler& pass_;
    RunContext& context_;
    KoExactComparator exact_;
};
