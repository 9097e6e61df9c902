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
    EXPECT_EQ(traced("Stack now"), std::make_pair(printed("Stack now"), 9));
    for (int state : {0, 7, 123, -45, 2147483647, -2147483647 - 1})
        EXPECT_EQ(traced(" %d", state).first, printed(" %d", state)) << state;
    EXPECT_EQ(traced("Reducing stack by rule %d (line %d):\n", 12, 430).first,
              printed("Reducing stack by rule %d (line %d):\n", 12, 430));
    EXPECT_EQ(traced("%s %s (", "token", "\"end of file\"").first,
              printed("%s %s (", "token", "\"end of file\""));
    // Other conversions go to printf itself.
    EXPECT_EQ(traced("%5d|%x|100%%\n", 7, 255).first, printed("%5d|%x|100%%\n", 7, 255));
    auto [text, written] = traced("   $%d = ", 2);
    EXPECT_EQ(written, static_cast<int>(text.size()));
}
