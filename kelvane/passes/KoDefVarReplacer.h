// The pass that turns a local array used only as one element into a plain variable (see
// KoDefVarReplacerVisitor).
#pragma once

#include "passes/KoProfiler.h"

class KoDefVarReplacer : public KoProfiler {
public:
    int run(KoProgram& program, RunContext& context) override;
};
