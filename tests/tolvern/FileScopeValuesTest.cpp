#include "reading/FileScopeValues.h"

#include "conversion/Conversion.h"
#include "TestSupport.h"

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
        // An expression of constants, as C computes it before the program starts.
        {"", "7200000L / 2", "3600000"},
        {"", "-5 + 3", "-2"},
        {"", "(1 << 4) | 1", "17"},
        {"", "-7 / 2 + 10 % 3", "-2"},
        {"", "~0 ^ 0xF0", "-241"},
        {"", "2.5 * 2", "5"},
        {"", "1e-3 * 2", "0.002"},
        {"", "{3 * 4}", "12"},
        {"[2]", "{1 + 1, 2 * 3}", "[2 6]"},
        // A string fills a table of characters, with C's ending 0 where the table has room for it.
        {"[]", "\"AB\"", "[65 66 0]"},
        {"[5]", "\"a\\n\"", "[97 10 0 0 0]"},
        {"[3]", "\"abc\"", "[97 98 99]"},
        {"[]", "\"\\101\\x42\\0\\\"\"", "[65 66 0 34 0]"},
        {"[]", "\"\"", "zeros(1,1)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileScopeInitialValue(c.dimensions, c.initialiser), std::optional<std::string>(c.value))
            << c.dimensions << " = " << c.initialiser;
}

// What the converter cannot compute as a constant is no initial value: the caller warns.
TEST(FileScopeValues, ComputedInitialisersAndTablesOfUnknownValuesHaveNone) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "&plain"}, {"", "(2*k)"},     {"", "{7,8}"},          {"", "{{7}}"},
        // A division by zero, a shift beyond the int, a value beyond the 32-bit integers.
        {"", "1 / 0"},  {"", "1 << 40"},   {"", "65536 * 65536"},  {"", "2 +"},
        {"", "()"},     {"", "(1"},        {"", "- -"},
        {"", "\"ab\""}, {"[2][3]", "{{1},{2}}"}, {"", "sizeof(int)"},
        // A table whose list is longer than the table or holds what is no constant; one whose
        // size is no number, or so large it is not written out.
        {"[2]", "{1,2,3}"}, {"[3]", "{1,k}"}, {"[]", ""}, {"[n]", "{1}"},
        // A string longer than its table, two strings side by side, a bad escape, a code beyond 127
        // (whose sign the character type decides), a wide string.
        {"[2]", "\"abc\""}, {"[]", "\"ab\" \"cd\""}, {"[]", "\"a\\\""}, {"[]", "\"\\xff\""},
        {"[]", "L\"ab\""},
        {"[100000]", ""}, {"[0]", ""},
    };
    for (const auto& [dimensions, initialiser] : cases)
        EXPECT_FALSE(fileScopeInitialValue(dimensions, initialiser)) << dimensions << " = " << initialiser;
}

