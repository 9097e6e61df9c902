// If merging: joins an if statement with a following one of the same condition (see KoOiuIfVisitor).
// One merge per run; the register repeats the pass until nothing is left to merge.
#pragma once

#include "passes/KoProfiler.h"

class KoOiuIfProfiler : public KoProfiler {
public:
    int run(KoProgram& program, RunContext& context) override;
};
