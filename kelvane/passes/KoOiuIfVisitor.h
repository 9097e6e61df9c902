// Merges an if statement with the if statement that directly follows it in the same block when both
// test the same condition, the condition has no side effects, and the first one's branches write
// nothing the condition reads: if (k) A; if (k) B; becomes if (k) { A; B; }, and the same with else
// parts. Blocks that declare anything, labels and gotos keep the statements apart.
#pragma once

#include "passes/KoOiuVisitor.h"

#include <string_view>

class KoProfiler;
class RunContext;

class KoOiuIfVisitor : public KoOiuVisitor {
public:
    // Reports a merge to `pass` and counts it in the context.
    KoOiuIfVisitor(KoProfiler& pass, RunContext& context);
    ~KoOiuIfVisitor() override = default;

    void visitKoIfThen(KoIfThen* first) override;
    void visitKoIfThenElse(KoIfThenElse* first) override;

private:
    void visit(KoConditional* first, std::string_view prefix);
    // True when it merged.
    bool tryMerge(KoConditional* first, std::string_view prefix);

    KoProfiler& pass_;
    RunContext& context_;
};
