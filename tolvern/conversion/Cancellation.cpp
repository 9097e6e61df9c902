/*
 * Polls for the stop file, throttled by a steady clock, and ends the run by throwing.
 */
#include "conversion/Cancellation.h"

#include "conversion/Console.h"
#include "FileProbe.h"

namespace {

constexpr std::chrono::milliseconds CHECK_INTERVAL{5};

} // namespace

void StopFile::check(Console& console) {
    if (path_.empty())
        return;
    const Clock::time_point now = Clock::now();
    if (lastCheck_ && now - *lastCheck_ < CHECK_INTERVAL)
        return;
    // Set before the probe, so a missing file restarts the interval too.
    lastCheck_ = now;
    if (FileProbe::canOpenForReading(path_)) {
        console.say("canceled\n");
        throw Cancelled{};
    }
}
