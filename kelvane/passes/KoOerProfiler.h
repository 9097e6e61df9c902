// Shift replacement: multiplications and divisions of small unsigned values by powers of two become
// shifts (see KoOerVisitor).
#pragma once

#include "passes/KoProfiler.h"

class KoOerProfiler : public KoProfiler {
public:
    static KoOerProfiler& instance();

    int run(KoProgram& program) override;

private:
    KoOerProfiler() = default;
};
