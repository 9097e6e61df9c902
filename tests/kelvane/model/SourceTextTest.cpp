/*
 * Writes the same values to a SourceText and to a default std::ostringstream and requires equal
 * text, so the stream itself supplies the expected result. A second test checks that a cleared
 * SourceText keeps nothing of its earlier content.
 */
#include "model/SourceText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

namespace {

// Each value written to a source text and to a default stream: the optimised source and the dumps were
// written through a stream, and the files must read the same byte for byte.
struct WriteCase {
    const char* name;
    std::function<void(SourceText&, std::ostringstream&)> write;
};

// The lambda keeps the value in its deduced type, so the overload of << is chosen for short, float
// or signed char before std::function hides the type. String literals arrive as const char*.
template <class Value> WriteCase both(const char* name, Value value) {
    return {name, [value](SourceText& text, std::ostringstream& stream) {
                text << value;
                stream << value;
            }};
}

// Default formatting is the measure: true reads "1", 1e20 reads "1e+20", and a signed char is
// written as a character, not a number.
TEST(SourceText, WritesEveryValueAsADefaultStreamWould) {
    const WriteCase cases[] = {
        both("zero", 0),
        both("negative int", -42),
        both("int minimum", INT_MIN),
        both("long minimum", LLONG_MIN),
        both("unsigned maximum", UINT_MAX),
        both("unsigned long long maximum", ULLONG_MAX),
        both("short", static_cast<short>(-7)),
        both("int64", INT64_C(-9007199254740993)),
        both("size", static_cast<size_t>(1) << 40),
        both("true", true),
        both("false", false),
        both("char", 'x'),
        both("signed char", static_cast<signed char>('a')),
        both("unsigned char", static_cast<unsigned char>('b')),
        both("double", 0.1),
        both("large double", 1e20),
        both("float", 2.5f),
        both("long double", 1.0L / 3),
        both("text", "a + b"),
        both("string", std::string("x[3]")),
        both("view", std::string_view("(y)")),
        both("empty text", ""),
    };
    for (const WriteCase& c : cases) {
        SourceText text;
        std::ostringstream stream;
        // Starting with "(" shows that each write appends. The empty text must leave just "(".
        text << "(";
        stream << "(";
        c.write(text, stream);
        EXPECT_EQ(text.text(), stream.str()) << c.name;
    }
}

TEST(SourceText, ClearedTextStartsEmptyAndWritesOnFromNothing) {
    SourceText text;
    text << "int a" << ';';
    text.clear();
    text << 12 << "u";
    EXPECT_EQ(text.str(), "12u");
    EXPECT_EQ(text.view(), "12u");
}

} // namespace
