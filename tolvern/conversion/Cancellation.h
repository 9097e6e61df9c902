// The stop file through which the program that started the converter cancels it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>

class Console;

// Thrown when the stop file was found; the run ends as cancelled and the old model file stays.
struct Cancelled {};

// The stop file of one run. Made without a path it is never found, so a conversion built by a caller that
// cancels nothing never looks at the disk.
class StopFile {
public:
    StopFile() = default;
    explicit StopFile(std::string path) : path_(std::move(path)) {}

    // When the stop file can be opened for reading: prints "canceled\n" on both streams of the console and
    // throws Cancelled. Called before every element of a pass, so it looks at the file at most once per few
    // milliseconds: a cancel is still seen at once, and a large model does not cost a system call per
    // element. The first check of a run looks at the file whatever the time.
    void check(Console& console);

private:
    using Clock = std::chrono::steady_clock;

    std::string path_;
    std::optional<Clock::time_point> lastCheck_;
};
