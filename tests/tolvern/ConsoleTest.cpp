#include "conversion/Console.h"
#include "conversion/Conversion.h"
#include "reading/SvgReader.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace {

// Progress on both streams, so that either alone tells how far a run came; messages and warnings on the
// error stream only.
TEST(Console, SaysProgressOnBothStreamsAndWarningsOnTheErrorStreamAndCountsOnlyItsOwnWarnings) {
    std::ostringstream out, err, otherOut, otherErr;
    Console console(out, err);
    Console other(otherOut, otherErr);
    console.say("converting ... ");
    console.sayError("parse error\n");
    console.warn("listed twice\n");
    other.warn("left out\n");
    other.warnAbout("m_f_12.svg", "f", "a break is not kept");
    EXPECT_EQ(out.str(), "converting ... ");
    // A message after an open progress line starts a line of its own.
    EXPECT_EQ(err.str(), "converting ... \nparse error\nwarning: listed twice\n");
    EXPECT_EQ(console.warningCount(), 1);
    EXPECT_EQ(otherOut.str(), "");
    EXPECT_EQ(otherErr.str(),
              "warning: left out\nwarning: \"m_f_12.svg\" (function f): a break is not kept\n");
    EXPECT_EQ(other.warningCount(), 2);
}

TEST(Console, EachConversionReportsThroughItsOwnConsole) {
    std::ostringstream brokenText, soundText;
    Conversion broken;
    Conversion sound;
    broken.console = Console(brokenText, brokenText);
    sound.console = Console(soundText, soundText);
    for (Conversion* model : {&broken, &sound}) {
        model->system_names = {"m_main.svg"};
        model->svg_file_no = 1;
    }
    EXPECT_EQ(readSvgText(broken, groupLowering(), "<svg width=\"1\">\n<rect x=\"\"/>\n</svg>\n"), 1);
    EXPECT_EQ(readSvgText(sound, groupLowering(), "<svg width=\"1\">\n</svg>\n"), 0);
    EXPECT_EQ(brokenText.str(), " YYERROR : \tBISON error\n\nparse error\n");

    // One stream for both says each progress text once.
    std::ostringstream shared;
    Console joined(shared, shared);
    joined.say("done\n");
    EXPECT_EQ(shared.str(), "done\n");
    EXPECT_EQ(soundText.str(), "");
}

// The standard error stream as the console sees it: its descriptor on `target`, its text kept in `text`
// rather than written; both put back at the end.
class StandardErrorOn {
public:
    StandardErrorOn(int target, std::streambuf* text)
        : saved_(::dup(2)), savedText_(std::cerr.rdbuf(text)) {
        ::dup2(target, 2);
    }
    ~StandardErrorOn() {
        std::cerr.rdbuf(savedText_);
        ::dup2(saved_, 2);
        ::close(saved_);
    }

private:
    int saved_;
    std::streambuf* savedText_;
};

// A standard stream on the null device takes no text at all (each would be flushed in a system call of
// its own for nothing); on a file it takes every text, in order.
TEST(Console, WritesNothingToAStandardStreamOnTheNullDeviceAndEverythingToOneOnAFile) {
    struct Case {
        const char* target;
        const char* expected;
    };
    for (const Case& c : {Case{"/dev/null", ""},
                          Case{"a file", "converting ... \nwarning: \"m_f.svg\" (function f): left out\ndone\n"}}) {
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        const int target = std::string(c.target) == "/dev/null" ? ::open("/dev/null", O_WRONLY) : ::dup(fileno(file));
        ASSERT_GE(target, 0);
        std::ostringstream out;
        std::stringbuf err;
        {
            StandardErrorOn redirected(target, &err);
            Console console(out, std::cerr);
            console.say("converting ... ");
            console.warnAbout("m_f.svg", "f", "left out");
            console.say("done\n");
            EXPECT_EQ(console.warningCount(), 1) << c.target;
        }
        ::close(target);
        std::fclose(file);
        EXPECT_EQ(err.str(), c.expected) << c.target;
        // The other stream, no standard one, takes every progress text.
        EXPECT_EQ(out.str(), "converting ... done\n") << c.target;
    }
}

} // namespace
