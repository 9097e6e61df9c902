// Where a run's progress lines go. The driver owns the sink for its run and hands it to the stages, in
// the run context or on its own.
#pragma once

#include <string_view>

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // The stage the run reached, in place of the one before.
    virtual void stage(std::string_view line) = 0;
    // One more line of the debug log.
    virtual void debug(std::string_view line) = 0;
};

// The sink of a stage run on its own, outside a run: the lines go nowhere.
class NoProgress : public ProgressSink {
public:
    void stage(std::string_view) override {}
    void debug(std::string_view) override {}
};
