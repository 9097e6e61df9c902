/*
 * Tests emptying a folder in two stages: emptyFolder takes the entries out of sight before it
 * returns, and a background deletion removes them from a hidden sibling folder afterwards. For
 * that reason the tests call waitForDeletions before they look at the parent folder. Around this
 * they check what has to survive: kept names, subfolders, link targets, folders of other origin,
 * and an aside folder that is locked. One test kills a child in the middle of a clearing and lets
 * the next clearing finish.
 */
#include "FolderClearing.h"
#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Used for the cleared folder itself. Where hidden aside folders matter, the tests call
// TestSupport::namesIn, whose expected results include names that begin with a dot.
std::vector<std::string> namesIn(const fs::path& folder) {
    return TextFile::listFolder(folder.string(), "*");
}

} // namespace

TEST(FolderClearing, EmptiesFilesAndKeepsNamedFilesSubFoldersAndLinkTargets) {
    TestSupport::ScratchFolder scratch("folder-clearing");
    const fs::path svg = scratch.path() / "model" / "SVG";
    const fs::path elsewhere = scratch.path() / "documents";
    fs::create_directories(svg / "sub");
    fs::create_directories(elsewhere);
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(TextFile::write((svg / ("f" + std::to_string(i) + ".svg")).string(), "<svg/>"));
    ASSERT_TRUE(TextFile::write((svg / "__vandor_define.h").string(), "#define X 1\n"));
    ASSERT_TRUE(TextFile::write((svg / "sub" / "inner.txt").string(), "inner"));
    ASSERT_TRUE(TextFile::write((elsewhere / "letter.txt").string(), "mine"));
    fs::create_symlink(elsewhere, svg / "link");
    // A folder made anew under the common umask 022 would get 0755, so 0750 shows whether the
    // clearing preserved the mode.
    ASSERT_EQ(::chmod(svg.c_str(), 0750), 0);

    ASSERT_TRUE(FolderClearing::emptyFolder(svg.string(), {"__vandor_define.h"}));
    // Checked before any wait: the 500 files and the link must be out of the folder by the time
    // emptyFolder returns, even if their deletion is still running.
    EXPECT_EQ(namesIn(svg), (std::vector<std::string>{"__vandor_define.h", "sub"}));
    EXPECT_EQ(*TextFile::read((svg / "__vandor_define.h").string()), "#define X 1\n");
    EXPECT_EQ(*TextFile::read((svg / "sub" / "inner.txt").string()), "inner");
    EXPECT_EQ(fs::status(svg).permissions() & fs::perms::all, static_cast<fs::perms>(0750));

    // Until this returns, a hidden folder with the moved entries may still stand beside SVG, and
    // the listing of the parent could differ from run to run.
    FolderClearing::waitForDeletions();
    // The old folder went in the background, a link inside it without its target.
    EXPECT_EQ(TestSupport::namesIn(svg.parent_path()), std::vector<std::string>{"SVG"});
    EXPECT_EQ(*TextFile::read((elsewhere / "letter.txt").string()), "mine");
}

