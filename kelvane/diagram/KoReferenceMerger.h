// Sets the representatives of a function body's read references before the body is drawn: with the
// branch-off-link setting on, a later read of a variable in the same block as an earlier equal read is
// drawn from the earlier read's box, unless the read changes something (an increment, an access whose
// subscript steps a variable or calls a function); otherwise every read is its own representative. Reads
// inside a function call's arguments or a conditional expression, and reads in loop and if conditions, are
// left without one. Element accesses, member accesses and increments count as one read each. The reads of
// a variable's initialiser count too, since the diagram draws it as an assignment. The merger is the set
// of the reads that got their own box.
#pragma once

#include "passes/KoUsedVarCollector.h"

class KoReferenceMerger : public KoUsedVarCollector {
public:
    // Every read its own box, as without the branch-off-link setting.
    explicit KoReferenceMerger(const KoComparator* comparator);
    KoReferenceMerger(const KoComparator* comparator, bool branchOffLink);

    void insert(KoCall* reference) override;

private:
    // Definitions are walked into: their initialisers are drawn.
    bool enter(KoInstruction* statement) override;
    // Element accesses, member accesses and increments are taken whole; their operands are not walked.
    bool enter(KoExpression* expression) override;

    bool branchOffLink_ = false;
};
