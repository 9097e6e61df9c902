// Runs gcc and the programs it builds for the tests: with an argument vector, never through a shell,
// standard input from /dev/null and standard output and error into files of the scratch folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct RunResult {
    int exitCode = -1;  // -1 when the program could not be started or did not exit normally
    std::string output; // standard output
    std::string errors; // standard error
};

// Runs argv[0] (looked up in PATH when it holds no '/') in the current folder and waits for it.
RunResult runProgram(const std::vector<std::string>& argv);

// The text of the file; empty when it cannot be read.
std::string readText(const std::filesystem::path& path);
void writeText(const std::filesystem::path& path, const std::string& text);
