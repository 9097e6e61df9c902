// The pass that copies the value of a simple, call-free assignment into the statements that follow it:
// in the constant area of x = e every read of x becomes a copy of e. Registered with the assignment
// remover right behind it, which deletes the assignment once nothing reads x any more.
#pragma once

#include "passes/KoProfiler.h"

class KoAssignmentUnfolder : public KoProfiler {
public:
    static KoAssignmentUnfolder& instance();

    int run(KoProgram& program) override;

    // 0 "All", 1 "Only Constant", 2 "Except Array": chosen on the command line; every mode unfolds alike.
    int mode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }

    // Replacement steps since the process started.
    static unsigned optimizationCount() { return optimizationCount_; }
    static void countRewrite() { ++optimizationCount_; }

private:
    int mode_ = 0;
    inline static unsigned optimizationCount_ = 0;
};
