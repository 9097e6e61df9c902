// The passes of a run in run order, and the two-tier fixpoint that repeats them. The first count1
// positions form the first tier, which is repeated until one whole run of it changes nothing; then the
// rest runs once, and a change made there starts everything again. The run ends after a sweep in which
// neither tier changed anything.
#pragma once

#include "RWTPtrDlist.h"

class KoProfiler;
class KoProgram;
class RunContext;

class KoBaxProfilerRegister {
public:
    KoBaxProfilerRegister() = default;
    KoBaxProfilerRegister(const KoBaxProfilerRegister&) = delete;
    KoBaxProfilerRegister& operator=(const KoBaxProfilerRegister&) = delete;

    // The passes in run order; the register does not own them, and one pass may stand more than once.
    RWTPtrDlist<KoProfiler>& profilers() { return profilers_; }
    void add(KoProfiler* pass) { profilers_.append(pass); }
    // Removes the first position holding that pass.
    void remove(KoProfiler* pass) { profilers_.remove(pass); }
    void clear() { profilers_.clear(); }

    int count1() const { return count1_; }
    int count2() const { return count2_; }
    void setCount1(int count) { count1_ = count; }
    void setCount2(int count) { count2_ = count; }

    // Runs the passes over the program to the fixpoint, writing the depth lines to the context's trace.
    // Always 0.
    int run(KoProgram& program, RunContext& context);

private:
    int count1_ = 0;
    int count2_ = 0; // printed only: the second tier is every position from count1 on
    RWTPtrDlist<KoProfiler> profilers_;
};
