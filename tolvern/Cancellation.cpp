#include "Cancellation.h"

#include "Console.h"
#include "FileProbe.h"

namespace {
std::string stopFile = "killtolvern";
} // namespace

void setStopFile(const std::string& path) {
    stopFile = path;
}

void checkStopFile() {
    if (FileProbe::canOpenForReading(stopFile)) {
        Console::say("canceled\n");
        throw Cancelled{};
    }
}
