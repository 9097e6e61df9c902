/*
 * Runs an external program to its end and returns its exit code with all it wrote. The child's
 * standard output and error go to two files in the current folder, which are read back once it has
 * ended and then removed. The two helpers move whole files in binary mode, so line ends stay as
 * they are.
 */
#include "GccRun.h"

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

RunResult runProgram(const std::vector<std::string>& argv) {
    static int runNumber = 0;
    // The process id keeps test processes in one folder apart and the counter keeps one process's
    // runs apart: the third run of process 812 writes run-812-3.out.
    const std::string stem = "run-" + std::to_string(::getpid()) + "-" + std::to_string(++runNumber);
    const std::string outPath = stem + ".out";
    const std::string errPath = stem + ".err";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    // The pointers borrow argv's strings, and the null ends the list as posix_spawnp requires.
    arguments.push_back(nullptr);

    RunResult result;
    pid_t child = 0;
    // If the spawn fails or a signal ends the child, exitCode keeps the value RunResult gave it.
    if (posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ) == 0) {
        int status = 0;
        if (waitpid(child, &status, 0) == child && WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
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
