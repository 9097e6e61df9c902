// The generated harness: its exact text, the literals it writes, and the inputs it refuses.
#include "simulation/HarnessGenerator.h"
#include "simulation/HarnessNumbers.h"
#include "simulation/SimVarList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// Reads in binary so that line ends are compared too. A fixture that cannot be opened gives an
// empty text, which then shows up as a difference.
std::string fixture(const std::string& name) {
    std::ifstream file(std::string(FIXTURE_DIR) + "/vandor/simulation/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Compares with a fixture; on a difference the actual text is left beside the screenshots for a diff.
void expectFixture(const std::string& name, const std::string& actual) {
    std::string expected = fixture(name);
    EXPECT_EQ(actual, expected) << name;
    // The expectation above does not end the function, so the actual text is still written after a
    // mismatch.
    if (actual != expected) {
        std::filesystem::create_directories(GUI_SHOT_DIR);
        std::ofstream(std::string(GUI_SHOT_DIR) + "/" + name, std::ios::binary) << actual;
    }
}

// The list path does not exist, so the prototype comes from the given line alone. The result of
// ParseLine is ignored on purpose of the callers' tables: a line that declares another function
// yields a prototype that was not found.
FuncProto protoOf(const char* function, const char* line) {
    FuncProto proto(function, "/nonexistent.func");
    proto.ParseLine(line);
    return proto;
}

// Overwrites the function, base file and prototype line in its own copy of the settings. The
// caller's end time, interval and constants stay, but a base file set by the caller is lost.
HarnessText generate(const char* function, const char* line, const SimVarList& vars,
                     HarnessSettings settings = {}) {
    settings.simFunction = function;
    settings.baseFile = "pump.c";
    // The line gets its semicolon here, so "void f()" goes into the settings as "void f();" with a
    // line end.
    settings.prototypeLine = std::string(line) + ";\n";
    return generateHarness(settings, protoOf(function, line), vars);
}

} // namespace

// The floating form keeps a point or an exponent so that C reads it as a double: 2.0 gives "2.0".
// The integral form drops the point of a whole number, giving "2", but falls back to the floating
// form for 0.1 and for 1e300. Negative zero keeps its sign only in the floating form.
TEST(HarnessNumbers, LiteralsReadBackAsTheSameValueAndType) {
    struct Case {
        double value;
        const char* floating;
        const char* integral;
    } cases[] = {
        {2.0, "2.0", "2"},
        {1000000.0, "1000000.0", "1000000"},
        {0.1234567, "0.1234567", "0.1234567"},
        {0.1, "0.1", "0.1"},
        {-2.5, "-2.5", "-2.5"},
        {1e-300, "1e-300", "1e-300"},
        {1e300, "1e+300", "1e+300"},
        {0.30000000000000004, "0.30000000000000004", "0.30000000000000004"},
        {-0.0, "-0.0", "0"},
    };
    for (const Case& c : cases) {
        // A refused value has no literal, so "none" makes it fail as an ordinary mismatch instead
        // of reading an empty optional.
        EXPECT_EQ(floatingLiteral(c.value).value_or("none"), c.floating) << c.value;
        EXPECT_EQ(integerOrFloatingLiteral(c.value).value_or("none"), c.integral) << c.value;
    }
    // C has no plain number literal for infinity or for a value that is not a number, so both
    // functions return nothing.
    EXPECT_FALSE(floatingLiteral(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(integerOrFloatingLiteral(std::nan("")));
}

// Covers in one text a parameter input, a file-level input, a monitored variable and three
// constants, with "return" set as a monitor and then as an input. The pointer parameters hist and
// names get no entry in the list. The comparison is exact, so a change in the generator's spacing
// also needs a new fixture.
TEST(HarnessGenerator, WritesTheHarnessOfAFunctionWithInputsMonitorsAndConstants) {
    SimVarList vars;
    vars.SetInput(SimVarParameter, "level", 2.0, 0.1, "sin(x)");
    vars.SetInput(SimVarFileLevel, "gain", 0.0, 1.0, "x");
    vars.SetMonitor(SimVarFileLevel, "pump_on", true);
    vars.SetMonitor(SimVarReturn, "return", false);
    vars.SetInput(SimVarReturn, "return", 0, 0, "x");
    HarnessSettings settings;
    settings.simEnd = 10000;
    settings.simInterval = 100;
    settings.constants = {
        {"p__vandor_ci1_2", 2.0}, {"m__vandor_cf2_2_5", 2.5}, {"p__vandor_cf3_0_1", 0.1234567}};
    HarnessText harness =
        generate("control", "int control(double level, int *hist, char **names)", vars, settings);
    // Stops here on a refusal and shows its message, since comparing an empty text with the
    // fixture would say nothing useful.
    ASSERT_TRUE(harness.ok) << harness.error;
    expectFixture("harness-control.c", harness.text);
}

// The function under test has the same name as the entry point the harness writes for itself, so
// both must fit into one program.
TEST(HarnessGenerator, MainWithArgcAndArgvDoesNotCollideWithTheHarnessMain) {
    SimVarList vars;
    HarnessText harness = generate("main", "int main(int argc, char **argv)", vars);
    ASSERT_TRUE(harness.ok) << harness.error;
    expectFixture("harness-main.c", harness.text);
}

// The parser reports one parameter for both spellings, named "void" or nothing at all. Neither may
// turn into an argument, so both calls are "f();". The empty list does leave a blank declaration
// in the text, and the void list does not.
TEST(HarnessGenerator, ParameterListsVoidAndEmpty) {
    SimVarList vars;
    HarnessText withVoid = generate("f", "void f(void)", vars);
    ASSERT_TRUE(withVoid.ok);
    EXPECT_NE(withVoid.text.find("\t\tf();\n"), std::string::npos);
    EXPECT_EQ(withVoid.text.find("\t ;\n"), std::string::npos);
    HarnessText empty = generate("f", "void f()", vars);
    ASSERT_TRUE(empty.ok);
    EXPECT_NE(empty.text.find("\tHANDLE __vandor_ms;\n\t ;\n"), std::string::npos);
    EXPECT_NE(empty.text.find("\t\tf();\n"), std::string::npos);
}

// The prototype line stays unset too, which is why only empty lines stand between "#undef main"
// and the harness's main.
TEST(HarnessGenerator, AMissingPrototypeCallsWithoutArguments) {
    SimVarList vars;
    HarnessSettings settings;
    settings.simFunction = "g";
    settings.baseFile = "a.c";
    HarnessText harness = generateHarness(settings, FuncProto("g", "/nonexistent.func"), vars);
    ASSERT_TRUE(harness.ok);
    EXPECT_NE(harness.text.find("#undef main\n\n\nint main(void)\n"), std::string::npos);
    EXPECT_NE(harness.text.find("\t\tg();\n"), std::string::npos);
}

// Each row makes one thing wrong and names a part of the message it must cause, so a refusal for
// another reason fails the test. In the row without a prototype the line declares g while f is
// asked for, so parsing finds no match.
TEST(HarnessGenerator, RefusesWhatWouldNotCompileOrWouldPasteForeignText) {
    struct Case {
        const char* what;
        const char* function;
        const char* line;
        void (*fill)(SimVarList&);
        const char* error; // a part of the message
    } cases[] = {
        {"variable name with code", "f", "int f(int a)",
         [](SimVarList& v) { v.SetMonitor(SimVarFileLevel, "a);system(\"rm\"", false); },
         "Cの識別子ではない"},
        {"variable name of the harness", "f", "int f(int a)",
         [](SimVarList& v) { v.SetMonitor(SimVarFileLevel, "__vandor_i", false); }, "Cの識別子ではない"},
        {"monitored pointer parameter", "f", "int f(int *a)",
         [](SimVarList& v) { v.SetMonitor(SimVarParameter, "a", false); }, "モニタできません"},
        {"input on an array parameter", "f", "int f(int a[])",
         [](SimVarList& v) { v.SetInput(SimVarParameter, "a", 0, 1, "x"); }, "入力データを与えられません"},
        {"monitored void return", "f", "void f(int a)",
         [](SimVarList& v) { v.SetMonitor(SimVarReturn, "return", false); }, "戻り値は数値ではない"},
        {"monitored pointer return", "f", "double *f(int a)",
         [](SimVarList& v) { v.SetMonitor(SimVarReturn, "return", false); }, "戻り値は数値ではない"},
        {"monitored struct return", "f", "struct s f(int a)",
         [](SimVarList& v) { v.SetMonitor(SimVarReturn, "return", false); }, "戻り値は数値ではない"},
        {"monitored return without prototype", "f", "int g(int a)",
         [](SimVarList& v) { v.SetMonitor(SimVarReturn, "return", false); }, "プロトタイプが見つからない"},
        {"generator with code", "f", "int f(int a)",
         [](SimVarList& v) { v.SetInput(SimVarParameter, "a", 0, 1, "exit(1);(x)"); },
         "関数が正しくありません"},
        {"function-pointer parameter", "f", "int f(int (*cb)(int), int a)", [](SimVarList&) {},
         "には対応していません"},
        {"function name", "f-1", "int f-1(int a)", [](SimVarList&) {}, "Cの識別子ではありません"},
        // Deeper pointers would declare 10^depth values on the harness's stack (and overflow the count).
        {"seven pointer levels", "f", "int f(double *******p)", [](SimVarList&) {}, "6段まで"},
        {"twenty pointer levels", "f", "int f(double ********************p)", [](SimVarList&) {}, "6段まで"},
    };
    for (const Case& c : cases) {
        SimVarList vars;
        c.fill(vars);
        HarnessText harness = generate(c.function, c.line, vars);
        EXPECT_FALSE(harness.ok) << c.what;
        EXPECT_NE(harness.error.find(c.error), std::string::npos) << c.what << ": " << harness.error;
        // A refusal must not leave a half-written harness that a caller could go on to compile.
        EXPECT_TRUE(harness.text.empty()) << c.what;
    }
    // The other side of the limit: six levels pass and seven are refused. At ten values per level,
    // six levels already mean 10^6, or one million, values.
    EXPECT_TRUE(generate("f", "int f(double ******p)", SimVarList()).ok) << "six levels are driven";

    SimVarList vars;
    HarnessSettings settings;
    // The sample interval must not be zero, even when everything else is valid.
    settings.simInterval = 0;
    EXPECT_FALSE(generate("f", "int f(int a)", vars, settings).ok);
    // Resetting restores a valid interval, so the next refusal can only come from the constant.
    settings = {};
    settings.constants = {{"p1bad", 1.0}};
    EXPECT_FALSE(generate("f", "int f(int a)", vars, settings).ok);
    // This name has the form accepted in the harness-control test, so it is the value that is
    // refused here.
    settings.constants = {{"p__vandor_cf1_1", std::nan("")}};
    EXPECT_FALSE(generate("f", "int f(int a)", vars, settings).ok);
    settings = {};
    // The quote would end the file name early inside an #include line. The generator is called
    // directly because the generate helper would replace this name with "pump.c".
    settings.baseFile = "a\".c";
    settings.simFunction = "f";
    EXPECT_FALSE(generateHarness(settings, protoOf("f", "int f(int a)"), vars).ok);
}

// The macro is in force only while the user's file is included. That file's main gets the new
// name, and the #undef leaves the name main free for the harness's own entry point.
TEST(HarnessGenerator, MainWrapperRenamesTheUsersMain) {
    EXPECT_EQ(mainWrapperText("main.c"), "#define main __vandor_main_1\n#include \"main.c\"\n#undef main\n");
}