// SVG itself is empty here, so whatever disappears from model does so because the clearing also
// looks for leftovers beside the folder it was given. The leftover that goes has six characters
// after "deleting-"; the one ending in "toolong" has seven and stays.
TEST(FolderClearing, DeletesOnlyWhatAnEarlierClearingLeftBehind) {
    TestSupport::ScratchFolder scratch("folder-clearing-leftover");
    const fs::path model = scratch.path() / "model";
    fs::create_directories(model / "SVG");
    // Ours: the files an earlier clearing moved aside before it was killed.
    fs::create_directories(model / ".SVG.vandor-deleting-Ab3xYz");
    ASSERT_TRUE(TextFile::write((model / ".SVG.vandor-deleting-Ab3xYz" / "a.svg").string(), ""));
    // Ours by name, but holding a folder no clearing puts there: that stays.
    fs::create_directories(model / ".SVG.vandor-deleting-Qq1234" / "deep");
    ASSERT_TRUE(TextFile::write((model / ".SVG.vandor-deleting-Qq1234" / "b.svg").string(), ""));
    // Not ours: the user's hidden folders, one named as an older program named its own, which may hold
    // what it failed to move back; a name that only begins alike; a folder of another work folder.
    fs::create_directories(model / ".SVG.deleting-1-0" / "kept-by-user");
    ASSERT_TRUE(TextFile::write((model / ".SVG.deleting-1-0" / "__vandor_define.h").string(), "#define A"));
    fs::create_directories(model / ".SVG.vandor-deleting-toolong");
    fs::create_directories(model / ".SVGx");
    fs::create_directories(model / "WORK");

    ASSERT_TRUE(FolderClearing::emptyFolder((model / "SVG").string(), {}));
    FolderClearing::waitForDeletions();
    // Seven folders were made in model and six remain: only the one ending in Ab3xYz is gone.
    EXPECT_EQ(TestSupport::namesIn(model),
              (std::vector<std::string>{".SVG.deleting-1-0", ".SVG.vandor-deleting-Qq1234",
                                        ".SVG.vandor-deleting-toolong", ".SVGx", "SVG", "WORK"}));
    // The plain file b.svg was deleted, while the folder deep kept its parent in place. A matching
    // name therefore does not mean that the whole tree below it goes.
    EXPECT_EQ(TestSupport::namesIn(model / ".SVG.vandor-deleting-Qq1234"), std::vector<std::string>{"deep"});
    EXPECT_EQ(*TextFile::read((model / ".SVG.deleting-1-0" / "__vandor_define.h").string()), "#define A");
}

