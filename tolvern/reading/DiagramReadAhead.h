// Reads and parses the listed diagram files on a thread of its own, a few files ahead of the conversion
// that applies them, so that reading and parsing one file overlaps building the model from the one before.
// Files are handed over in list order; what a file gives the console and the standard streams comes out
// only when the conversion applies it, so every output stays in the order of a run on one thread.
#pragma once

#include "InputFile.h"
#include "reading/ParsedDiagram.h"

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
        // The memory the parse holds, counted against the window while the file waits to be taken.
        size_t bytes = 0;
    };

    // How far the reader may run ahead of the files taken: at most `files` files, and no further file
    // while those read and not taken hold `bytes` bytes or more. A taken file whose buffers grew past an
    // even share of `bytes` gives them back rather than keep them for a later file. Each thread is woken
    // for about half a window at a time: a wake-up is a system call and a switch of threads, and one for
    // every file costs more than reading a small file.
    struct Window {
        size_t files = 16;
        size_t bytes = 16u << 20;
    };

    // Starts reading the files at `paths` in order, each of at most `inputFileLimit` bytes, with the
    // parser's trace when `trace` is set.
    DiagramReadAhead(std::vector<std::string> paths, size_t inputFileLimit, bool trace);
    DiagramReadAhead(std::vector<std::string> paths, size_t inputFileLimit, bool trace, Window window);
    // Stops the reading thread (after the file it is parsing) and waits for it.
    ~DiagramReadAhead();
    DiagramReadAhead(const DiagramReadAhead&) = delete;
    DiagramReadAhead& operator=(const DiagramReadAhead&) = delete;

    // The next file in list order, once it is read; valid until the next call. Throws what reading it threw.
    File& next();

private:
    void readAll();
    // Under the lock: whether the reader has room for one more file, and for half a window.
    bool readerMayRead() const;
    bool roomForHalfAWindow() const;

    const std::vector<std::string> paths_;
    const size_t inputFileLimit_;
    const bool trace_;
    const Window window_;

    std::mutex mutex_;
    std::condition_variable readerWakes_;
    std::condition_variable takerWakes_;
    // Files read but not taken yet, and the memory their parses hold.
    std::deque<std::unique_ptr<File>> ready_;
    size_t readyBytes_ = 0;
    // Files taken back, whose buffers are used again for later files; and the count of files in use.
    std::vector<std::unique_ptr<File>> spare_;
    size_t made_ = 0;
    bool stopping_ = false;
    bool readerWaiting_ = false;
    // While the taker waits: how many ready files it waits for.
    size_t takerWants_ = 0;
    std::exception_ptr failure_;
    size_t handedOut_ = 0;
    // The file last handed out, owned here until the next call.
    std::unique_ptr<File> taken_;
    // Last, so that it starts once everything above is made.
    std::thread reader_;
};
