// Starting other programs: always with an argument vector, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace Process {

// Starts argv[0] (looked up in PATH when it holds no '/') with the given arguments in `workingFolder`
// (the current folder when empty), standard input from /dev/null and standard output and error sent to
// /dev/null, in a session of its own so that it has no terminal. The child is reaped in the background.
// Returns false when the program could not be started.
bool startDetached(const std::vector<std::string>& argv, const std::string& workingFolder = std::string());

} // namespace Process
