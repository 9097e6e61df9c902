// The shared test helpers: scratch folders leave nothing behind, files keep their bytes, and program runs
// report their streams and exit code from the folder they were given.
#include "TestSupport/CurrentScratchFolder.h"
#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"
#include "TestSupport/ScratchFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace TestSupport;

// The folders get their permissions taken away so that the destructor has to restore access before
// it can remove them.
TEST(ScratchFolder, IsNewAndEmptyAndRemovedWithLockedContents) {
    fs::path kept;
    {
        ScratchFolder first("support");
        ScratchFolder second("support");
        EXPECT_NE(first.path(), second.path());
        EXPECT_TRUE(fs::is_empty(first.path()));
        writeFile(first / "locked/inner/file.txt", "x");
        // The inner folder is locked first: once the outer one has lost its search permission, a
        // path through it can no longer be reached.
        fs::permissions(first / "locked/inner", fs::perms::none);
        fs::permissions(first / "locked", fs::perms::owner_read);
        kept = first.path();
    }
    EXPECT_FALSE(fileExists(kept));
}

TEST(ScratchFolder, KeptFolderStays) {
    fs::path kept;
    {
        ScratchFolder folder("support");
        folder.keep();
        kept = folder.path();
    }
    EXPECT_TRUE(fs::is_directory(kept));
    // A kept folder is no longer removed by its object, so the test clears it by hand.
    fs::remove_all(kept);
}

TEST(CurrentScratchFolder, IsCurrentWhileItLives) {
    const fs::path before = fs::current_path();
    fs::path scratch;
    {
        CurrentScratchFolder folder("support");
        scratch = folder.path();
        // The system reports the current folder with links resolved, while the temporary folder's
        // path may lead through one; hence the canonical form.
        EXPECT_EQ(fs::current_path(), fs::canonical(scratch));
        // A relative name on purpose: finding the file under the scratch path next shows that
        // relative writes land there.
        writeFile("here.txt", "x");
        EXPECT_TRUE(fileExists(folder / "here.txt"));
    }
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_FALSE(fileExists(scratch));
}

TEST(Files, KeepEveryByteAndMakeParentFolders) {
    ScratchFolder folder("support");
    // The length is given because the text holds a null byte, where a plain C string would end
    // after four of the seven bytes.
    const std::string bytes("a\r\nb\0c\xff", 7);
    writeFile(folder / "sub/dir/data.bin", bytes);
    EXPECT_EQ(readFile(folder / "sub/dir/data.bin"), bytes);
    EXPECT_EQ(readFile(folder / "missing"), "");
    // The link's target is never made, so the link counts as existing while the target does not.
    fs::create_symlink(folder / "nowhere", folder / "dangling");
    EXPECT_TRUE(fileExists(folder / "dangling"));
    EXPECT_FALSE(fileExists(folder / "nowhere"));
}

TEST(RunProgram, CapturesStreamsExitCodeAndRunsInTheFolder) {
    ScratchFolder folder("support");
    // The shell prints its folder to standard output and the variable to standard error, so one
    // run shows the working folder, the environment and the separation of the streams.
    RunResult run =
        runProgram({"sh", "-c", "pwd; echo \"$GREETING\" >&2; exit 3"}, folder.path(), {"GREETING=hello"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, fs::canonical(folder.path()).string() + "\n");
    EXPECT_EQ(run.err, "hello\n");
    // The captured streams went to files elsewhere, so the run leaves its working folder empty.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(RunProgram, MissingProgramIsNoExitCode) {
    // A program that cannot be started gives -1, which no normal exit yields, as exit codes run
    // from 0 to 255.
    EXPECT_EQ(runProgram({"/nonexistent/program"}).exitCode, -1);
}
