// Shift replacement: multiplications and divisions of small unsigned values by powers of two become
// shifts (see KoOerVisitor).
#pragma once

#include "passes/KoProfiler.h"

class KoOerProfiler : public KoProfiler {
public:
    int run(KoProgram& program, RunContext& context) override;
};
