// Starts the outside programs the commands open for the user (the editor on a source, the browser on the
// print pages) without waiting for them. Tests divert the starts to a recorder.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Starts argv (an argument vector, never a shell) in `workingFolder`; false when it could not start.
bool startUserProgram(const std::vector<std::string>& argv, const std::string& workingFolder);

// Diverts every start to `recorder`, whose answer is returned; an empty function restores the starts.
void setUserProgramRecorder(std::function<bool(const std::vector<std::string>& argv)> recorder);
