// Writes a run's finished diagrams into their files and closes them on a thread of its own, so the
// analyser draws the next diagram meanwhile: creating, filling and closing some ten thousand files is a
// large part of a run's time, most of it in the kernel.
// The files are created by whoever draws them (the name is taken on disk at once and a file that cannot
// be created is known at once); only the text and the close are handed over. The run waits for the writer
// (finish, or the destructor) before it goes on to what comes after the diagrams.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class DiagramWriter {
public:
    DiagramWriter() = default;
    // Waits until every diagram handed over is written.
    ~DiagramWriter();
    DiagramWriter(const DiagramWriter&) = delete;
    DiagramWriter& operator=(const DiagramWriter&) = delete;

    // Takes over `fd`, a file open for writing: writes `text` into it and closes it. Waits first while
    // the texts not yet written hold more than a bound, so a slow disk does not pile the diagrams up in
    // memory.
    void write(int fd, std::string text);
    // Waits until every diagram handed over so far is written and closed. False when one of them, since
    // the last call, could not be written completely or closed.
    bool finish();

private:
    struct Diagram {
        int fd;
        std::string text;
    };

    void writeQueued();

    std::mutex mutex_;
    std::condition_variable queued_;  // a diagram was handed over, or the writer is to stop
    std::condition_variable written_; // a diagram was written
    std::deque<Diagram> queue_;
    size_t queuedBytes_ = 0;
    bool writing_ = false; // the thread holds a diagram taken from the queue
    bool stopping_ = false;
    bool failed_ = false;
    std::thread thread_; // started with the first diagram
};

// Writes `text` into `fd` and closes it; false when not all of it was written or the close failed.
bool writeAndClose(int fd, std::string_view text);
