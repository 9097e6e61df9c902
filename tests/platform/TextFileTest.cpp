/*
 * Covers whole-file reading and writing, folder listing and line splitting, each on a fresh
 * scratch folder where files are involved. Writes report success as a bool, and the tests then
 * read the files back, because a refused or replaced write is only proven by what stands on disk.
 */
#include "TextFile.h"
#include "TestSupport/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(TextFile, ListsSortedWithCaseInsensitivePatterns) {
    TestSupport::ScratchFolder scratch("textfile-list");
    const fs::path& folder = scratch.path();
    for (const char* name : {"b.c", "A.C", "a.h", "c.c", ".hidden.c", "z.cpp"})
        ASSERT_TRUE(TextFile::write((folder / name).string(), ""));
    // "*.c" takes A.C despite its case, but neither .hidden.c, whose name starts with a dot, nor
    // z.cpp.
    EXPECT_EQ(TextFile::listFolder(folder.string(), "*.c"), (std::vector<std::string>{"A.C", "b.c", "c.c"}));
    EXPECT_EQ(TextFile::listFolder((folder / "absent").string(), "*"), std::vector<std::string>{});
}

TEST(TextFile, NoFollowRefusesAPlantedLink) {
    TestSupport::ScratchFolder scratch("textfile-nofollow");
    const fs::path& folder = scratch.path();
    std::string target = (folder / "target").string();
    std::string link = (folder / "progress").string();
    ASSERT_TRUE(TextFile::write(target, "kept"));
    fs::create_symlink(target, link);
    // The last argument asks not to follow links; without it, truncating through the link would
    // empty the target.
    EXPECT_FALSE(TextFile::write(link, "overwritten", TextFile::Mode::Truncate, true));
    EXPECT_EQ(*TextFile::read(target), "kept");
    // The same flag must not hinder ordinary files: the first write creates one, the second
    // appends to it.
    ASSERT_TRUE(TextFile::write((folder / "plain").string(), "a", TextFile::Mode::Truncate, true));
    ASSERT_TRUE(TextFile::write((folder / "plain").string(), "b", TextFile::Mode::Append, true));
    EXPECT_EQ(*TextFile::read((folder / "plain").string()), "ab");
}

TEST(TextFile, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    TestSupport::ScratchFolder scratch("textfile-atomic");
    const fs::path& folder = scratch.path();
    std::string file = (folder / "model.mdl").string();
    ASSERT_TRUE(TextFile::writeAtomically(file, "old"));
    ASSERT_TRUE(TextFile::writeAtomically(file, "new"));
    EXPECT_EQ(*TextFile::read(file), "new");
    EXPECT_EQ(TextFile::listFolder(folder.string(), "*"), std::vector<std::string>{"model.mdl"});
    // The missing parent folder is not created, so the write fails.
    EXPECT_FALSE(TextFile::writeAtomically((folder / "missing" / "x").string(), "x"));
}

TEST(TextFile, SplitsLinesOfEitherEnding) {
    // The empty line between two line feeds is kept as an empty entry, and a CRLF leaves no
    // carriage return on its line.
    EXPECT_EQ(TextFile::splitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(TextFile::splitLines(""), std::vector<std::string>{});
}
