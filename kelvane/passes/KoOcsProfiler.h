// Constant-condition if removal: an if statement whose condition is an integer constant is replaced by
// the branch the constant selects; the other branch is dropped with the statement.
#pragma once

#include "passes/KoProfiler.h"

class KoOcsProfiler : public KoProfiler {
public:
    static KoOcsProfiler& instance();

    int run(KoProgram& program) override;

private:
    KoOcsProfiler() = default;
};
