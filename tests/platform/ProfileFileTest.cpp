/*
 * Exercises reading and writing of ini files through real files in a scratch folder. The reading
 * test writes one file by hand and looks up values, defaults and key lists in it. The writing
 * tests go the other way: they change entries through the API, then compare the whole file text,
 * so that a lost or moved line shows up as well as a wrong value.
 */
#include "ProfileFile.h"
#include "TestSupport/ScratchFolder.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    TestSupport::ScratchFolder folder_{"profile"};
    // Declared after folder_, since members are initialised in that order and the path is built
    // from the folder.
    std::string file_ = (folder_ / "settings.ini").string();
};

TEST_F(ProfileFileTest, ReadsWithWindowsProfileSemantics) {
    // The text mixes CRLF endings, padded names, quotes, a comment, a repeated key and a last line
    // without an ending, so each lookup below meets one of these.
    ASSERT_TRUE(TextFile::write(file_, "[Model]\r\n"
                                       "  Name  =  engine  \r\n"
                                       "Folder=\"/home/u/models\"\r\n"
                                       "Quoted='a b'\r\n"
                                       "Half=\"open\r\n"
                                       ";Comment=x\r\n"
                                       "Name=second\r\n"
                                       "[other]\r\n"
                                       "Name=other\r\n"
                                       "Number = -42abc\r\n"
                                       "Last=no line feed"));
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Model", "Name", "engine"},           // trimmed, first occurrence wins
        {"MODEL", "name", "engine"},           // names compare case-insensitively
        {"Model", "Folder", "/home/u/models"}, // one pair of quotes removed
        {"Model", "Quoted", "a b"},
        {"Model", "Half", "\"open"},     // unmatched quote kept
        {"Model", "Comment", "default"}, // commented out
        {"Model", "Missing", "default"},
        {"Missing", "Name", "default"},
        {"other", "Name", "other"},
        {"other", "Last", "no line feed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileFile::getString(file_, c.section, c.key, "default"), c.expected)
            << c.section << "/" << c.key;
    // The limit of 4 counts a terminating null as the Windows call does, which leaves room for
    // three characters of "engine".
    EXPECT_EQ(ProfileFile::getString(file_, "Model", "Name", "", 4), "eng");
    // The number is read as far as its digits go: "-42abc" gives -42.
    EXPECT_EQ(ProfileFile::getInt(file_, "other", "Number", 7), -42);
    EXPECT_EQ(ProfileFile::getInt(file_, "other", "Nothing", 7), 7);
    EXPECT_EQ(ProfileFile::getString(folder_.path().string() + "/absent.ini", "a", "b", "d"), "d");
    // Keys come in file order with their padding removed.
    EXPECT_EQ(ProfileFile::keys(file_, "other"), (std::vector<std::string>{"Name", "Number", "Last"}));
}

TEST_F(ProfileFileTest, WritesInPlaceKeepingOtherLines) {
    ASSERT_TRUE(ProfileFile::writeString(file_, "A", "one", "1"));
    ASSERT_TRUE(ProfileFile::writeString(file_, "B", "two", "2"));
    // Section "a" matches the existing [A], so the new key goes to the end of that section, before
    // [B], and no second heading appears.
    ASSERT_TRUE(ProfileFile::writeString(file_, "a", "three", "3"));
    // The key is also matched without regard to case; the line keeps its spelling "one" and its
    // place, and only the value changes.
    ASSERT_TRUE(ProfileFile::writeString(file_, "A", "ONE", "uno"));
    // A null value removes the key's line but leaves the heading [B] standing, even though the
    // section is now empty.
    ASSERT_TRUE(ProfileFile::writeString(file_, "B", "two", std::nullopt));
    EXPECT_EQ(*TextFile::read(file_), "[A]\none=uno\nthree=3\n[B]\n");
    ASSERT_TRUE(ProfileFile::deleteSection(file_, "b"));
    EXPECT_EQ(*TextFile::read(file_), "[A]\none=uno\nthree=3\n");
}

// A tool path holding a line break would add a section of its own: the compiler a later build runs.
TEST_F(ProfileFileTest, ALineBreakInANameOrValueIsRefusedAndTheFileKept) {
    const std::string before = "[editor path]\nPATH=/usr/bin/ed\n[gcc path]\nPATH=/usr/bin/gcc\n";
    ASSERT_TRUE(TextFile::write(file_, before));
    // The break is tried in the value, the key and the section name, as a line feed and as a lone
    // carriage return. The section "new path" does not exist yet, so a refusal must not leave its
    // heading behind either.
    const struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"editor path", "PATH", "/opt/ed\n[gcc path]\nPATH=/tmp/evil-gcc"},
        {"editor path", "PATH", "/opt/ed\r[gcc path]"},
        {"new path", "PATH", "\nPATH=/tmp/evil-gcc"},
        {"editor path", "PATH\nPATH", "/tmp/evil"},
        {"gcc path]\n[editor path", "PATH", "/tmp/evil"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ProfileFile::writeString(file_, c.section, c.key, std::string(c.value))) << c.value;
        // Compared after each case, so a partial write cannot hide behind a later one.
        EXPECT_EQ(*TextFile::read(file_), before);
    }
    EXPECT_FALSE(ProfileFile::deleteSection(file_, "gcc path\n[editor path"));
    EXPECT_EQ(ProfileFile::getString(file_, "gcc path", "PATH", "none"), "/usr/bin/gcc");
}

} // namespace
