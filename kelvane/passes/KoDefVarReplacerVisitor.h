// Turns a local array that is only ever used as one and the same element a[s] into a plain variable a
// of the element type. The array must have no initialiser, no use other than that element (no decay to
// a pointer, no &a[s], no sizeof a), and the declaring block must write neither the array nor what the
// access reads.
#pragma once

#include "model/KoVisitor.h"

class KoProfiler;

class KoDefVarReplacerVisitor : public KoVisitor {
public:
    explicit KoDefVarReplacerVisitor(KoProfiler& pass) : pass_(pass) {}

    void visitKoDefVar(KoDefVar* definition) override;

private:
    KoProfiler& pass_;
};
