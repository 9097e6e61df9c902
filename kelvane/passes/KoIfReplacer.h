// The pass that turns an if-else whose two branches assign the same reference into one assignment of a
// conditional expression (see KoIfReplacerVisitor).
#pragma once

#include "passes/KoProfiler.h"

class KoIfReplacer : public KoProfiler {
public:
    int run(KoProgram& program, RunContext& context) override;
};
