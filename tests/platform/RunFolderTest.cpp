/*
 * Follows the life of a run's private folder: made under a given parent with a unique name,
 * removed when its object goes, and left over when the process is killed. Making a new run folder
 * also clears leftovers under the same parent. File locks tell a live run from a dead one, so the
 * second test covers both working and unsupported locking.
 */
#include "FileLocking.h"
#include "RunFolder.h"
#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(RunFolder, EachRunHasAPrivateFolderThatGoesWithIt) {
    TestSupport::ScratchFolder scratch("run-folder");
    std::string kept;
    {
        RunFolder first(scratch.path().string(), "generation.");
        RunFolder second(scratch.path().string(), "generation.");
        ASSERT_TRUE(first.made());
        ASSERT_TRUE(second.made());
        EXPECT_NE(first.path(), second.path());
        EXPECT_EQ(fs::path(first.path()).parent_path(), scratch.path());
        struct stat info {};
        ASSERT_EQ(::stat(first.path().c_str(), &info), 0);
        // The mask drops the file type bits, leaving the permissions: full access for the owner
        // and none for others.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        TestSupport::writeFile(fs::path(first.path()) / "sub/error_list.txt", "errors");
        kept = first.path();
    }
    EXPECT_FALSE(fs::exists(kept));
    // Looks at the parent as well, so nothing may remain beside the removed folders.
    EXPECT_TRUE(TestSupport::namesIn(scratch.path()).empty());
    EXPECT_FALSE(RunFolder(scratch.path().string() + "/absent", "generation.").made());
}

// A run killed with its folder in hand leaves it; the next run removes it, and nothing else: not a live
// run's folder, not the user's files and folders of similar names.
TEST(RunFolder, TheNextRunRemovesWhatAKilledRunLeftAndNothingElse) {
    TestSupport::ScratchFolder scratch("run-folder-left");
    const std::string parent = scratch.path().string();
    const pid_t child = ::fork();
    // The folder must belong to another process, because SIGKILL ends the child without running
    // the destructor that would remove it.
    if (child == 0) {
        RunFolder left(parent, "generation.");
        TestSupport::writeFile(fs::path(left.path()) / "__vandor_return.txt", "done");
        ::raise(SIGKILL);
    }
    ::waitpid(child, nullptr, 0);
    ASSERT_EQ(TestSupport::namesIn(scratch.path()).size(), 1u);
    const std::string leftover = TestSupport::namesIn(scratch.path())[0];
    // Near misses of a run folder's name: five characters after the dot, seven characters, and no
    // suffix at all. The entry written next has six characters there but is a file, not a folder.
    for (const char* name : {"generation.notes", "generation.ABCDEFG", "generation"})
        fs::create_directory(scratch.path() / name);
    TestSupport::writeFile(scratch.path() / "generation.Xy12Zq", "a file of the user's");

    RunFolder live(parent, "generation.");
    ASSERT_TRUE(live.made());
    // Constructing the live run was enough to clear the leftover; no separate call is made.
    EXPECT_FALSE(fs::exists(scratch.path() / leftover));
    // Made while the first run still holds its folder, so this clearing has to pass over a live
    // one.
    RunFolder next(parent, "generation.");
    EXPECT_TRUE(fs::exists(live.path()));
    for (const char* name : {"generation.notes", "generation.ABCDEFG", "generation", "generation.Xy12Zq"})
        EXPECT_TRUE(fs::exists(scratch.path() / name)) << name;

    // Where no lock can be had, a live run cannot be told from a leftover: none is removed.
    FileLocking::simulateUnsupported(true);
    {
        RunFolder unlocked(parent, "generation.");
        EXPECT_TRUE(unlocked.made());
        EXPECT_EQ(RunFolder::removeLeftovers(parent, "generation."), 0);
        EXPECT_TRUE(fs::exists(unlocked.path()));
    }
    // Switched back so that the simulation does not reach tests run later in the same process.
    FileLocking::simulateUnsupported(false);
}
