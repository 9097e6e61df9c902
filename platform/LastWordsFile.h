// A one-line file that tells, after the process has ended, what it was doing when it stopped: a
// breadcrumb replaced at every step of a long run and read only once the run is over.
//
// The line is kept in memory and reaches the file when the process stops in a way it can see: the file
// object going away (the end of a run, or an exception unwinding it), the process exiting, a signal that
// ends it (a crash: segmentation fault, bus error, arithmetic fault, illegal instruction, abort; or a
// request: hang-up, interrupt, quit, terminate). While the process runs, the first step after `refresh` has
// passed since the file was last written writes it again, so that a process killed outright (SIGKILL,
// which no program can catch) leaves a line at most that far behind. Writing every line as it came cost two system calls a
// step (the text in place and the cut of a longer one before it), thousands of them in a large run.
//
// A signal handler that ran before (another module's cleanup) still runs after the line is written: the
// handler gives the signal back to it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

class LastWordsFile {
public:
    // With `noFollow` a symbolic link planted at `path` is refused, not followed. Nothing is written before
    // the first line.
    LastWordsFile(std::string path, bool noFollow, std::chrono::milliseconds refresh);
    // Writes the line kept, if it is not in the file yet.
    ~LastWordsFile();
    LastWordsFile(const LastWordsFile&) = delete;
    LastWordsFile& operator=(const LastWordsFile&) = delete;

    // Makes `text` the file's whole content from now on: written at once when it is the first, or when
    // the line in the file is older than the refresh, else when the process stops.
    void set(std::string_view text);
    // The text the file holds if the process stops now.
    std::string_view standing() const;
    // Writes the line kept, if it is not in the file yet. False when the file cannot be written.
    bool writeNow();
    // Removes the file and forgets the line: a stop from now on leaves no file.
    void remove();

private:
    // Called where only system calls that signals allow may be made.
    friend struct LastWordsOnSignal;
    void writeKept();

    const std::string path_;
    const bool noFollow_;
    const std::chrono::milliseconds refresh_;
    int fd_ = -1;
    // Two texts, so that a signal arriving while one is filled still finds the other whole.
    std::string texts_[2];
    volatile int kept_ = -1;    // the text standing, or -1 for none
    volatile int written_ = -1; // the text the file holds, or -1 when it is behind
    std::chrono::steady_clock::time_point writtenAt_{};
};
