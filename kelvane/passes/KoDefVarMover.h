// The pass that narrows the scope of local variables (see KoDefVarMoverVisitor).
#pragma once

#include "passes/KoProfiler.h"

class KoDefVarMover : public KoProfiler {
public:
    static KoDefVarMover& instance();

    int run(KoProgram& program) override;

    // Definitions moved since the process started.
    static unsigned optimizationCount() { return optimizationCount_; }
    static void countMove() { ++optimizationCount_; }

private:
    inline static unsigned optimizationCount_ = 0;
};