TEST(FolderClearing, AnAsideFolderAClearingAtWorkHoldsIsLeftToIt) {
    TestSupport::ScratchFolder scratch("folder-clearing-live");
    const fs::path model = scratch.path() / "model";
    const fs::path live = model / ".TEMP.vandor-deleting-Live01";
    fs::create_directories(model / "TEMP");
    fs::create_directories(live);
    ASSERT_TRUE(TextFile::write((live / "moved.c").string(), ""));
    // An flock lock belongs to the open file description, so this descriptor conflicts with one
    // opened separately, even in the same process. That lets the test play the part of another
    // clearing at work.
    const int held = ::open(live.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(FolderClearing::emptyFolder((model / "TEMP").string(), {}));
    FolderClearing::waitForDeletions();
    EXPECT_EQ(TestSupport::namesIn(live), std::vector<std::string>{"moved.c"});

    ::close(held);
    // Closing the only descriptor released the lock, so the same aside folder now counts as left
    // behind and goes together with moved.c.
    ASSERT_TRUE(FolderClearing::emptyFolder((model / "TEMP").string(), {}));
    FolderClearing::waitForDeletions();
    EXPECT_EQ(TestSupport::namesIn(model), std::vector<std::string>{"TEMP"});
}

// A clearing killed after any of its moves (kill -9, a crash, a logout) has left every kept entry where it
// was, and the next clearing finishes the work.
TEST(FolderClearing, AKillAtAnyMomentLosesNothingKept) {
    TestSupport::ScratchFolder scratch("folder-clearing-kill");
    const fs::path model = scratch.path() / "model";
    const fs::path temp = model / "TEMP";
    constexpr int files = 6;
    // The kill comes after the first move, in the middle, and after the last of the six files,
    // when everything movable is aside but nothing more has been done.
    for (int killAfter : {1, 3, files}) {
        SCOPED_TRACE(killAfter);
        fs::remove_all(model);
        fs::create_directories(temp);
        for (int i = 0; i < files; ++i)
            ASSERT_TRUE(TextFile::write((temp / ("f" + std::to_string(i) + ".c")).string(), "int x;"));
        ASSERT_TRUE(TextFile::write((temp / "__vandor_define.h").string(), "#define USER_LIMIT 42\n"));
        fs::create_directories(temp / "kept-by-user");
        ASSERT_TRUE(TextFile::write((temp / "kept-by-user" / "notes.txt").string(), "my notes"));

        FolderClearing::waitForDeletions(); // the deleter holds no lock a child could inherit
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int moved = 0;
            // The callback counts the moves. SIGKILL cannot be caught, so no destructor or cleanup
            // runs in the child, just as in a real crash.
            FolderClearing::emptyFolder(temp.string(), {"__vandor_define.h"}, [&](const std::string&) {
                if (++moved == killAfter)
                    ::raise(SIGKILL);
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Had the callback run fewer than killAfter times, the child would have reached _exit(0)
        // and failed this check, so it also proves that the kill took place.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // The kept entries are read before the second clearing, so that clearing cannot hide a
        // loss by putting them back.
        EXPECT_EQ(*TextFile::read((temp / "__vandor_define.h").string()), "#define USER_LIMIT 42\n");
        EXPECT_EQ(*TextFile::read((temp / "kept-by-user" / "notes.txt").string()), "my notes");

        // With killAfter 3, three files are aside and three still in TEMP. This one call has to
        // deal with both groups, leaving no hidden folder in model and just the kept entries in
        // TEMP.
        ASSERT_TRUE(FolderClearing::emptyFolder(temp.string(), {"__vandor_define.h"}));
        FolderClearing::waitForDeletions();
        EXPECT_EQ(TestSupport::namesIn(model), std::vector<std::string>{"TEMP"});
        EXPECT_EQ(TestSupport::namesIn(temp),
                  (std::vector<std::string>{"__vandor_define.h", "kept-by-user"}));
        EXPECT_EQ(*TextFile::read((temp / "__vandor_define.h").string()), "#define USER_LIMIT 42\n");
        EXPECT_EQ(*TextFile::read((temp / "kept-by-user" / "notes.txt").string()), "my notes");
    }
}

TEST(FolderClearing, AReadOnlyFolderIsLeftAsItIs) {
    TestSupport::ScratchFolder scratch("folder-clearing-readonly");
    const fs::path model = scratch.path() / "model";
    fs::create_directories(model / "SVG");
    ASSERT_TRUE(TextFile::write((model / "SVG" / "hand-made.svg").string(), "<svg/>"));
    ASSERT_EQ(::chmod((model / "SVG").c_str(), 0555), 0);
    EXPECT_FALSE(FolderClearing::emptyFolder((model / "SVG").string(), {}));
    FolderClearing::waitForDeletions();
    // model itself is still writable, so an aside folder could have been made there; the listing
    // shows that the refusal left none.
    EXPECT_EQ(TestSupport::namesIn(model), std::vector<std::string>{"SVG"});
    EXPECT_EQ(TestSupport::namesIn(model / "SVG"), std::vector<std::string>{"hand-made.svg"});
    // An ordinary user cannot delete files from a folder without write permission, so it is
    // restored before the scratch folder is cleaned up.
    ASSERT_EQ(::chmod((model / "SVG").c_str(), 0755), 0);
}

// The link leads to a real folder with a file in it, so following it would cost kept.txt. An
// absent folder is refused too, not taken as already empty.
TEST(FolderClearing, RefusesWhatIsNoFolder) {
    TestSupport::ScratchFolder scratch("folder-clearing-refused");
    const fs::path folder = scratch.path();
    fs::create_directories(folder / "real");
    ASSERT_TRUE(TextFile::write((folder / "real" / "kept.txt").string(), "kept"));
    fs::create_symlink(folder / "real", folder / "linked");
    EXPECT_FALSE(FolderClearing::emptyFolder((folder / "linked").string(), {}));
    EXPECT_FALSE(FolderClearing::emptyFolder((folder / "absent").string(), {}));
    EXPECT_EQ(*TextFile::read((folder / "real" / "kept.txt").string()), "kept");
}
