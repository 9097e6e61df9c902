// Writes a run's finished diagrams into their files and closes them on a thread of its own, so the
// analyser draws the next diagram meanwhile: creating, filling and closing some ten thousand files is a
// large part of a run's time, most of it in the kernel.
// The files are created by whoever draws them (the name is taken on disk at once and a file that cannot
// be created is known at once); only the text and the close are handed over. The run waits for the writer
// (finish, or the destructor) before it goes on to what comes after the diagrams.
#pragma once

#include "BackgroundWriter.h"

#include <mutex>
#include <string>
#include <string_view>

class DiagramWriter {
public:
    DiagramWriter();

    // Takes over `fd`, the file `path` open for writing: writes `text` into it and closes it. Waits
    // first while the texts not yet written hold more than a bound, so a slow disk does not pile the
    // diagrams up in memory.
    void write(int fd, std::string text, std::string path);
    // Waits until every diagram handed over so far is written and closed. False when one of them, since
    // the last call, could not be written completely or closed.
    bool finish() { return writer_.waitAllWritten(); }
    // The first file that could not be written, once finish has said so.
    std::string firstFailure() const;

private:
    struct Diagram {
        int fd = -1;
        std::string text;
        std::string path;
    };
    // Written by the writing thread.
    mutable std::mutex failureMutex_;
    std::string firstFailure_;

    // Going away, it writes every diagram handed over.
    BackgroundWriter<Diagram> writer_;
};

// Writes `text` into `fd` and closes it; false when not all of it was written or the close failed.
bool writeAndClose(int fd, std::string_view text);
