#include "passes/KoBaxProfilerRegister.h"

#include "common/RunContext.h"
#include "passes/KoProfiler.h"

#include <algorithm>
#include <vector>

int KoBaxProfilerRegister::run(KoProgram& program, RunContext& context) {
    std::ostream& trace = context.trace();
    const std::vector<KoProfiler*> passes(profilers_.begin(), profilers_.end());
    const size_t n = passes.size();
    trace << "MaxDepth = " << n << "\n";
    trace << "count_1(register) = " << count1_ << "\n";
    trace << "count_2(register) = " << count2_ << "\n";
    // Counts that do not fit the list are read as the tier boundary they can mean.
    const size_t firstTier = static_cast<size_t>(std::clamp(count1_, 0, static_cast<int>(n)));

    bool firstChanged = false;  // the first tier changed something in this sweep
    bool secondChanged = false; // the second tier did
    size_t p = 0;
    while (p < n) {
        KoProfiler* pass = passes[p];
        if (p < firstTier) {
            if (pass->run(program, context) == 1)
                firstChanged = true;
            trace << "CurDepth(a) = " << p << "\n";
            ++p;
            // Without a second tier the first one repeats itself until it changes nothing.
            if (p == n && firstChanged) {
                p = 0;
                firstChanged = false;
            }
            continue;
        }
        if (firstChanged) {
            // The second tier starts only after a first tier that changed nothing.
            p = 0;
            firstChanged = false;
            continue;
        }
        if (pass->run(program, context) == 1)
            secondChanged = true;
        trace << "CurDepth(b) = " << p << "\n";
        ++p;
        if (p == n && secondChanged) {
            p = 0;
            secondChanged = false;
        }
    }
    trace << "while文END\n";
    return 0;
}
