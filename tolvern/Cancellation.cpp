/*
 * Polls for a stop file and ends the run by throwing once it opens; the path and the last look's
 * time are shared process-wide.
 */
#include "Cancellation.h"

#include "Console.h"
#include "FileProbe.h"
#include "HandOffFiles.h"

#include <chrono>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds CHECK_INTERVAL{5};

std::string stopFile = HandOffFiles::converterStop;
std::optional<Clock::time_point> lastCheck;

} // namespace

void setStopFile(const std::string& path) {
    stopFile = path;
    lastCheck.reset();
}

void checkStopFile(Console& console) {
    const Clock::time_point now = Clock::now();
    if (lastCheck && now - *lastCheck < CHECK_INTERVAL)
        return;
    // Skipped calls leave the time alone, so frequent calls cannot put off the next look.
    lastCheck = now;
    if (FileProbe::canOpenForReading(stopFile)) {
        console.say("canceled\n");
        throw Cancelled{};
    }
}
