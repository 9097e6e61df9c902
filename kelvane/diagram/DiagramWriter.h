// Creates a run's finished diagrams' files, writes them and closes them on a thread of its own, so the
// analyser draws the next diagram meanwhile: creating, filling and closing some ten thousand files is a
// large part of a run's time, most of it in the kernel. The run waits for the writer (finish, or the
// destructor) before it goes on to what comes after the diagrams.
#pragma once

#include "BackgroundWriter.h"
#include "diagram/DiagramText.h"

#include <mutex>
#include <string>
#include <string_view>

class DiagramWriter {
public:
    DiagramWriter();

    // Creates (or empties) the file at `path`, writes `text` into it and closes it. Waits first while the
    // texts not yet written hold more than a bound, so a slow disk does not pile the diagrams up in memory.
    void write(std::string path, DiagramText text);
    // Waits until every diagram handed over so far is written and closed. False when one of them, since
    // the last call, could not be created, written completely or closed.
    bool finish() { return writer_.waitAllWritten(); }
    // The first file that could not be written, once finish has said so.
    std::string firstFailure() const;

private:
    struct Diagram {
        std::string path;
        DiagramText text;
    };
    // Written by the writing thread.
    mutable std::mutex failureMutex_;
    std::string firstFailure_;

    // Going away, it writes every diagram handed over.
    BackgroundWriter<Diagram> writer_;
};

// Creates (or empties) the file at `path`, writes `text` into it and closes it; false when it could not be
// created, not all of the text was written or the close failed.
bool writeDiagram(const std::string& path, std::string_view text);
