#include "TextFile.h"
#include "TestSupport/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(TextFile, ListsSortedWithCaseInsensitivePatterns) {
    TestSupport::ScratchFolder scratch("textfile-list");
    const fs::path& folder = scratch.path();
    for (const char* name : {"b.c", "A.C", "a.h", "c.c", ".hidden.c", "z.cpp"})
        ASSERT_TRUE(TextFile::write((folder / name).string(), ""));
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
    EXPECT_FALSE(TextFile::write(link, "overwritten", TextFile::Mode::Truncate, true));
    EXPECT_EQ(*TextFile::read(target), "kept");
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
    EXPECT_FALSE(TextFile::writeAtomically((folder / "missing" / "x").string(), "x"));
}

TEST(TextFile, SplitsLinesOfEitherEnding) {
    EXPECT_EQ(TextFile::splitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(TextFile::splitLines(""), std::vector<std::string>{});
}

// A write whose blocks are allocated first leaves the file as a plain write would: the text after what the
// file held, at any offset within a block or at its boundary, and a size that ends with the text.
TEST(TextFile, AnAllocatedWriteAddsItsTextAndNothingElse) {
    TestSupport::ScratchFolder scratch("textfile-allocated");
    const std::string file = (scratch.path() / "trace.log").string();
    struct Case {
        size_t held;
        size_t written;
    };
    for (const Case& c : {Case{0, 1}, Case{0, 1 << 20}, Case{1, 4096}, Case{4095, (1 << 20) + 3},
                          Case{1 << 20, 1 << 20}, Case{5, 0}}) {
        const std::string before(c.held, 'h');
        std::string text(c.written, 'w');
        if (!text.empty())
            text.back() = '\n';
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(TextFile::writeAll(fd, before));
        EXPECT_TRUE(TextFile::writeAllAllocated(fd, c.held, text));
        struct stat written {};
        ASSERT_EQ(::fstat(fd, &written), 0);
        ::close(fd);
        EXPECT_EQ(static_cast<size_t>(written.st_size), c.held + c.written) << c.held << " + " << c.written;
        EXPECT_TRUE(*TextFile::read(file) == before + text) << c.held << " + " << c.written;
    }
}
