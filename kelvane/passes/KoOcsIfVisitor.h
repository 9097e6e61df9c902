// Replaces an if statement whose condition is an integer constant by the branch the constant selects,
// or removes it when that branch is missing. The removed statements are kept until the visitor is
// destroyed, so that every statement of the pass's list stays alive while the list is walked.
#pragma once

#include "RWTPtrDlist.h"
#include "model/KoVisitor.h"

class KoBlock;
class KoProfiler;
class RunContext;

class KoOcsIfVisitor : public virtual KoVisitor {
public:
    // Reports a replacement to `pass` and counts it in the context.
    KoOcsIfVisitor(KoProfiler& pass, RunContext& context) : pass_(pass), context_(context) {}
    KoOcsIfVisitor(const KoOcsIfVisitor&) = delete;
    KoOcsIfVisitor& operator=(const KoOcsIfVisitor&) = delete;
    // Deletes the removed statements with the branches still attached to them.
    ~KoOcsIfVisitor() override;

    void visitKoIfThen(KoIfThen* statement) override;
    void visitKoIfThenElse(KoIfThenElse* statement) override;

private:
    // Puts the statements of `kept` (null: nothing) in the place of `statement`; false when the
    // statement is not where it can be replaced, or `dropped` holds a label.
    bool replace(KoConditional* statement, KoBlock* kept, KoBlock* dropped);
    void removed(KoConditional* statement);

    RWTPtrDlist<KoConditional> removedIfs_; // owned
    KoProfiler& pass_;
    RunContext& context_;
};
