// Runs of other programs (the project's own, gcc, xmllint) from tests: always with an argument vector,
// never through a shell.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

struct RunResult {
    int exitCode = -1; // -1 when the program could not be started or did not exit normally
    std::string out;   // standard output
    std::string err;   // standard error
};

// Runs argv[0] (looked up in PATH when it holds no '/') to its end in `folder` (the current folder when
// empty), standard input from /dev/null, with the "NAME=value" entries of `environment` in place of the
// inherited variables of those names. Its output is kept outside `folder`, which holds only what the
// program writes itself.
RunResult runProgram(const std::vector<std::string>& argv, const std::filesystem::path& folder = {},
                     const std::vector<std::string>& environment = {});

} // namespace TestSupport
