// Reads and parses the listed diagram files on a thread of its own, a few files ahead of the conversion
// that applies them, so that reading and parsing one file overlaps building the model from the one before.
// Files are handed over in list order; what a file gives the console and the standard streams comes out
// only when the conversion applies it, so every output stays in the order of a run on one thread.
#pragma once

#include "InputFile.h"
#include "ParsedDiagram.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DiagramReadAhead {
public:
    struct File {
        InputFile::Status status = InputFile::Status::OpenFailed;
        // The parse of the file's text, when it was read.
        ParsedDiagram parsed;
    };

    // Starts reading the files at `paths` in order, each of at most `inputFileLimit` bytes, with the
    // parser's trace when `trace` is set.
    DiagramReadAhead(std::vector<std::string> paths, size_t inputFileLimit, bool trace);
    // Stops the reading thread (after the file it is parsing) and waits for it.
    ~DiagramReadAhead();
    DiagramReadAhead(const DiagramReadAhead&) = delete;
    DiagramReadAhead& operator=(const DiagramReadAhead&) = delete;

    // The next file in list order, once it is read; valid until the next call. Throws what reading it threw.
    File& next();

private:
    // Files read but not taken yet, at most; their buffers are used again for later files.
    static constexpr size_t AHEAD = 8;

    void readAll();

    const std::vector<std::string> paths_;
    const size_t inputFileLimit_;
    const bool trace_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<File>> ready_;
    std::vector<std::unique_ptr<File>> spare_;
    size_t made_ = 0;
    bool stopping_ = false;
    bool readerWaiting_ = false;
    bool takerWaiting_ = false;
    std::exception_ptr failure_;
    size_t handedOut_ = 0;
    // The file last handed out, owned here until the next call.
    std::unique_ptr<File> taken_;
    // Last, so that it starts once everything above is made.
    std::thread reader_;
};
