// Syntax-error reports: a console line per error and a line in error_list.txt, which the workbench
// shows in the user's editor. A run that reported one withholds its result file.
#pragma once

#include "HandOffFiles.h"

#include <optional>
#include <string>
#include <vector>

// The syntax errors one parser reported: each is written out at once; what stays is whether there was
// one, and the lines of the source last reported on, so that a file with many errors is read once.
class SyntaxErrors {
public:
    // In the current folder; grows over all files and runs until the workbench deletes it.
    static constexpr const char* listFileName = HandOffFiles::syntaxErrors;

    // Reports an error on the line with 0-based index lineIndex of the source at sourcePath: writes
    // "error in line N" to standard output, appends "path(N):text of that line" to the error list and
    // sets syntaxErrorFlag.
    void report(const std::string& sourcePath, int lineIndex);

    // Makes the next report read its source again: called whenever the parser starts on an input.
    void forgetSource() { lastSource_.reset(); }

    // Set by the first error reported, never cleared.
    bool syntaxErrorFlag() const { return syntaxErrorFlag_; }

    // Appends the line (without its line end) to the error list, which is created with its header line
    // when missing.
    static void appendToList(const std::string& line);

private:
    // The text of the line, empty when the source cannot be read or has no such line.
    std::string sourceLine(const std::string& sourcePath, int lineIndex);

    struct ReadSource {
        std::string path;
        std::vector<std::string> lines;
    };
    std::optional<ReadSource> lastSource_;
    bool syntaxErrorFlag_ = false;
};
