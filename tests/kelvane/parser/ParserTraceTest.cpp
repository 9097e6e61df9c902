// The trace writer formats bison's pieces itself: each must come out as fprintf would write it.
#include "parser/ParserTrace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// What traceFprintf wrote with the arguments, and what it returned.
template <class... Arguments> std::pair<std::string, int> traced(const char* format, Arguments... arguments) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    int written = traceFprintf(stream, format, arguments...);
    std::fclose(stream);
    std::string text(buffer, size);
    std::free(buffer);
    return {text, written};
}

template <class... Arguments> std::string printed(const char* format, Arguments... arguments) {
    char buffer[256];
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
    // Other conversions go to printf itself.
    EXPECT_EQ(traced("%5d|%x|100%%\n", 7, 255).first, printed("%5d|%x|100%%\n", 7, 255));
    auto [text, written] = traced("   $%d = ", 2);
    EXPECT_EQ(written, static_cast<int>(text.size()));
}

// A stack line is written whole at its end; lines that share their start with the line before come out
// as printf would write them, also when something else interrupts one.
TEST(ParserTrace, WritesStackLinesWhole) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&buffer, &size);
    auto stack = [stream](std::initializer_list<int> states, bool end = true) {
        traceFprintf(stream, "Stack now");
        for (int state : states)
            traceFprintf(stream, " %d", state);
        if (end)
            traceFprintf(stream, "\n");
    };
    stack({0, 3, 17});
    stack({0, 3, 17, 120});
    stack({0, 3});
    stack({0, 5, 6});
    stack({});
    stack({0, 5}, false);
    traceFprintf(stream, "Entering state %d\n", 5);
    stack({0, 5, 6, 7});
    std::fclose(stream);
    EXPECT_EQ(std::string(buffer, size),
              "Stack now 0 3 17\nStack now 0 3 17 120\nStack now 0 3\nStack now 0 5 6\n"
              "Stack now\nStack now 0 5Entering state 5\nStack now 0 5 6 7\n");
    std::free(buffer);
}
