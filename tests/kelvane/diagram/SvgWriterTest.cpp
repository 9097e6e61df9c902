/*
 * Checks that SvgWriter writes numbers exactly as a stream or "%g" would. Each value goes through
 * a new writer in `written`, and the text is compared with one made by std::to_chars.
 */
#include "diagram/DrawingContext.h"
#include "diagram/SvgWriter.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace {

// The texts a stream and "%g" give, which the diagrams have always held.
std::string streamed(long long value) {
    // to_chars writes no terminating zero, so the string is built from the range up to the
    // returned end. The longest long long takes 20 characters.
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Precision 6 is the default of "%g": 1234567.5 becomes 1.23457e+06.
std::string general(double value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr);
}

// The brackets show that writing a number neither swallows nor adds characters beside it.
template <class Number> std::string written(Number value) {
    DrawingContext context;
    SvgWriter os(context);
    os << "[" << value << "]";
    return os.takeText();
}

// Numbers around every length the table of small numbers gives and beyond it, in each integer type the
// drawing writes.
TEST(SvgWriterNumbers, IntegersAreWrittenAsAStreamWritesThem) {
    const long long values[] = {0,      1,      9,       10,      42,      99,      100,       101,
                                999,    1000,   1001,    1010,    1100,    9999,    10000,     10001,
                                99999,  100000, 100007,  999000,  999999,  1000000, 1000001,   123456789,
                                -1,     -9,     -10,     -999,    -1000,   -123456, INT_MAX,   INT_MIN};
    for (long long value : values) {
        const std::string expected = "[" + streamed(value) + "]";
        if (value >= INT_MIN && value <= INT_MAX) {
            EXPECT_EQ(written(static_cast<int>(value)), expected) << value;
        }
        EXPECT_EQ(written(value), expected) << value;
        EXPECT_EQ(written(static_cast<long>(value)), expected) << value;
        // Negative values are left out because the cast would wrap them: -1 would become
        // 4294967295 with a 32-bit unsigned.
        if (value >= 0) {
            EXPECT_EQ(written(static_cast<unsigned>(value)), expected) << value;
        }
    }
    EXPECT_EQ(written(static_cast<size_t>(ULLONG_MAX)), "[" + std::to_string(ULLONG_MAX) + "]");
}

TEST(SvgWriterNumbers, DecimalsAreWrittenAsGeneralFormatWritesThem) {
    // Includes values on both sides of a change of form: 99999.5 keeps all six digits, 1e6 turns
    // into 1e+06, and -0.0 keeps its sign as -0.
    const double values[] = {0.0,      0.5,     1.0,      1.5,     7.25,   12.5,     99.5,    100.0,
                             333.333,  999.5,   1000.5,   9999.0,  9999.5, 10000.0,  10000.5, 99999.5,
                             123456.5, 1e6,     1234567.5, 1.0 / 3, 2.0 / 3, -0.5,   -1.0,    -12.5,
                             -0.0,     1e-7,    0.25,     4.75};
    for (double value : values)
        EXPECT_EQ(written(SvgDecimal{value}), "[" + general(value) + "]") << value;
}

} // namespace
