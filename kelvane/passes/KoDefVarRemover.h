// The pass that deletes unused local definitions (see KoDefVarRemoverVisitor). It is created with the
// other passes but no letter and no setting registers it.
#pragma once

#include "passes/KoProfiler.h"

class KoDefVarRemover : public KoProfiler {
public:
    static KoDefVarRemover& instance();

    int run(KoProgram& program) override;

    // Definitions collected since the process started.
    static unsigned optimizationCount() { return optimizationCount_; }
    static void countRemoval() { ++optimizationCount_; }

private:
    inline static unsigned optimizationCount_ = 0;
};
