// Merges an if statement with the if statement that directly follows it in the same block when both
// test the same condition, the condition has no side effects, and the first one's branches write
// nothing the condition reads: if (k) A; if (k) B; becomes if (k) { A; B; }, and the same with else
// parts. Blocks that declare anything, labels and gotos keep the statements apart.
#pragma once

#include "passes/KoOiuVisitor.h"

#include <string_view>

class KoOiuIfVisitor : public KoOiuVisitor {
public:
    ~KoOiuIfVisitor() override = default;

    void visitKoIfThen(KoIfThen* first) override;
    void visitKoIfThenElse(KoIfThenElse* first) override;

    // Every merge made, over all runs.
    static unsigned merges() { return merges_; }

private:
    void visit(KoConditional* first, std::string_view prefix);
    // True when it merged.
    bool tryMerge(KoConditional* first, std::string_view prefix);

    inline static unsigned merges_ = 0;
};
