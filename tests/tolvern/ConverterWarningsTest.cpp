// The warnings of whole jobs on small C files: where the model cannot compute what the C computes, the
// converter says so once per function, naming the function and the line of the statement in the prepared
// source, and its callers are told too; what it models right draws no warning.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#ifndef KELVANE_EXE

// Runs whole conversion jobs on small C sources and compares the complete list of warnings each
// job prints with the list its case expects. In a build with the analyser, each row of a table is
// written out as one C file, converted in a folder of its own, and its expected texts are
// completed from the prepared source that the job leaves behind. Placeholders in those texts are
// turned into line numbers only after the job has run, since the numbers are those of the prepared
// file and not of the source in the table. A build without the analyser has a single skipped test
// in place of the suite.
TEST(ConverterWarnings, NeedTheAnalyser) {
    // The skip shows in the test report, so a build that lacks the analyser does not look as if
    // the warnings had been checked and passed.
    GTEST_SKIP() << "built without the analyser";
}

#else

namespace {

// One row of the table: a C source and the warnings its job must print, complete and in order. An
// empty list is a check too: the job must then print no warning at all.
struct WarningCase {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique in the table
    // and made of letters, digits and underscores only.
    const char* name;
    // The whole text of w.c, which is why the diagrams named in the expected warnings begin with
    // "w_". The literals are joined into one text, so every C line needs its own \n for the line
    // look-up to tell it from the next.
    const char* source;
    // Each "{text}" stands for the line of the prepared source that holds `text`.
    std::vector<std::string> warnings;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// WarningCase. Without it a failing case would be shown as the raw bytes of the struct instead of
// its name.
void PrintTo(const WarningCase& c, std::ostream* out) {
    *out << c.name;
}

// The 1-based line of the prepared source that holds `text`; 0 when none does.
int lineHolding(const std::string& prepared, const std::string& text) {
    std::istringstream lines(prepared);
    int number = 0;
    // getline drops the newline and still yields a last line that has none, so that line is
    // counted as well.
    for (std::string line; std::getline(lines, line);) {
        // Counted before the line is looked at, so the first line is 1.
        ++number;
        // Any part of a line matches and the first such line wins, so a placeholder must hold
        // enough text to pass over earlier lines. In AnElementTakenThroughAPointer the text "p[i]"
        // alone would stop at "r = p[i];", so the second warning of get asks for "if (p[i] > 3)".
        if (line.find(text) != std::string::npos)
            return number;
    }
    return 0;
}

std::string withLines(std::string warning, const std::string& prepared) {
    // The search starts again from the front each time. This ends because a placeholder is
    // replaced by digits, which bring in no new brace. An expected warning therefore cannot hold a
    // "{" that is meant literally.
    for (size_t open = warning.find('{'); open != std::string::npos; open = warning.find('{')) {
        // The first "}" ends the placeholder, so its text cannot hold one, and each "{" in the
        // table needs a "}" after it.
        const size_t close = warning.find('}', open);
        // The length leaves out both braces. In "(line {mask & a})" they stand at 6 and 15, which
        // gives the 8 characters from 7 on. Spaces count: "{    do}" keeps its indentation, since
        // "do" alone would already be found in "int in_do(int a)".
        const std::string line = std::to_string(lineHolding(prepared, warning.substr(open + 1, close - open - 1)));
        // Here the length takes in both braces, 10 characters in the same example, so neither is
        // left in the text.
        warning.replace(open, close - open + 1, line);
    }
    return warning;
}

// Holds no state of its own; it gives the test its parameter and carries the suite name that
// TEST_P and the instantiation below must share.
class ConverterWarnings : public ::testing::TestWithParam<WarningCase> {};

// Runs once for each row. The checks on the job itself are ASSERTs, so a job that failed ends the
// test there, before its output is read and compared.
TEST_P(ConverterWarnings, NameTheFunctionAndTheLineOnce) {
    TempDir dir;
    // The folder is made first because the C file is written into it, and it is the folder given
    // to the job as its sources.
    std::filesystem::create_directories(dir / "src");
    writeFile(dir / "src/w.c", GetParam().source);
    // The model name "m" comes back in the path of the prepared source read below; the two must
    // change together.
    const ModelJob job = runModelJob(KELVANE_EXE, dir / "src", "m", dir / "out");
    // Compared with an empty text rather than tested as a flag, so that a failing run prints the
    // reason.
    ASSERT_EQ(job.failure, "");
    // Holds for the cases that expect warnings too: a warning does not make the converter's run
    // fail.
    ASSERT_EQ(job.tolvern.exitCode, 0);
    // Can be read only after the job, which writes it under the output folder.
    const std::string prepared = readFile(dir / "out/m/WORK/w.c");
    std::vector<std::string> expected;
    for (const std::string& warning : GetParam().warnings)
        expected.push_back(withLines(warning, prepared));
    // Whole lists are compared, so a warning that is missing, extra, repeated or out of place
    // fails the case; this is what checks the "once" of the test's name.
    EXPECT_EQ(warningLines(job.tolvern.err), expected);
}

// The warnings of a row are listed by diagram name, not by the order of the functions:
// "w_step_on.svg" comes before "w_walk_", though walk is defined first. Functions of a row that no
// warning names are checked to be silent, as per_k, fdiv and half are beside per. A function added
// to a source therefore needs its warnings added at the right place, and lines added above a
// placeholder's line must not hold its text.
const WarningCase CASES[] = {
    {"CallersOfAWarnedFunction",
     "extern int mask;\nint bad(int a)\n{\n    return mask & a;\n}\n"
     "int mid(int a)\n{\n    return bad(a) + (a ^ 3);\n}\n"
     "int top(int a)\n{\n    return mid(a) * 2;\n}\n",
     {"warning: \"w_bad.svg\" (function bad): the bitwise operator (line {mask & a}) takes a value whose type "
      "neither the diagrams nor the analyser's list of the file give (a variable or a function defined in a "
      "file the model is not built from, a member of a structure); the model computes it in int, where C may "
      "compute it and its operands in another type (an unsigned one wraps)",
      "warning: \"w_mid.svg\" (function mid): the call of \"bad\" (line {bad(a) + (a ^ 3)}) runs the model of a "
      "function warned about; this function's model may differ from its C as that one's does",
      "warning: \"w_top.svg\" (function top): the call of \"mid\" (line {mid(a) * 2}) runs the model of a "
      "function warned about; this function's model may differ from its C as that one's does"}},
    // The model runs such a call only where C runs it, as it divides only where C divides.
    {"ACallThatChangesAVariableOfTheFileOnTheRightOfOr",
     "int calls;\nint bump(int v)\n{\n    calls = calls + 1;\n    return v;\n}\n"
     "int or_call(int a, int b)\n{\n    int r;\n    r = a > 3 || bump(b) != 0;\n    return r;\n}\n"
     "int pure(int v)\n{\n    return v * 2;\n}\n"
     "int pure_right(int a, int b)\n{\n    return a > 0 ? pure(a) : pure(b);\n}\n",
     {}},
    // A product drawn as one chain divides from left to right, as C does: the analyser draws a factor in
    // parentheses that divides, or a divisor that multiplies, as a product of its own.
    {"QuotientsRoundedWithoutAKnownType",
     "extern int total;\nint per(int n)\n{\n    return total / n;\n}\n"
     "const int k = 4;\nint per_k(int n)\n{\n    return n / k;\n}\n"
     "typedef int fixed;\nfixed fdiv(fixed a, fixed b)\n{\n    return a / b;\n}\n"
     "int by_call(int n)\n{\n    return n / fdiv(n, 3);\n}\n"
     "int scale(int a, int b, int c)\n{\n    int r;\n    r = a * b / c;\n    r = r + a * (b / c);\n    return r;\n}\n"
     "int half(int a)\n{\n    return a / 2;\n}\n"
     "unsigned u_diff(unsigned a, unsigned b)\n{\n    return a - b;\n}\n"
     "int char_sum(char c)\n{\n    char d;\n    d = c + 'A';\n    return d;\n}\n",
     {"warning: \"w_per.svg\" (function per): the division (line {total / n}) takes a value whose type neither "
      "the diagrams nor the analyser's list of the file give (a variable or a function defined in a file the "
      "model is not built from, a member of a structure); the model rounds the quotient toward zero as C rounds "
      "an integer one, where C divides a double exactly"}},
    {"AnElementOfAnArrayOfTheFile",
     "int table[4] = {1, 2, 3, 4};\nint pick(int i)\n{\n    int r;\n    r = table[i];\n    return r;\n}\n"
     "int grid[2][2];\nint corner(int i)\n{\n    int r;\n    r = grid[i][0];\n    return r;\n}\n",
     {"warning: \"w_corner.svg\" (function corner): the element \"grid[i][0]\" (line {r = grid[i][0]}) of an "
      "array of the file of more than one dimension is kept in a memory that holds one value starting at 0, "
      "not the array's elements and their values",
      "warning: \"w_corner.svg\" (function corner): the subscript \"i][0\" is an expression the converter does "
      "not build into blocks; the model reads a data store of that name, which nothing writes"}},
    {"AFallThroughIntoANestedReturn",
     "int f(int x)\n{\n    int r;\n    r = 0;\n    switch (x) {\n    case 1:\n        r = 5;\n"
     "    case 2:\n        if (r > 2)\n            return r;\n        break;\n    default:\n        r = 1;\n"
     "    }\n    return r;\n}\n",
     {"warning: \"w_f_{case 1:}.svg\" (function f): the case body falls through into one whose statements return; the "
      "model does not end the function there"}},
    {"ComputedStaticInitialiserAndANameDeclaredAgainInAPlainBlock",
     "int grow(int a)\n{\n    static int m = 1 << 4;\n    static int n = 4;\n    m = m + n;\n    return m + a;\n}\n"
     "int hide(int a)\n{\n    int x = 1;\n    {\n        int x = a;\n        a = x;\n    }\n    return x + a;\n}\n"
     "int apart(int a)\n{\n    int x = 1;\n    if (a > 0) {\n        int x = a;\n        a = x;\n    }\n"
     "    return x + a;\n}\n",
     {"warning: \"w_grow.svg\" (function grow): the initialiser of the static variable \"m\" is no constant: the "
      "model stores it at every call, where C stores it once, before the program starts",
      "warning: \"w_hide.svg\" (function hide): the variable \"x\" is declared again in an inner block: the "
      "model keeps one data store for both"}},
    {"WritesOfConditionOperandsTheModelCannotOrder",
     "int chain(int a)\n{\n    int r = 0;\n    if ((r = a * 2) > 5)\n        return 1;\n    else if (r > 3)\n"
     "        return 2;\n    return r;\n}\n"
     "int unordered(int a, int b)\n{\n    if ((b = a * 2) > b)\n        return 1;\n    return b;\n}\n",
     {"warning: \"w_chain.svg\" (function chain): the condition operand \"r =(a*2)\" (line {if ((r = a * 2)}) "
      "writes \"r\", which the condition reads elsewhere too; the model orders that read and the write by nothing, "
      "where C orders them",
      "warning: \"w_unordered.svg\" (function unordered): the condition operand \"b =(a*2)\" (line "
      "{if ((b = a * 2)}) writes \"b\", which the condition reads elsewhere too; the model orders that read and "
      "the write by nothing, where C orders them"}},
    // The right side of && and || and the values of ?: run under an If on the left side (the condition), so
    // their writes are made only where C makes them, and after every write and read of the other side.
    {"WritesOnOneSideOfAndOrOrAndInAValueOfQuestion",
     "int right(int a, int b)\n{\n    if (a > 0 && b-- > 0)\n        return b;\n    return b + 1;\n}\n"
     "int beside(int a)\n{\n    if ((a = a - 1) > 0 || a < -3)\n        return a;\n    return 0;\n}\n"
     "int later(int a)\n{\n    int r;\n    while ((r = a--) > 0 && r != 7)\n        a = a - 1;\n    return r + a;\n}\n"
     "int ordered(int a)\n{\n    int r;\n    while ((r = a--) > 3)\n        a = a - r;\n    return r + a;\n}\n"
     "int step(int a, int b)\n{\n    int r;\n    r = a > 0 ? b++ : --b;\n    return r + b;\n}\n"
     "int fresh(int a, int b)\n{\n    int r;\n    r = b++ > 0 ? b : a;\n    return r + b;\n}\n"
     "int flag(int a, int b)\n{\n    int ok;\n    ok = a > 0 && b++ > 1;\n    return ok + b;\n}\n",
     {}},
    {"AnIncrementInAnExpressionAndOfAPointer",
     "int count_up(int n)\n{\n    int i = 0;\n    int k = n;\n    while (i < n) {\n        i++;\n        --k;\n"
     "    }\n    return i + k;\n}\n"
     "int walk(int *p, int n)\n{\n    int s = 0;\n    while (n > 0) {\n        s = s + *p;\n        p++;\n"
     "        n--;\n    }\n    return s;\n}\n"
     "int in_expr(int a)\n{\n    int j;\n    j = a++ + 1;\n    return a + j;\n}\n"
     "int step_on(int *p, int n)\n{\n    if (p++ != 0)\n        n = n + 1;\n    return n;\n}\n"
     // Counters of a typedef name are declared "void" in the diagrams, as pointers are: no pointers.
     "typedef unsigned char u8;\nint tick(int a)\n{\n    static u8 n;\n    u8 k = a;\n    n++;\n    k--;\n"
     "    return n + k;\n}\n",
     {"warning: \"w_step_on.svg\" (function step_on): the increment of the pointer \"p\" (line {if (p++ != 0)}) "
      "adds 1 to its value, where C steps it by the size of what it points to",
      "warning: \"w_walk_{while (n > 0)}.svg\" (function walk): the increment of the pointer \"p\" (line {p++}) "
      "adds 1 to its value, where C steps it by the size of what it points to",
      "warning: \"w_walk_{while (n > 0)}.svg\" (function walk): an element taken through the pointer \"p\" (line "
      "{s = s + *p}) reads or writes the data store that holds the pointer's value, not what it points to"}},
    {"CallersOfAWarnedFunctionInConditions",
     "extern int mask;\nint bad(int a)\n{\n    return mask & a;\n}\n"
     "int in_while(int a)\n{\n    while (bad(a) > 3)\n        a--;\n    return a;\n}\n"
     "int in_if(int a)\n{\n    if (bad(a) == 1)\n        return 2;\n    return 0;\n}\n"
     "int in_do(int a)\n{\n    do\n        a++;\n    while (bad(a) < 9);\n    return a;\n}\n"
     "int in_for(int a)\n{\n    int i;\n    for (i = 0; i < bad(a); i++)\n        a++;\n    return a;\n}\n",
     {"warning: \"w_bad.svg\" (function bad): the bitwise operator (line {mask & a}) takes a value whose type "
      "neither the diagrams nor the analyser's list of the file give (a variable or a function defined in a "
      "file the model is not built from, a member of a structure); the model computes it in int, where C may "
      "compute it and its operands in another type (an unsigned one wraps)",
      "warning: \"w_in_do_{    do}.svg\" (function in_do): the call of \"bad\" runs the model of a function warned "
      "about; this function's model may differ from its C as that one's does",
      "warning: \"w_in_for.svg\" (function in_for): the call of \"bad\" runs the model of a function warned "
      "about; this function's model may differ from its C as that one's does",
      "warning: \"w_in_if.svg\" (function in_if): the call of \"bad\" runs the model of a function warned "
      "about; this function's model may differ from its C as that one's does",
      "warning: \"w_in_while.svg\" (function in_while): the call of \"bad\" runs the model of a function warned "
      "about; this function's model may differ from its C as that one's does"}},
    // A later condition of an else-if chain that calls or writes runs under the else of the conditions before
    // it, only where C evaluates it.
    {"ACallOrAWriteInALaterConditionOfAnElseIfChain",
     "int reads;\nint twice(int v)\n{\n    return v * 2;\n}\n"
     "int chain(int a, int b)\n{\n    if (a > 3)\n        return 1;\n    else if (twice(b) > 4)\n        return 2;\n"
     "    else if (b > 1)\n        return 3;\n    return 0;\n}\n"
     "int counted(int a)\n{\n    if (a > 4)\n        return 1;\n    else if ((reads = reads + 1) > a)\n"
     "        return 2;\n    return 0;\n}\n"
     "int first_only(int a)\n{\n    if (twice(a) > 3)\n        return 1;\n    else if (a < 0)\n        return 2;\n"
     "    return 0;\n}\n",
     {}},
    {"AnElementTakenThroughAPointer",
     "int get(int *p, int i)\n{\n    int r;\n    r = p[i];\n    if (p[i] > 3)\n        r = 0;\n    return r;\n}\n"
     "int table[3];\nint at(int i)\n{\n    int v[3];\n    v[0] = 1;\n    if (table[i] > v[i])\n        return 1;\n"
     "    return v[0];\n}\n"
     // An element stepped through a pointer inside a condition is such an element, not a step of the pointer.
     "int bump(int *p, int i)\n{\n    if (++p[i] > 3)\n        return 1;\n    return 0;\n}\n",
     {"warning: \"w_bump.svg\" (function bump): an element taken through the pointer \"p\" (line {if (++p[i] > 3)}) "
      "reads or writes the data store that holds the pointer's value, not what it points to",
      "warning: \"w_get.svg\" (function get): an element taken through the pointer \"p\" (line {r = p[i]}) reads or "
      "writes the data store that holds the pointer's value, not what it points to",
      "warning: \"w_get.svg\" (function get): an element taken through the pointer \"p\" (line {if (p[i] > 3)}) reads "
      "or writes the data store that holds the pointer's value, not what it points to"}},
    {"ADivisionByAVariableThatCRunsOnlyOnACondition",
     "int divides(int n, int k)\n{\n    int r;\n    r = k != 0 && n % k == 0;\n    return r;\n}\n"
     "int first(int n, int k)\n{\n    int i;\n    for (i = 1; i <= 20; i++) {\n"
     "        if (k != 0 && (i * n) % k == 0)\n            return i;\n    }\n    return -1;\n}\n"
     "int quotient(int n, int k)\n{\n    int q;\n    q = k ? n / k : 0;\n    return q;\n}\n"
     "int by_constant(int n)\n{\n    if (n > 0 && n % 2 == 0)\n        return n / 2;\n"
     "    return n > 3 ? n / -4 : 0;\n}\n"
     "int round_half(int a, int b)\n{\n    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);\n}\n",
     {}},
    {"AnInitialiserOnTheLineOfItsDeclaration",
     "extern int m;\nint f(int a)\n{\n    int r = m / a;\n    int s;\n    s = m / 3;\n    return r + s;\n}\n",
     {
      "warning: \"w_f.svg\" (function f): the division (line {int r = m / a}) takes a value whose type neither the "
      "diagrams nor the analyser's list of the file give (a variable or a function defined in a file the model "
      "is not built from, a member of a structure); the model rounds the quotient toward zero as C rounds an "
      "integer one, where C divides a double exactly",
      "warning: \"w_f.svg\" (function f): the division (line {s = m / 3}) takes a value whose type neither the "
      "diagrams nor the analyser's list of the file give (a variable or a function defined in a file the model "
      "is not built from, a member of a structure); the model rounds the quotient toward zero as C rounds an "
      "integer one, where C divides a double exactly"}},
    {"NoWarningForWhatIsModelledRight",
     "int g;\nint twice(int v)\n{\n    return v * 2;\n}\n"
     "int pick(int a)\n{\n    return a > 2 ? twice(a) : twice(-a) + 1;\n}\n"
     "void set_small(int a)\n{\n    if (a > 5) {\n        g = 1;\n        return;\n    }\n    g = a * 3;\n}\n"
     "int chain(int a)\n{\n    int x;\n    int y;\n    x = y = a + 1;\n    return x * 100 + y;\n}\n"
     "int bit(int a, int n)\n{\n    if ((a >> n) & 1)\n        return a << n;\n    return 0;\n}\n",
     {}},
};

// The function at the end names each test after its row instead of its index, as in
// Jobs/ConverterWarnings.NameTheFunctionAndTheLineOnce/AFallThroughIntoANestedReturn, so that a
// filter can pick one case and keeps picking it when rows are added or moved.
INSTANTIATE_TEST_SUITE_P(Jobs, ConverterWarnings, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<WarningCase>& info) { return info.param.name; });

} // namespace

#endif
