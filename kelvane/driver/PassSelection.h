// The optimisation passes a run asks for, in the order they are to run, and the two tiers they form. The
// command line names them by letters, or the model settings switch them on; this turns either into the
// list the pass register runs.
#pragma once

#include <string_view>
#include <vector>

// Every pass a letter can select, named after its class.
enum class Pass {
    OxpProfiler,        // constant folding
    AssignmentUnfolder, // unfolding of assignments into their uses
    AssignmentRemover,  // removal of assignments nothing reads
    DefVarMover,        // definition moving
    DefVarReplacer,     // array scalar replacement
    OiuForProfiler,     // for-loop fusion
    OcsProfiler,        // constant-condition if removal
    OiuIfProfiler,      // if merging
    IfReplacer,         // if to ?: replacement
    OerProfiler         // power-of-two arithmetic to shifts
};

// The class name of the pass ("KoOxpProfiler", ...).
std::string_view passClassName(Pass pass);

// How the assignment unfolder chooses what to unfold.
enum class UnfoldMode { All = 0, OnlyConstant = 1, ExceptArray = 2 };

class PassSelection {
public:
    // Appends the passes of one letter; a letter that names no pass is ignored, a repeated one appends
    // its passes again.
    void addLetter(char letter);
    void addLetters(std::string_view letters);

    // The passes in run order; the same pass may stand more than once.
    const std::vector<Pass>& passes() const { return passes_; }
    // The register's first tier is its first count1 positions, whichever letters put passes there;
    // count2 counts the passes of the letters that are meant for the second tier.
    int count1() const { return count1_; }
    int count2() const { return count2_; }
    UnfoldMode unfoldMode() const { return unfoldMode_; }

private:
    void append(Pass pass, int& counter);

    std::vector<Pass> passes_;
    int count1_ = 0;
    int count2_ = 0;
    UnfoldMode unfoldMode_ = UnfoldMode::All;
    // Set by the unfolder's letters; a d after them appends no definition mover.
    bool unfolderSelected_ = false;
};
