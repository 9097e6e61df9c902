// Constant-condition if removal: an if statement whose condition is an integer constant is replaced by
// the branch the constant selects; the other branch is dropped with the statement.
#pragma once

#include "passes/KoProfiler.h"

class KoOcsProfiler : public KoProfiler {
public:
    int run(KoProgram& program, RunContext& context) override;
};
