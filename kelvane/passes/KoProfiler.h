// Base of every optimisation pass: one run over the whole model that says whether it changed anything.
// The run owns its passes; the pass register repeats them until a sweep changes nothing, so a pass must
// report a change only when it really made one, or the repetition never ends.
#pragma once

class KoProgram;
class RunContext;

class KoProfiler {
public:
    KoProfiler() = default;
    KoProfiler(const KoProfiler&) = default;
    KoProfiler& operator=(const KoProfiler&) = delete;
    virtual ~KoProfiler() = default;

    // Runs the pass once over the program, tracing and reporting through the run's context: 1 when the
    // model was changed, 0 when not. Only 1 counts as a change.
    virtual int run(KoProgram& program, RunContext& context) = 0;

    // Set to 0 at the start of each run and to 1 by whatever changes the model.
    KoProfiler& setModified(int value) {
        modifiedFlag_ = value;
        return *this;
    }
    int modified() const { return modifiedFlag_; }

private:
    int modifiedFlag_ = 0;
};
