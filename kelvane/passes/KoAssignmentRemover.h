// The pass that deletes dead assignments (see KoAssignmentRemoverVisitor); it follows the assignment
// unfolder, so an assignment whose reads were all unfolded disappears.
#pragma once

#include "passes/KoProfiler.h"

class KoAssignmentRemover : public KoProfiler {
public:
    int run(KoProgram& program, RunContext& context) override;
};
