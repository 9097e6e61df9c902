// Constant folding: every operator expression whose operands are integer constants, and whose value C
// defines, becomes one constant where an if condition, an assignment's right side or an operator holds
// it. Nested constant expressions fold bottom-up in one run: operands are listed before the operators
// that hold them, and an operator is tried again as soon as one of its operands folds.
#pragma once

#include "passes/KoProfiler.h"

class KoOxpProfiler : public virtual KoProfiler {
public:
    int run(KoProgram& program, RunContext& context) override;
};
