// The pass that deletes unused local definitions (see KoDefVarRemoverVisitor). It is created with the
// other passes but no letter and no setting registers it.
#pragma once

#include "passes/KoProfiler.h"

class KoDefVarRemover : public KoProfiler {
public:
    int run(KoProgram& program, RunContext& context) override;
};
