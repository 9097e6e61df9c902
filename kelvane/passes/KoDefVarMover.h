// The pass that narrows the scope of local variables (see KoDefVarMoverVisitor).
#pragma once

#include "passes/KoProfiler.h"

class KoDefVarMover : public KoProfiler {
public:
    int run(KoProgram& program, RunContext& context) override;
};
