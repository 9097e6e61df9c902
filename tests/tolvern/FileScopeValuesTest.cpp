#include "reading/FileScopeValues.h"

#include <gtest/gtest.h>

namespace {

// A variable of the file starts in the model at the value C gives it before the program runs.
TEST(FileScopeValues, ConstantInitialisersBecomeTheStoresInitialValue) {
    struct Case {
        const char* dimensions;
        const char* initialiser;
        const char* value;
    };
    const Case cases[] = {
        {"", "", "0"},         {"", "100", "100"},    {"", "-7", "-7"},     {"", "(-7)", "-7"},
        {"", "-(-7)", "7"},    {"", "+3", "3"},       {"", "0x10", "16"},   {"", "'A'", "65"},
        {"", "-0.5", "-0.5"},  {"", "{7}", "7"},      {"", "{ 7, }", "7"},  {"", "{-2}", "-2"},
        {"", "-0", "0"},       {"[3]", "", "0"},      {"[2][3]", "", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileScopeInitialValue(c.dimensions, c.initialiser), std::optional<std::string>(c.value))
            << c.dimensions << " = " << c.initialiser;
}

// What the converter cannot read as one constant is no initial value: the caller warns.
TEST(FileScopeValues, ComputedInitialisersAndArraysWithValuesHaveNone) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "&plain"}, {"", "(2*k)"},     {"", "{7,8}"},          {"", "{{7}}"},
        {"", "\"ab\""}, {"[3]", "{4,5,6}"}, {"[2][3]", "{{1},{2}}"}, {"", "sizeof(int)"},
    };
    for (const auto& [dimensions, initialiser] : cases)
        EXPECT_FALSE(fileScopeInitialValue(dimensions, initialiser)) << dimensions << " = " << initialiser;
}

} // namespace
