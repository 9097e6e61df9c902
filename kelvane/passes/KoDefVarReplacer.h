// The pass that turns a local array used only as one element into a plain variable (see
// KoDefVarReplacerVisitor).
#pragma once

#include "passes/KoProfiler.h"

class KoDefVarReplacer : public KoProfiler {
public:
    static KoDefVarReplacer& instance();

    int run(KoProgram& program) override;

    // Arrays replaced since the process started.
    static unsigned optimizationCount() { return optimizationCount_; }
    static void countReplacement() { ++optimizationCount_; }

private:
    inline static unsigned optimizationCount_ = 0;
};
