#include "Process.h"
#include "TestSupport/ScratchFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(Process, RunReportsExitCodeOutputFolderAndEnvironment) {
    TestSupport::ScratchFolder scratch("process");
    const fs::path& folder = scratch.path();
    std::string log = (folder / "log").string();

    // A fixed shell script stands in for a child program.
    EXPECT_EQ(Process::run({"/bin/sh", "-c", "pwd; echo $KELVANE_PROBE; echo oops >&2; exit 3"},
                           {.workingFolder = folder.string(),
                            .outputPath = log,
                            .errorPath = log,
                            .environment = {"KELVANE_PROBE=replaced"}}),
              3);
    EXPECT_EQ(*TextFile::read(log), fs::canonical(folder).string() + "\nreplaced\noops\n");

    EXPECT_EQ(Process::run({"true"}), 0);
    EXPECT_EQ(Process::run({(folder / "no-such-program").string()}), -1);
    EXPECT_EQ(Process::run({}), -1);
}

namespace {

Process::RunOptions endingWithCaller(bool ends = true, std::string workingFolder = std::string()) {
    Process::RunOptions options;
    options.workingFolder = std::move(workingFolder);
    options.endsWithCaller = ends;
    return options;
}

// Whether the process runs: one that has ended is gone or a zombie waiting for its new parent to reap it.
bool running(int pid) {
    const std::optional<std::string> stat = TextFile::read("/proc/" + std::to_string(pid) + "/stat");
    if (!stat)
        return false;
    const size_t end = stat->rfind(')');
    return end != std::string::npos && end + 2 < stat->size() && (*stat)[end + 2] != 'Z';
}

} // namespace

// A program killed while its tool runs takes the tool with it: nothing goes on writing for a run that is
// gone. A tool started without asking for that outlives it.
TEST(Process, AChildThatEndsWithItsCallerDiesWhenTheProgramIsKilled) {
    for (bool endsWithCaller : {true, false}) {
        SCOPED_TRACE(endsWithCaller);
        int reported[2];
        ASSERT_EQ(::pipe(reported), 0);
        const pid_t program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            const int tool = Process::start({"sleep", "30"}, endingWithCaller(endsWithCaller));
            (void)!::write(reported[1], &tool, sizeof tool);
            ::pause();
            ::_exit(0);
        }
        int tool = -1;
        ASSERT_EQ(::read(reported[0], &tool, sizeof tool), ssize_t(sizeof tool));
        ::close(reported[0]);
        ::close(reported[1]);
        ASSERT_GT(tool, 0);
        ::kill(program, SIGKILL);
        ::waitpid(program, nullptr, 0);
        // The tool, handed to init, is gone at once or not at all.
        bool gone = false;
        for (int i = 0; i < 200 && !gone; ++i) {
            gone = !running(tool);
            if (!gone)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(gone, endsWithCaller);
        if (!gone)
            ::kill(tool, SIGKILL);
    }
}

TEST(Process, AChildThatEndsWithItsCallerRunsAsAnyOther) {
    TestSupport::ScratchFolder scratch("process-ends");
    const fs::path& folder = scratch.path();
    const std::string log = (folder / "log").string();
    Process::RunOptions options = endingWithCaller(true, folder.string());
    options.outputPath = log;
    options.errorPath = log;
    options.environment = {"KELVANE_PROBE=replaced"};
    EXPECT_EQ(Process::run({"/bin/sh", "-c", "pwd; echo $KELVANE_PROBE; echo oops >&2; exit 3"}, options), 3);
    EXPECT_EQ(*TextFile::read(log), fs::canonical(folder).string() + "\nreplaced\noops\n");
    EXPECT_EQ(Process::run({"true"}, endingWithCaller()), 0);
    EXPECT_EQ(Process::run({(folder / "no-such-program").string()}, endingWithCaller()), -1);
    EXPECT_EQ(Process::run({"/bin/sh"}, endingWithCaller(true, (folder / "absent").string())), -1);
}
