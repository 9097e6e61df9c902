/*
 * Runs a program to its end with its output going to two files, then reads both back into the
 * RunResult and deletes them.
 */
#include "GccRun.h"

#include "Process.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

RunResult runProgram(const std::vector<std::string>& argv) {
    static int runNumber = 0;
    // The process id keeps apart test processes that share a folder, and the counter keeps apart
    // the runs of one process, as in run-4711-2.out.
    const std::string stem = "run-" + std::to_string(::getpid()) + "-" + std::to_string(++runNumber);
    const std::string outPath = stem + ".out";
    const std::string errPath = stem + ".err";

    RunResult result;
    Process::RunOptions options;
    options.outputPath = outPath;
    options.errorPath = errPath;
    result.exitCode = Process::run(argv, options);
    result.output = readText(outPath);
    result.errors = readText(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return result;
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}
