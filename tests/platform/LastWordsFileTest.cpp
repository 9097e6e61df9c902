#include "LastWordsFile.h"
#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::readFile;

namespace {

// A refresh no test lasts: only the first line and the stops write the file.
constexpr std::chrono::milliseconds never = 24h;

TEST(LastWordsFile, KeepsLinesInMemoryUntilTheFileGoesAway) {
    TestSupport::ScratchFolder scratch("lastwords-held");
    const fs::path path = scratch.path() / "progress";
    {
        LastWordsFile file(path.string(), true, never);
        file.set("first stage, a long line\n");
        // The first line is written at once: a run that dies before the next still leaves one.
        EXPECT_EQ(readFile(path), "first stage, a long line\n");
        file.set("second\n");
        file.set("third\n");
        EXPECT_EQ(file.standing(), "third\n");
        EXPECT_EQ(readFile(path), "first stage, a long line\n");
        EXPECT_TRUE(file.writeNow());
        EXPECT_EQ(readFile(path), "third\n");
        file.set("the fourth and longest\n");
        file.set("fifth\n");
    }
    EXPECT_EQ(readFile(path), "fifth\n");
}

TEST(LastWordsFile, WritesEveryLineOnceTheRefreshHasPassed) {
    TestSupport::ScratchFolder scratch("lastwords-refresh");
    const fs::path path = scratch.path() / "progress";
    LastWordsFile file(path.string(), true, 0ms);
    for (const char* line : {"(9/10)\n", "(10/10)\n", "short\n", "a\nb\n"}) {
        file.set(line);
        EXPECT_EQ(readFile(path), line);
    }
}

TEST(LastWordsFile, RemovedLeavesNoFileUntilTheNextLine) {
    TestSupport::ScratchFolder scratch("lastwords-removed");
    const fs::path path = scratch.path() / "progress";
    {
        LastWordsFile file(path.string(), true, never);
        file.set("one\n");
        file.set("two\n");
        file.remove();
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(file.standing(), "");
    }
    EXPECT_FALSE(fs::exists(path));
    LastWordsFile file(path.string(), true, never);
    file.set("three\n");
    EXPECT_EQ(readFile(path), "three\n");
}

TEST(LastWordsFile, RefusesAPlantedLink) {
    TestSupport::ScratchFolder scratch("lastwords-link");
    const fs::path target = scratch.path() / "target";
    TestSupport::writeFile(target, "kept");
    fs::create_symlink(target, scratch.path() / "progress");
    {
        LastWordsFile file((scratch.path() / "progress").string(), true, never);
        file.set("written\n");
        EXPECT_FALSE(file.writeNow());
    }
    EXPECT_EQ(readFile(target), "kept");
}

// How a child process given two lines ends.
enum class Ending { Segfault, Abort, Terminate, TerminateAfterAnotherHandler };

// Runs in a child: the first line reaches the file at once, the second is held when the child ends.
// Returns the child's wait status.
int endChild(const fs::path& path, Ending ending) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (ending == Ending::TerminateAfterAnotherHandler)
            std::signal(SIGTERM, [](int) { ::_exit(42); });
        // A sanitizer's own handler, which reports a fault and exits, would be the handler before.
        if (ending == Ending::Segfault)
            std::signal(SIGSEGV, SIG_DFL);
        // Left to the process's end, as a run ending by exit would leave it.
        auto* file = new LastWordsFile(path.string(), true, never);
        file->set("preparing\n");
        file->set("drawing function f\n");
        switch (ending) {
        case Ending::Segfault:
            std::raise(SIGSEGV);
            break;
        case Ending::Abort:
            std::abort();
        case Ending::Terminate:
        case Ending::TerminateAfterAnotherHandler:
            ::kill(::getpid(), SIGTERM);
            break;
        }
        ::_exit(99); // not reached when the signal ends the child
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(LastWordsFile, AProcessEndingLeavesItsLastLine) {
    struct Case {
        Ending ending;
        int signal;   // the signal the child dies of, or 0
        int exitCode; // when it exits instead
    };
    for (const Case& c : {Case{Ending::Segfault, SIGSEGV, 0}, Case{Ending::Abort, SIGABRT, 0},
                          Case{Ending::Terminate, SIGTERM, 0}, Case{Ending::TerminateAfterAnotherHandler, 0, 42}}) {
        SCOPED_TRACE(static_cast<int>(c.ending));
        TestSupport::ScratchFolder scratch("lastwords-ending");
        const fs::path path = scratch.path() / "progress";
        const int status = endChild(path, c.ending);
        if (c.signal) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), c.signal);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
        }
        EXPECT_EQ(readFile(path), "drawing function f\n");
    }
}

// A process ending by exit (a fatal scanner error ends so) leaves its last line too. The child starts
// afresh (a forked copy of this process would run the exit handlers of other tests' threads); it finds
// the file through its environment, as it runs the test again up to the statement.
TEST(LastWordsFile, AProcessExitingLeavesItsLastLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr const char* variable = "LAST_WORDS_TEST_FILE";
    std::optional<TestSupport::ScratchFolder> scratch;
    if (!std::getenv(variable)) {
        scratch.emplace("lastwords-exit");
        ::setenv(variable, (scratch->path() / "progress").c_str(), 1);
    }
    const std::string path = std::getenv(variable);
    EXPECT_EXIT(
        {
            auto* file = new LastWordsFile(path, true, never);
            file->set("preparing\n");
            file->set("drawing function f\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    ::unsetenv(variable);
    EXPECT_EQ(readFile(path), "drawing function f\n");
}

} // namespace
