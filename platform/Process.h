// Starting other programs: always with an argument vector, never through a shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Process {

// Starts argv[0] (looked up in PATH when it holds no '/') with the given arguments in `workingFolder`
// (the current folder when empty), standard input from /dev/null and standard output and error sent to
// /dev/null, in a session of its own so that it has no terminal. The child is reaped in the background.
// Returns false when the program could not be started.
bool startDetached(const std::vector<std::string>& argv, const std::string& workingFolder = std::string());

struct RunOptions {
    std::string workingFolder; // the current folder when empty
    std::string outputPath;    // standard output goes here (created, mode 0600), /dev/null when empty
    std::string errorPath;     // standard error likewise; the same path as outputPath shares that file
    // "NAME=value" entries that replace the inherited variables of those names.
    std::vector<std::string> environment;
    // The child is killed when the thread that started it ends, the program's end by a kill included,
    // so that no tool of a run that is gone goes on writing into the folders of the next. That thread
    // must wait for the child.
    bool endsWithCaller = false;
};

// Runs argv[0] (looked up in PATH when it holds no '/') to its end, standard input from /dev/null.
// Returns its exit code, or -1 when it could not be started or did not exit normally.
int run(const std::vector<std::string>& argv, const RunOptions& options = {});

// Starts argv[0] as `run` does but returns at once: the child's process id, or -1 when it could not be
// started. The caller must reap the child with `wait` (or `waitFor` until it reports an end).
int start(const std::vector<std::string>& argv, const RunOptions& options = {});

// Waits for the child to end: its exit code, or -1 when it did not exit normally or is no child.
int wait(int pid);

// Waits at most `timeoutMs` milliseconds: the result of `wait` when the child ended (it is reaped then),
// nothing while it still runs.
std::optional<int> waitFor(int pid, int timeoutMs);

// How a child ended: its exit code, or the signal that ended it (exitCode -1 then).
struct Ending {
    int exitCode = -1;
    int signal = 0;
};

// As `waitFor`, with the signal of a child that did not exit normally.
std::optional<Ending> waitForEnding(int pid, int timeoutMs);

// A signal as a user can look it up: "SIGSEGV (Segmentation fault)", or its number alone.
std::string signalName(int signal);

// Ends the child at once (SIGKILL). The caller still reaps it with `wait`.
bool kill(int pid);

} // namespace Process
