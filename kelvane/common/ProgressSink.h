// Where a run's progress lines go. The driver owns the sink for its run; the stages reach it through
// OutputProgress.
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
