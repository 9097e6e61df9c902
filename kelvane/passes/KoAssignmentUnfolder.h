// The pass that copies the value of a simple, call-free assignment into the statements that follow it:
// in the constant area of x = e every read of x becomes a copy of e. Registered with the assignment
// remover right behind it, which deletes the assignment once nothing reads x any more.
#pragma once

#include "passes/KoProfiler.h"

class KoAssignmentUnfolder : public KoProfiler {
public:
    int run(KoProgram& program, RunContext& context) override;
};
