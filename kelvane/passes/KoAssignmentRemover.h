// The pass that deletes dead assignments (see KoAssignmentRemoverVisitor); it follows the assignment
// unfolder, so an assignment whose reads were all unfolded disappears.
#pragma once

#include "passes/KoProfiler.h"

class KoAssignmentRemover : public KoProfiler {
public:
    static KoAssignmentRemover& instance();

    int run(KoProgram& program) override;

    // Statements removed since the process started.
    static unsigned optimizationCount() { return optimizationCount_; }
    static void countRemoval() { ++optimizationCount_; }

private:
    inline static unsigned optimizationCount_ = 0;
};
