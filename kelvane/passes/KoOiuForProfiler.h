// For-loop fusion: joins a for loop with a following one of the same header (see KoOiuForVisitor). One
// fusion per run; the register repeats the pass until nothing is left to fuse.
#pragma once

#include "passes/KoProfiler.h"

class KoOiuForProfiler : public KoProfiler {
public:
    int run(KoProgram& program, RunContext& context) override;
};
