#include "conversion/ConstantText.h"

#include <gtest/gtest.h>

namespace {

// C constants become the decimal value a Constant block holds, a floating one without its suffix; anything
// else reads a data store.
TEST(ConstantText, CConstantsBecomeTheirValue) {
    const std::pair<const char*, const char*> constants[] = {
        {"12", "12"},    {"-2.5", "-2.5"},  {"'a'", "97"},     {"'\\0'", "0"},       {"'\\n'", "10"},
        {"'\\''", "39"}, {"'\\x41'", "65"}, {"'\\101'", "65"}, {"0xF0F0u", "61680"}, {"017", "15"},
        {"0", "0"},      {"0.5", "0.5"},    {"10UL", "10"},    {"2.5f", "2.5"},      {"1.5F", "1.5"},
        {"1e3", "1e3"},  {"1e-3", "1e-3"},  {".5", ".5"},      {"6.02E+23L", "6.02E+23"},
        // A float's literal is the float nearest its digits, which only a float's own digits give back.
        {"0.1f", "0.10000000149011612"}, {"3.14159265358979F", "3.1415927410125732"},
    };
    for (const auto& [text, value] : constants)
        EXPECT_EQ(constantValue(text), std::optional<std::string>(value)) << text;
    for (const char* text : {"x", "'ab", "0x", "a+1", "'\\q'", "'\\x'", "", "10f", "1e", "e3", "1.5ff", ".f", "1e+"})
        EXPECT_FALSE(constantValue(text)) << text;
}

// A float's literal and an unsigned int's have types of their own; an int's and a double's are told by
// their digits, and a decimal beyond an int is a wider integer, which the model has no type for.
TEST(ConstantText, FloatAndUnsignedLiteralsAreTyped) {
    for (const char* text : {"2.5f", "1.5F", "1e3f", ".5f", "0.1f"})
        EXPECT_EQ(constantDataType(text), "single") << text;
    for (const char* text : {"10u", "10UL", "0xFFFFFFF0", "0x80000000", "037777777777", "4294967295u"})
        EXPECT_EQ(constantDataType(text), "uint32") << text;
    for (const char* text : {"2.5", "10", "10L", "0x7FFFFFFF", "4294967295", "4294967296u", "6.02E+23L", "'f'",
                             "10f", "x", "0xff"})
        EXPECT_EQ(constantDataType(text), "") << text;
}

} // namespace
