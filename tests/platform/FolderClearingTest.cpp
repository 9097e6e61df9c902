#include "FolderClearing.h"
#include "TestSupport/ScratchFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> namesIn(const fs::path& folder) {
    return TextFile::listFolder(folder.string(), "*");
}

std::vector<std::string> allNamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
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
    ASSERT_EQ(::chmod(svg.c_str(), 0750), 0);

    ASSERT_TRUE(FolderClearing::emptyFolder(svg.string(), {"__vandor_define.h"}));
    EXPECT_EQ(namesIn(svg), (std::vector<std::string>{"__vandor_define.h", "sub"}));
    EXPECT_EQ(*TextFile::read((svg / "__vandor_define.h").string()), "#define X 1\n");
    EXPECT_EQ(*TextFile::read((svg / "sub" / "inner.txt").string()), "inner");
    EXPECT_EQ(fs::status(svg).permissions() & fs::perms::all, static_cast<fs::perms>(0750));

    FolderClearing::waitForDeletions();
    // The old folder went in the background, a link inside it without its target.
    EXPECT_EQ(allNamesIn(svg.parent_path()), std::vector<std::string>{"SVG"});
    EXPECT_EQ(*TextFile::read((elsewhere / "letter.txt").string()), "mine");
}

TEST(FolderClearing, DeletesWhatAnEarlierProgramLeftBehind) {
    TestSupport::ScratchFolder scratch("folder-clearing-leftover");
    const fs::path model = scratch.path() / "model";
    fs::create_directories(model / "SVG");
    fs::create_directories(model / ".SVG.deleting-1-0" / "deep");
    ASSERT_TRUE(TextFile::write((model / ".SVG.deleting-1-0" / "deep" / "a.svg").string(), ""));
    // Not one of ours: a name that only begins alike, and a folder of another work folder's name.
    fs::create_directories(model / ".SVGx");
    fs::create_directories(model / "WORK");

    ASSERT_TRUE(FolderClearing::emptyFolder((model / "SVG").string(), {}));
    FolderClearing::waitForDeletions();
    EXPECT_EQ(allNamesIn(model), (std::vector<std::string>{".SVGx", "SVG", "WORK"}));
}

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
