// Fuses a for loop with the for loop that directly follows it in the same block: when both headers are
// the same, neither loop accesses an array through different subscripts, and no variable that one loop
// body writes is read or written by the other, the second body is appended to the first and the second
// loop goes. Bodies with calls, jumps, labels, writes inside other expressions, initialised definitions
// or accesses through pointers are left alone.
#pragma once

#include "model/KoVisitor.h"

class KoProfiler;
class RunContext;

class KoOiuForVisitor : public KoVisitor {
public:
    // Reports a fusion to `pass` and counts it in the context.
    KoOiuForVisitor(KoProfiler& pass, RunContext& context) : pass_(pass), context_(context) {}

    void visitKoFor(KoFor* first) override;

private:
    bool canFuse(KoFor* first, KoFor* second);

    KoProfiler& pass_;
    RunContext& context_;
};
