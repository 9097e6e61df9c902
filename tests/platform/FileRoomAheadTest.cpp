// Room reserved ahead of a file's writes: taken in steps while the file grows at its end, given back when
// let go, and never taken in a file that is appended to or written before its end.
#include "FileRoomAhead.h"

#include "TextFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FileBlocks {
    uint64_t size = 0;
    uint64_t held = 0; // bytes of the blocks the file holds
};

FileBlocks blocksOf(int file) {
    struct stat info {};
    EXPECT_EQ(::fstat(file, &info), 0);
    return {static_cast<uint64_t>(info.st_size), static_cast<uint64_t>(info.st_blocks) * 512};
}

std::string contentOf(std::FILE* file, size_t size) {
    std::rewind(file);
    std::string text(size + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    return text;
}

TEST(FileRoomAhead, ReservesAheadOfTheWritesAndGivesBackWhatTheyDidNotUse) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    const int file = fileno(stream);
    const std::string piece(100000, 'p');
    std::string expected;
    {
        FileRoomAhead room;
        room.before(file, piece.size());
        if (blocksOf(file).held == 0) {
            std::fclose(stream);
            GTEST_SKIP() << "the file system of the temporary folder reserves no blocks";
        }
        EXPECT_EQ(blocksOf(file).size, 0u);
        EXPECT_GE(blocksOf(file).held, FileRoomAhead::step);
        // Past the first step, the next is reserved from where the writes stand.
        for (uint64_t written = 0; written <= FileRoomAhead::step; written += piece.size()) {
            room.before(file, piece.size());
            ASSERT_TRUE(TextFile::writeAll(file, piece));
            expected += piece;
        }
        EXPECT_GE(blocksOf(file).held, expected.size() + FileRoomAhead::step / 2);
    }
    // Let go: the blocks past the end are free, and every byte written is there.
    const FileBlocks after = blocksOf(file);
    EXPECT_EQ(after.size, expected.size());
    EXPECT_LT(after.held, after.size + (64u << 10));
    EXPECT_TRUE(contentOf(stream, expected.size()) == expected);
    std::fclose(stream);
}

// A file another writer may extend (appended to, or written before its end) is written as it would be with
// no room reserved.
TEST(FileRoomAhead, LeavesAFileNotWrittenAtItsEndAsItIs) {
    struct Case {
        const char* what;
        bool append;
        bool rewound;
    };
    for (const Case& c : {Case{"appended", true, false}, Case{"written before its end", false, true}}) {
        std::FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        const int file = fileno(stream);
        ASSERT_TRUE(TextFile::writeAll(file, "earlier text\n"));
        if (c.append) {
            ASSERT_EQ(::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) | O_APPEND), 0);
        }
        if (c.rewound) {
            ASSERT_EQ(::lseek(file, 0, SEEK_SET), 0);
        }
        const uint64_t held = blocksOf(file).held;
        {
            FileRoomAhead room;
            room.before(file, 1 << 17);
            EXPECT_EQ(blocksOf(file).held, held) << c.what;
        }
        EXPECT_EQ(blocksOf(file).size, 13u) << c.what;
        std::fclose(stream);
    }
}

} // namespace
