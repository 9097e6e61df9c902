// Running the outside programs of the workbench and the simulation: always with an argument vector (never
// through a shell), the given working folder as current folder, standard input from /dev/null and both
// output streams into one log file. The callers learn the outcome from the files a program leaves.
#pragma once

#include <string>
#include <vector>

namespace ToolRunner {

// Runs argv to its end. `logPath` (relative to `workingFolder` unless absolute) receives standard output
// and error; empty sends them to /dev/null. Returns false when the program could not be started.
bool execAndWait(const std::vector<std::string>& argv, const std::string& workingFolder,
                 const std::string& logPath = std::string());
// The same, for a caller that needs the outcome: the exit code, or -1 when the program could not be
// started or did not exit normally (a crash).
int runToEnd(const std::vector<std::string>& argv, const std::string& workingFolder,
             const std::string& logPath = std::string());

// Opens `file` in the editor `editorPath` (the file as its one argument), or with xdg-open when no
// editor is set. Does not wait. False when nothing could be started.
bool openInEditor(const std::string& editorPath, const std::string& file, const std::string& workingFolder);
// The argument vector openInEditor starts.
std::vector<std::string> editorCommand(const std::string& editorPath, const std::string& file);

} // namespace ToolRunner
