// The trace writer formats bison's pieces itself: each must come out as fprintf would write it.
#include "ParserTrace.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A stream in memory and the text written to it.
class TraceText {
public:
    TraceText() : stream_(open_memstream(&buffer_, &size_)) {}
    ~TraceText() {
        if (stream_)
            std::fclose(stream_);
        std::free(buffer_);
    }
    std::FILE* stream() const { return stream_; }
    // Closes the stream: everything written so far.
    std::string text() {
        std::fclose(stream_);
        stream_ = nullptr;
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    size_t size_ = 0;
    std::FILE* stream_;
};

// What print wrote with the arguments, and what it returned.
template <class... Arguments> std::pair<std::string, int> traced(const char* format, Arguments... arguments) {
    TraceText trace;
    int written = ParserTrace::print(trace.stream(), format, arguments...);
    return {trace.text(), written};
}

template <class... Arguments> std::string printed(const char* format, Arguments... arguments) {
    char buffer[512];
    int length = std::snprintf(buffer, sizeof buffer, format, arguments...);
    return std::string(buffer, static_cast<size_t>(length));
}

} // namespace

TEST(ParserTrace, WritesAsPrintfWould) {
    for (int state : {0, 7, 123, -45, 2147483647, -2147483647 - 1})
        EXPECT_EQ(traced("Entering state %d\n", state).first, printed("Entering state %d\n", state)) << state;
    EXPECT_EQ(traced("Reducing stack by rule %d (line %d):\n", 12, 430).first,
              printed("Reducing stack by rule %d (line %d):\n", 12, 430));
    EXPECT_EQ(traced("%s %s (", "token", "\"end of file\"").first,
              printed("%s %s (", "token", "\"end of file\""));
    EXPECT_EQ(traced("Reading a token\n"), std::make_pair(printed("Reading a token\n"), 16));
    for (long size : {400L, 0L, LONG_MAX, LONG_MIN})
        EXPECT_EQ(traced("Stack size increased to %ld\n", size),
                  std::make_pair(printed("Stack size increased to %ld\n", size),
                                 static_cast<int>(printed("Stack size increased to %ld\n", size).size())))
            << size;
    // Other conversions go to printf itself.
    EXPECT_EQ(traced("%5d|%x|100%%\n", 7, 255).first, printed("%5d|%x|100%%\n", 7, 255));
    const std::string expected =
        printed("%d %d %ld 100%% %5d|%-3s|%x\n", INT_MIN, INT_MAX, LONG_MIN, 42, "a", 255u);
    EXPECT_EQ(traced("%d %d %ld 100%% %5d|%-3s|%x\n", INT_MIN, INT_MAX, LONG_MIN, 42, "a", 255u),
              std::make_pair(expected, static_cast<int>(expected.size())));
    auto [text, written] = traced("   $%d = ", 2);
    EXPECT_EQ(written, static_cast<int>(text.size()));
}

// A stack line is written whole at its end; lines that share their start with the line before come out
// as printf would write them, also when something else interrupts one.
TEST(ParserTrace, WritesStackLinesWhole) {
    TraceText trace;
    std::FILE* stream = trace.stream();
    auto stack = [stream](std::initializer_list<int> states, bool end = true) {
        ParserTrace::print(stream, "Stack now");
        for (int state : states)
            ParserTrace::print(stream, " %d", state);
        if (end)
            ParserTrace::print(stream, "\n");
    };
    stack({0, 3, 17});
    stack({0, 3, 17, 120});
    stack({0, 3});
    stack({0, 5, 6});
    stack({});
    stack({0, 5}, false);
    ParserTrace::print(stream, "Entering state %d\n", 5);
    stack({0, 5, 6, 7});
    stack({0, 1, 4, 10, 14, 19}, false);
    ParserTrace::print(stream, "Reducing stack by rule %d (line %d):\n", 11, 48);
    EXPECT_EQ(trace.text(), "Stack now 0 3 17\nStack now 0 3 17 120\nStack now 0 3\nStack now 0 5 6\n"
                            "Stack now\nStack now 0 5Entering state 5\nStack now 0 5 6 7\n"
                            "Stack now 0 1 4 10 14 19Reducing stack by rule 11 (line 48):\n");
}

// An open stack line belongs to its own stream, even when the next piece goes to another one.
TEST(ParserTrace, WritesAStackLineToItsOwnStream) {
    TraceText first;
    TraceText second;
    ParserTrace::print(first.stream(), "Stack now");
    ParserTrace::print(first.stream(), " %d", 4);
    ParserTrace::print(second.stream(), " %d", 9);
    EXPECT_EQ(first.text(), "Stack now 4");
    EXPECT_EQ(second.text(), " 9");
}

TEST(ParserTrace, KeepsTheOrderOfALongTrace) {
    TraceText trace;
    std::string expected;
    for (int i = 0; i < 100000; ++i) {
        ParserTrace::print(trace.stream(), "Entering state %d\n", i);
        expected += "Entering state " + std::to_string(i) + "\n";
    }
    const std::string longText(100000, 'x');
    ParserTrace::print(trace.stream(), "%s\n", longText.c_str());
    expected += longText + "\n";
    EXPECT_EQ(trace.text(), expected);
}

// Each trace keeps its own stack line: one made while another's line is open leaves that line open, and
// a trace that ends writes the line it still holds.
TEST(ParserTrace, EachTraceKeepsItsOwnStackLine) {
    TraceText outerText;
    TraceText innerText;
    {
        ParserTrace::Trace outer;
        ParserTrace::print(outerText.stream(), "Stack now");
        ParserTrace::print(outerText.stream(), " %d", 1);
        {
            ParserTrace::Trace inner;
            EXPECT_EQ(&ParserTrace::currentTrace(), &inner);
            ParserTrace::print(innerText.stream(), "Stack now");
            ParserTrace::print(innerText.stream(), " %d", 2);
        }
        EXPECT_EQ(&ParserTrace::currentTrace(), &outer);
        EXPECT_EQ(innerText.text(), "Stack now 2");
        ParserTrace::print(outerText.stream(), " %d", 3);
    }
    EXPECT_EQ(outerText.text(), "Stack now 1 3");
}