// The initialiser names an enumerator (the list of the file's variables keeps the C text): the value comes
// from the source's list of enumerators; a name it does not list is no constant.
TEST(FileScopeValues, EnumeratorsInInitialisersTakeTheirValues) {
    const EnumeratorTable enumerators = {{"LOW", "-2"}, {"HIGH", "3"}, {"ZERO", "0"}};
    struct Case {
        const char* dimensions;
        const char* initialiser;
        const char* value;
    };
    const Case cases[] = {
        {"", "LOW", "-2"},       {"", "-LOW", "2"},   {"", "(HIGH)", "3"},
        {"", "-(-HIGH)", "3"},   {"", "{LOW}", "-2"}, {"", "-ZERO", "0"},
        {"[3]", "{LOW,HIGH,1}", "[-2 3 1]"},
        {"[4]", "{-HIGH, LOW}", "[-3 -2 0 0]"},
        {"", "LOW+1", "-1"},     {"", "HIGH * (LOW - 1)", "-9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileScopeInitialValue(c.dimensions, c.initialiser, enumerators),
                  std::optional<std::string>(c.value))
            << c.dimensions << " = " << c.initialiser;
    for (const char* unknown : {"MIDDLE", "MIDDLE+1", "low"})
        EXPECT_FALSE(fileScopeInitialValue("", unknown, enumerators)) << unknown;
    EXPECT_FALSE(fileScopeInitialValue("[2]", "{LOW,MIDDLE}", enumerators));
    EXPECT_FALSE(fileScopeInitialValue("", "LOW"));
}

// Each source's variables take the values of that source's enumerators, read from the file beside the
// diagrams.
TEST(FileScopeValues, EachSourceReadsItsOwnEnumerators) {
    TempDir dir;
    writeFile(dir / "a.globals", "level\t\tLOW\tint\ntable\t[2]\t{HIGH,LOW}\tint\n");
    writeFile(dir / "a.enumerators", "LOW\t-2\nHIGH\t3\n");
    writeFile(dir / "b.globals", "other\t\tLOW\tint\n");
    writeFile(dir / "b.enumerators", "LOW\t7\n");
    writeFile(dir / "c.globals", "unlisted\t\tLOW\tint\n");
    Conversion model;
    readFileScopeValues(model, dir.path(), {"a", "src/b", "c"}, 1 << 20);
    const std::unordered_map<std::string, std::optional<std::string>> values = {
        {"level", "-2"}, {"table", "[3 -2]"}, {"other", "7"}, {"unlisted", std::nullopt}};
    EXPECT_EQ(model.fileScopeValues, values);
}

// The hand-off of an older analyser has no types; a newer one's kinds of line the converter does not know
// are skipped. Each source's file is found by the source as the diagrams name it, without its folder.
TEST(FileScopeValues, ListsOfOlderAndNewerAnalysersRead) {
    TempDir dir;
    writeFile(dir / "old.globals", "k_gain\t\t5\ntable\t[3]\t{4,5,6}\nwhere\t\t&k_gain\n");
    writeFile(dir / "new.globals", "mask\t\t15\tunsigned char\n"
                                   "steps\t[4]\t{1,-2}\tint\n"
                                   "\ttypedef\tbyte\tunsigned char\n"
                                   "\tresult\tscale\tdouble\n"
                                   "\tlocal\tscale\traw\tunsigned char\n"
                                   "\tenumerator\tGREEN\t2\n"
                                   "\tsomething\n"
                                   "no tabs at all\n");
    Conversion model;
    readFileScopeValues(model, dir.path(), {"src/old", "new", "missing"}, 1 << 20);
    const std::unordered_map<std::string, std::optional<std::string>> values = {
        {"k_gain", "5"}, {"table", "[4 5 6]"}, {"where", std::nullopt}, {"mask", "15"}, {"steps", "[1 -2 0 0]"}};
    EXPECT_EQ(model.fileScopeValues, values);
    EXPECT_EQ(model.fileScopeTypes, (std::unordered_map<std::string, std::string>{{"mask", "unsigned char"},
                                                                                  {"steps", "int"}}));
    EXPECT_EQ(model.typedefTypes, (std::unordered_map<std::string, std::string>{{"byte", "unsigned char"}}));
    EXPECT_EQ(model.resultTypes, (std::unordered_map<std::string, std::string>{{"scale", "double"}}));
    EXPECT_EQ(model.localTypes, (std::unordered_map<std::string, std::string>{{"scale\nraw", "unsigned char"}}));
    EXPECT_EQ(model.fileScopeZeroValues.at("table"), "zeros(1,3)");
    EXPECT_EQ(model.fileScopeZeroValues.at("where"), "0");
}

// A value that its variable's type does not hold starts the store as C stores it: an integer wrapped modulo
// the type's width and cut toward zero, a float rounded to a float, also through a typedef name and element
// by element in a table.
TEST(FileScopeValues, ValuesStartConvertedToTheVariablesType) {
    TempDir dir;
    writeFile(dir / "a.globals", "wrapped\t\t70000\tshort\n"
                                 "mask\t\t~0\tunsigned char\n"
                                 "truncated\t\t-2.7\tint\n"
                                 "all_ones\t\t-1\tunsigned int\n"
                                 "high\t\t200\tchar\n"
                                 "table\t[4]\t{65535, 65536, -1}\tunsigned short\n"
                                 "unset\t[2]\t\tunsigned char\n"
                                 "named\t\t256\tbyte\n"
                                 "tenth\t\t0.1\tfloat\n"
                                 "kept\t\t70000\tdouble\n"
                                 "\ttypedef\tbyte\tunsigned char\n");
    Conversion model;
    readFileScopeValues(model, dir.path(), {"a"}, 1 << 20);
    const std::unordered_map<std::string, std::optional<std::string>> values = {
        {"wrapped", "4464"},    {"mask", "255"},
        {"truncated", "-2"},    {"all_ones", "4294967295"},
        {"high", "-56"},        {"table", "[65535 0 65535 0]"},
        {"unset", "zeros(1,2)"}, {"named", "0"},
        {"tenth", "0.10000000149011612"}, {"kept", "70000"}};
    EXPECT_EQ(model.fileScopeValues, values);
}

} // namespace
