// Syntax-error reports: a console line per error and a line in error_list.txt, which the workbench
// shows in the user's editor. A run that reported one withholds its result file.
#pragma once

#include "HandOffFiles.h"

#include <string>

// Set by the first reported syntax error of the run, never cleared.
extern bool syntaxErrorFlag;

namespace SyntaxErrors {

// In the current folder; grows over all files and runs until the workbench deletes it.
inline constexpr const char* listFileName = HandOffFiles::syntaxErrors;

// Reports an error on the line with 0-based index lineIndex of the source at sourcePath: writes
// "error in line N" to standard output, appends "path(N):text of that line" to the error list
// (created with its header line when missing) and sets syntaxErrorFlag.
void report(const std::string& sourcePath, int lineIndex);

// Makes the next report read its source again: called whenever the scanner starts on an input.
void forgetSource();

} // namespace SyntaxErrors
