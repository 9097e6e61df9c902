// Collects local variables that nothing uses and whose initialiser, if any, has no side effect; they are
// deleted with the visitor. Parameters, statics, file-level and extern variables and volatiles stay: other
// files, the caller or the hardware may rely on them.
#pragma once

#include "model/KoVisitor.h"

#include "RWTPtrDlist.h"

class KoProfiler;
class RunContext;

class KoDefVarRemoverVisitor : public KoVisitor {
public:
    KoDefVarRemoverVisitor(KoProfiler& pass, RunContext& context) : pass_(pass), context_(context) {}
    KoDefVarRemoverVisitor(const KoDefVarRemoverVisitor&) = delete;
    KoDefVarRemoverVisitor& operator=(const KoDefVarRemoverVisitor&) = delete;
    // Deletes the definitions collected.
    ~KoDefVarRemoverVisitor() override;

    void visitKoDefVar(KoDefVar* definition) override;

    const RWTPtrDlist<KoDefVar>& unusedDefinitions() const { return unusedDefinitions_; }

private:
    KoProfiler& pass_;
    RunContext& context_;
    RWTPtrDlist<KoDefVar> unusedDefinitions_; // owned
};
