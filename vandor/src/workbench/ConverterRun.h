// One run of the converter over a model's diagrams: the list of the diagram folder's entries is written to
// input_files, the converter runs in the working folder, and at its end the stop file is left behind and
// the list removed. The thread that calls run() alone starts, waits for and reaps the converter; cancel()
// from any other thread only creates the stop file, which the converter polls.
#pragma once

#include "workbench/GenerationHold.h"

#include <atomic>
#include <memory>
#include <string>

struct ConverterRequest {
    std::string workingFolder;
    std::string tolvernPath;
    std::string svgFolder; // M/SVG
    std::string mdlPath;   // <simulinkModelFolder>/<modelName>.mdl
    // The generation's lock and working folder, kept until the run is gone: no other generation of the
    // model may empty the diagrams while the converter reads them.
    std::shared_ptr<GenerationHold> generation = {};
    // Where the converter's log is copied when the run is over, for a working folder that goes with the
    // run; empty: no copy.
    std::string keptLogFolder = {};
};

class ConverterRun {
public:
    explicit ConverterRun(ConverterRequest request) : request_(std::move(request)) {}

    // Runs to the converter's end. False when it could not be started. A converter that ignores the
    // stop file is ended `killGraceMs` after cancel().
    bool run();
    void cancel();
    bool done() const { return done_; }
    // The converter's exit code once done: -1 when it could not start, crashed or was ended.
    int exitCode() const { return exitCode_; }
    // The converter's messages, in the working folder.
    static constexpr const char* logName = "tolvern.log";
    // Once done: the converter's log, or its copy when one was asked for.
    std::string logPath() const;
    bool cancelled() const { return cancelled_; }
    // Once done: whether the converter wrote the model (a stopped or failed run leaves the file as it was).
    bool modelWritten() const { return modelWritten_; }
    // Once done, when the model was not written: whether a model of an earlier run is still there, which
    // does not match the new diagrams. It is left where it is: the converter replaces the file only once
    // the new model is complete, and no other file of the user's is moved over.
    bool earlierModelKept() const { return earlierModelKept_; }

    int killGraceMs = 10000;

private:
    ConverterRequest request_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
    std::atomic<int> exitCode_{-1};
    // Written by run() before done_ is set; read only after done().
    bool modelWritten_ = false;
    bool earlierModelKept_ = false;
};

// Writes the bare names of every entry of `folder`, sorted by name, one a line (LF), to `listPath`.
bool writeConverterInputs(const std::string& folder, const std::string& listPath);
