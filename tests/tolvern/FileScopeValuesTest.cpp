#include "FileScopeValues.h"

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
        {"", "-0", "0"},       {"[2][3]", "", "0"},
        // A table of one dimension holds its elements, those its list leaves out at 0.
        {"[3]", "", "zeros(1,3)"},
        {"[3]", "{4, 5, 6}", "[4 5 6]"},
        {"[4]", "{-4, 'A',}", "[-4 65 0 0]"},
        {"[]", "{1, 2}", "[1 2]"},
        {"[2]", "{0}", "zeros(1,2)"},
        {"[ 2 ]", "{0.5}", "[0.5 0]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileScopeInitialValue(c.dimensions, c.initialiser), std::optional<std::string>(c.value))
            << c.dimensions << " = " << c.initialiser;
}

// What the converter cannot read as one constant is no initial value: the caller warns.
TEST(FileScopeValues, ComputedInitialisersAndTablesOfUnknownValuesHaveNone) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "&plain"}, {"", "(2*k)"},     {"", "{7,8}"},          {"", "{{7}}"},
        {"", "\"ab\""}, {"[2][3]", "{{1},{2}}"}, {"", "sizeof(int)"},
        // A table whose list is longer than the table, holds what is no constant, or is a string; one whose
        // size is no number, or so large it is not written out.
        {"[2]", "{1,2,3}"}, {"[3]", "{1,k}"}, {"[4]", "\"abc\""}, {"[]", ""}, {"[n]", "{1}"},
        {"[100000]", ""}, {"[0]", ""},
    };
    for (const auto& [dimensions, initialiser] : cases)
        EXPECT_FALSE(fileScopeInitialValue(dimensions, initialiser)) << dimensions << " = " << initialiser;
}

} // namespace
