/*
 * Tests reading a whole file into a caller's buffer under a size limit, with a status that tells
 * success from the kinds of refusal. The fixture gives each test a folder of its own and a helper
 * that writes files there. The buffer is reused or filled with old text between calls, so content
 * left over from an earlier read would show.
 */
#include "InputFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class InputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("input-file-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that ended before TearDown may have left this folder behind, and its name is the
        // same for each run of the test.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (folder_ / name).string();
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before the path is returned. An existing file of that name is replaced.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    fs::path folder_;
};

TEST_F(InputFileTest, ReadsWholeFilesIntoABufferUsedAgain) {
    // One buffer read into file after file holds each file exactly, whatever the one before left in it.
    const std::string big(200000, 'b');
    std::string buffer;
    // Sizes go 5000, 0, 3, 200000, 5, so the buffer has to shrink as well as grow. The length 3 is
    // given because a string built from the literal alone would stop at the null byte.
    for (const std::string& text : {std::string(5000, 'a'), std::string(), std::string("x\0y", 3), big,
                                    std::string("short")}) {
        ASSERT_EQ(InputFile::readInto(write("f", text), 1 << 20, buffer), InputFile::Status::Read);
        EXPECT_EQ(buffer, text);
    }
    EXPECT_EQ(InputFile::read(write("g", big), 1 << 20).text, big);
}

TEST_F(InputFileTest, RefusesWhatItMayNotReadAndLeavesTheBufferEmpty) {
    // The limit is inclusive: 101 bytes are refused at 100 and read at 101.
    const std::string path = write("f", std::string(101, 'a'));
    std::string buffer = "left over";
    EXPECT_EQ(InputFile::readInto(path, 100, buffer), InputFile::Status::TooLarge);
    EXPECT_EQ(buffer, "");
    buffer = "left over";
    EXPECT_EQ(InputFile::readInto(path, 101, buffer), InputFile::Status::Read);
    EXPECT_EQ(buffer.size(), 101u);
    // The buffer still holds the 101 bytes just read, so this refusal too has something to clear.
    EXPECT_EQ(InputFile::readInto(folder_.string(), 100, buffer), InputFile::Status::NotRegular);
    EXPECT_EQ(buffer, "");
    buffer = "left over";
    EXPECT_EQ(InputFile::readInto((folder_ / "missing").string(), 100, buffer), InputFile::Status::OpenFailed);
    EXPECT_EQ(buffer, "");
}

TEST_F(InputFileTest, AFileWhoseSizeTheSystemDoesNotTellIsReadToItsEnd) {
    // Files of the proc file system tell a size of 0 and have content; the limit still holds.
    std::string buffer;
    ASSERT_EQ(InputFile::readInto("/proc/self/status", 1 << 20, buffer), InputFile::Status::Read);
    EXPECT_NE(buffer.find("Name:"), std::string::npos);
    // A told size of 0 would pass a check against 10, so the limit must be applied to the bytes
    // actually read.
    EXPECT_EQ(InputFile::readInto("/proc/self/status", 10, buffer), InputFile::Status::TooLarge);
    EXPECT_EQ(buffer, "");
}

} // namespace
