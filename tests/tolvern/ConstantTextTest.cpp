#include "conversion/ConstantText.h"

#include <gtest/gtest.h>

namespace {

// C constants become the decimal value a Constant block holds; anything else reads a data store.
TEST(ConstantText, CConstantsBecomeTheirValue) {
    const std::pair<const char*, const char*> constants[] = {
        {"12", "12"},    {"-2.5", "-2.5"},  {"'a'", "97"},     {"'\\0'", "0"},       {"'\\n'", "10"},
        {"'\\''", "39"}, {"'\\x41'", "65"}, {"'\\101'", "65"}, {"0xF0F0u", "61680"}, {"017", "15"},
        {"0", "0"},      {"0.5", "0.5"},    {"10UL", "10"},
    };
    for (const auto& [text, value] : constants)
        EXPECT_EQ(constantValue(text), std::optional<std::string>(value)) << text;
    for (const char* text : {"x", "'ab", "0x", "1e3", "a+1", "'\\q'", "'\\x'", ""})
        EXPECT_FALSE(constantValue(text)) << text;
}

} // namespace
