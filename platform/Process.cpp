/*
 * Starts other programs with their input empty and their output sent to files or the null device,
 * and collects how they end. The pid that start returns goes to one of the waiting functions,
 * which reaps the child, so an ending can be collected once. A detached program's pid is not
 * handed out; a thread of its own reaps it. Both kinds of start inside start take the same
 * argument and environment arrays.
 */
#include "Process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Process {

bool startDetached(const std::vector<std::string>& argv, const std::string& workingFolder) {
    if (argv.empty() || argv[0].empty())
        return false;
    // The pointers lead into the strings of argv, which outlive the spawn call; the list must end
    // with a null.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    // In a session of its own the program is cut off from the caller's terminal, so a hangup or
    // Ctrl-C there does not reach it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0)
        return false;
    // Nobody reads the exit code, but the child must not stay a zombie.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

namespace {

// The program file argv[0] names: itself when it holds a '/', else the first executable file of that name
// in PATH (as posix_spawnp looks it up). Empty when there is none.
std::string programFile(const std::string& name) {
    // Not checked here: a wrong path shows when the exec fails.
    if (name.find('/') != std::string::npos)
        return name;
    const char* path = ::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const size_t end = folders.find(':');
        std::string folder(folders.substr(0, end));
        // An empty entry in PATH means the current folder, so "/bin::/opt" tries "./name" second.
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        struct stat info {};
        // A folder can pass the X_OK test too, hence the test for a regular file.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        // The last entry has no ':' after it. Going on would add 1 to npos, giving 0, and try the
        // same entry forever.
        if (end == std::string_view::npos)
            return std::string();
        folders.remove_prefix(end + 1);
    }
}

// Opens `path` onto `target` in the child; only calls that are safe between fork and exec.
bool openOnto(int target, const char* path, int flags) {
    // The mode counts when the flags hold O_CREAT; a file made here is its owner's alone.
    const int fd = ::open(path, flags, 0600);
    if (fd < 0)
        return false;
    // open takes the lowest free descriptor, which is the target itself if that was closed.
    // Closing it below would then undo the work.
    if (fd == target)
        return true;
    const bool ok = ::dup2(fd, target) == target;
    ::close(fd);
    return ok;
}

// The child of a program that must end with the thread that started it: the system kills it when that
// thread ends, the whole program's end by a kill included. posix_spawn cannot ask for that, so this is
// fork and exec, with the exec's failure sent back through a pipe that the exec closes.
int startEndingWithCaller(char* const* args, char* const* envp, const RunOptions& options) {
    // Looked up before the fork, since it allocates memory, which the child of a program with
    // several threads must not do.
    const std::string program = programFile(args[0]);
    if (program.empty())
        return -1;
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return -1;
    const pid_t parent = ::getpid();
    const int created = O_WRONLY | O_CREAT | O_TRUNC;
    // One file opened twice would have two write positions, and output and errors would overwrite
    // each other. A duplicated descriptor shares one position.
    const bool sharedError = !options.errorPath.empty() && options.errorPath == options.outputPath;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        // Holds the first error number; once it is set, the later steps are passed over and it is
        // reported.
        int failure = 0;
        // If the parent died before prctl took effect, no signal would come. The child has a new
        // parent by then, which getppid shows.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
            ::_exit(127); // the parent is gone already
        // Comes before the files are opened, so relative output paths are taken from the working
        // folder.
        if (!options.workingFolder.empty() && ::chdir(options.workingFolder.c_str()) != 0)
            failure = errno;
        if (!failure && !openOnto(STDIN_FILENO, "/dev/null", O_RDONLY))
            failure = errno;
        if (!failure && !openOnto(STDOUT_FILENO,
                                  options.outputPath.empty() ? "/dev/null" : options.outputPath.c_str(),
                                  options.outputPath.empty() ? O_WRONLY : created))
            failure = errno;
        if (!failure && sharedError && ::dup2(STDOUT_FILENO, STDERR_FILENO) != STDERR_FILENO)
            failure = errno;
        if (!failure && !sharedError &&
            !openOnto(STDERR_FILENO, options.errorPath.empty() ? "/dev/null" : options.errorPath.c_str(),
                      options.errorPath.empty() ? O_WRONLY : created))
            failure = errno;
        if (!failure) {
            ::execve(program.c_str(), args, envp);
            failure = errno;
        }
        (void)!::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        return -1;
    }
    int failure = 0;
    ssize_t got;
    // Waits for the exec or the child's report. The read can end because the parent has closed its
    // own copy of the write end; otherwise the pipe would stay open.
    while ((got = ::read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    // Bytes mean that a step failed. Zero means that the write end closed with nothing written, as
    // a successful exec does.
    if (got > 0) {
        // The caller gets no pid to wait for, so the failed child is reaped here.
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return -1;
    }
    return int(pid);
}

} // namespace

int start(const std::vector<std::string>& argv, const RunOptions& options) {
    if (argv.empty() || argv[0].empty())
        return -1;
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // The given entries come first, then each inherited one whose name was not given: "LANG=C" in
    // the options keeps out an inherited "LANG=de_DE".
    std::vector<std::string> environment = options.environment;
    for (char** entry = environ; *entry; ++entry) {
        std::string_view inherited(*entry);
        std::string_view name = inherited.substr(0, inherited.find('='));
        bool replaced = false;
        for (const std::string& given : options.environment)
            replaced = replaced || std::string_view(given).substr(0, given.find('=')) == name;
        if (!replaced)
            environment.emplace_back(inherited);
    }
    std::vector<char*> envp;
    // Pointers are taken once the list is complete, since adding entries may move the strings.
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    if (options.endsWithCaller)
        return startEndingWithCaller(args.data(), envp.data(), options);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order they are added, so this one makes relative output paths start
    // from the working folder, as in startEndingWithCaller.
    if (!options.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const int created = O_WRONLY | O_CREAT | O_TRUNC;
    if (options.outputPath.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.outputPath.c_str(), created, 0600);
    // Must follow the action that opens standard output, whose descriptor it copies.
    if (!options.errorPath.empty() && options.errorPath == options.outputPath)
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    else if (options.errorPath.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, options.errorPath.c_str(), created, 0600);

    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? int(pid) : -1;
}

// Gives -1 both for a program ended by a signal and for a pid that cannot be waited for, including
// the -1 of a failed start.
int wait(int pid) {
    if (pid <= 0)
        return -1;
    int status = 0;
    pid_t rc;
    while ((rc = ::waitpid(pid_t(pid), &status, 0)) < 0 && errno == EINTR) {
    }
    if (rc != pid_t(pid))
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Empty means still running; the signal that ended a program is dropped here, so callers who need
// it use waitForEnding.
std::optional<int> waitFor(int pid, int timeoutMs) {
    std::optional<Ending> ending = waitForEnding(pid, timeoutMs);
    if (!ending)
        return std::nullopt;
    return ending->exitCode;
}

std::string signalName(int signal) {
    const char* abbreviation = ::sigabbrev_np(signal);
    const char* description = ::strsignal(signal);
    // Numbers without an abbreviation are given as digits; 9 becomes "SIGKILL (Killed)".
    if (!abbreviation)
        return std::to_string(signal);
    return "SIG" + std::string(abbreviation) + (description ? " (" + std::string(description) + ")" : "");
}

std::optional<Ending> waitForEnding(int pid, int timeoutMs) {
    // An ending rather than nullopt, so that a caller who asks again until the program has ended
    // does not do so forever.
    if (pid <= 0)
        return Ending{};
    // The steady clock is not moved by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        // Asks without blocking, about every 10 ms, and before looking at the deadline, so a
        // timeout of 0 still asks once.
        pid_t rc = ::waitpid(pid_t(pid), &status, WNOHANG);
        if (rc == pid_t(pid)) {
            // An exit with code 3 gives {3, 0}; an end by SIGKILL gives {-1, 9}.
            if (WIFEXITED(status))
                return Ending{WEXITSTATUS(status), 0};
            return Ending{-1, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
        }
        if (rc < 0 && errno != EINTR)
            return Ending{};
        // The child is neither killed nor reaped on a timeout, so the same pid can be waited for
        // again.
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool kill(int pid) {
    // Zero or a negative pid would signal a whole group of processes, and -1 is what a failed
    // start returns. A killed child must still be waited for.
    return pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0;
}

int run(const std::vector<std::string>& argv, const RunOptions& options) {
    // A failed start needs no test here, because wait turns its -1 into -1.
    return wait(start(argv, options));
}

} // namespace Process
