// The pass that turns an if-else whose two branches assign the same reference into one assignment of a
// conditional expression (see KoIfReplacerVisitor).
#pragma once

#include "passes/KoProfiler.h"

class KoIfReplacer : public KoProfiler {
public:
    static KoIfReplacer& instance();

    int run(KoProgram& program) override;

    // If statements replaced since the process started.
    static unsigned optimizationCount() { return optimizationCount_; }
    static void countReplacement() { ++optimizationCount_; }

private:
    inline static unsigned optimizationCount_ = 0;
};
