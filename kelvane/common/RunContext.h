// What one run of the analyser carries through its stages besides the program: the settings the passes
// and writers read, the stream the passes trace their work on, the sink of the progress lines and the
// passes' change counts. The driver makes one for its run; a stage run on its own (a test) makes its own,
// and two contexts share nothing.
#pragma once

#include "common/DiagramOptions.h"
#include "common/ProgressSink.h"

#include <iostream>
#include <ostream>

// The changes each pass made in the run, printed by the pass after each of its runs.
struct PassCounts {
    unsigned foldedIfs = 0;     // constant-condition ifs replaced or removed
    unsigned shiftRewrites = 0; // products and quotients made shifts
    unsigned ifMerges = 0;      // ifs merged into the one before
    unsigned loopFusions = 0;   // for loops fused into the one before
    unsigned unfoldings = 0;    // assignments unfolded into their reads
    unsigned assignmentRemovals = 0;
    unsigned definitionMoves = 0;
    unsigned definitionRemovals = 0;
    unsigned arrayReplacements = 0; // one-element arrays made plain variables
    unsigned ifReplacements = 0;    // if-else statements made one conditional assignment
};

class RunContext {
public:
    // The trace on standard output, the progress lines nowhere.
    RunContext() : trace_(std::cout), progress_(none_) {}
    RunContext(std::ostream& trace, ProgressSink& progress) : trace_(trace), progress_(progress) {}
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    std::ostream& trace() const { return trace_; }
    ProgressSink& progress() const { return progress_; }

    // The assignment unfolder's mode: 0 "All", 1 "Only Constant", 2 "Except Array"; every mode unfolds
    // alike.
    int unfoldMode = 0;
    // Where the run's diagrams and lists go and how the diagrams are drawn.
    DiagramOptions diagramOptions;
    PassCounts counts;

private:
    NoProgress none_;
    std::ostream& trace_;
    ProgressSink& progress_;
};
