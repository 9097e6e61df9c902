/*
 * Checks that ParserTrace writes the same bytes, in the same order, as printf would. Text is
 * printed to a temporary stream, then flushed, read back and compared with an expected string
 * built alongside.
 */
#include "ParserTrace.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

// What the trace wrote to a temporary stream.
class TraceText {
public:
    TraceText() : stream_(std::tmpfile()) {}
    ~TraceText() { std::fclose(stream_); }
    std::FILE* stream() const { return stream_; }
    // ParserTrace is flushed first, as it may still hold text, then the stream's own buffer; only
    // then does rewinding and reading give the whole trace. Call it before the object goes, since
    // the destructor only closes the stream.
    std::string text() {
        ParserTrace::flush();
        std::fflush(stream_);
        std::string text;
        std::rewind(stream_);
        // c is an int so that EOF stays distinct from every byte value.
        for (int c; (c = std::fgetc(stream_)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

private:
    std::FILE* stream_;
};

TEST(ParserTrace, WritesWhatPrintfWouldWrite) {
    TraceText trace;
    char expected[512];
    std::string all;
    int length = 0;

    length = ParserTrace::print(trace.stream(), "Entering state %d\n", 37);
    all += "Entering state 37\n";
    // The result counts the characters of this call, newline included, even if they are not yet in
    // the stream.
    EXPECT_EQ(length, 18);
    ParserTrace::print(trace.stream(), "Stack now");
    for (int state : {0, 1, 4, 10, 14, 19})
        ParserTrace::print(trace.stream(), " %d", state);
    all += "Stack now 0 1 4 10 14 19";
    ParserTrace::print(trace.stream(), "Reducing stack by rule %d (line %d):\n", 11, 48);
    all += "Reducing stack by rule 11 (line 48):\n";
    ParserTrace::print(trace.stream(), "%s %s (", "token", "TAG_NAME");
    all += "token TAG_NAME (";
    ParserTrace::print(trace.stream(), "Stack size increased to %ld\n", 400L);
    all += "Stack size increased to 400\n";
    // Extremes, a percent sign, and a conversion the fast path does not know.
    std::snprintf(expected, sizeof expected, "%d %d %ld 100%% %5d|%-3s|%x\n", INT_MIN, INT_MAX, LONG_MIN, 42,
                  "a", 255u);
    length = ParserTrace::print(trace.stream(), "%d %d %ld 100%% %5d|%-3s|%x\n", INT_MIN, INT_MAX, LONG_MIN,
                                42, "a", 255u);
    all += expected;
    EXPECT_EQ(length, static_cast<int>(std::string(expected).size()));
    EXPECT_EQ(trace.text(), all);
}

TEST(ParserTrace, KeepsTheOrderAcrossFlushesOfALongTrace) {
    TraceText trace;
    std::string expected;
    for (int i = 0; i < 100000; ++i) {
        ParserTrace::print(trace.stream(), "Entering state %d\n", i);
        expected += "Entering state " + std::to_string(i) + "\n";
    }
    // One argument of 100000 characters after many short lines must come out whole and behind
    // them.
    const std::string longText(100000, 'x');
    ParserTrace::print(trace.stream(), "%s\n", longText.c_str());
    expected += longText + "\n";
    EXPECT_EQ(trace.text(), expected);
}

} // namespace
