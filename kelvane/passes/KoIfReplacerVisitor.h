// Turns if (k) x = a; else x = b; into x = k ? a : b;. Both branches must be one simple assignment to
// the same reference; each value is cast to the target's type where the two might differ in type, so the
// conditional's usual arithmetic conversions cannot change it. A condition or target with side effects
// stays an if. The replaced if statements are deleted with the visitor.
#pragma once

#include "model/KoForwardingVisitor.h"

#include "RWTPtrDlist.h"

class KoProfiler;
class RunContext;

class KoIfReplacerVisitor : public KoForwardingVisitor {
public:
    KoIfReplacerVisitor(KoProfiler& pass, RunContext& context) : pass_(pass), context_(context) {}
    KoIfReplacerVisitor(const KoIfReplacerVisitor&) = delete;
    KoIfReplacerVisitor& operator=(const KoIfReplacerVisitor&) = delete;
    // Deletes the replaced if statements.
    ~KoIfReplacerVisitor() override;

    void visitKoIfThenElse(KoIfThenElse* statement) override;

private:
    KoProfiler& pass_;
    RunContext& context_;
    RWTPtrDlist<KoIfThenElse> replacedIfs_; // owned
};
