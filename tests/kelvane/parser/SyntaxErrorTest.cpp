// Syntax errors: where they are reported, what error_list.txt holds, and what the parse keeps of the
// input around them.
#include "FrontEndFixture.h"
#include "parser/SyntaxErrors.h"

#include <algorithm>

namespace {

// The heading expected at the top of error_list.txt, held without its line end. Tests comparing
// the whole file add "\n" themselves, and one writes it beforehand to imitate the list of an
// earlier run.
const std::string header = "以下の行でエラーが発生しました。";

// Matches a whole event, not a prefix, so "define g {}" is found only if the body of g was
// recorded empty.
bool contains(const std::vector<std::string>& events, const std::string& event) {
    return std::find(events.begin(), events.end(), event) != events.end();
}

struct RecoveryCase {
    const char* source;
    std::vector<int> errorLines;
    // The events of the definitions and the placed statements after the parse.
    std::vector<std::string> events;

    // Lets GoogleTest show a failing case by its source text instead of the bytes of the struct.
    friend std::ostream& operator<<(std::ostream& out, const RecoveryCase& c) { return out << c.source; }
};

// GoogleTest builds a new fixture for each case, so events and errors from one broken input cannot
// reach the next.
class SyntaxErrorRecoveryTest : public FrontEndFixture, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(SyntaxErrorRecoveryTest, ReportsAndRecovers) {
    parse(GetParam().source);
    EXPECT_EQ(errorLines(), GetParam().errorLines) << GetParam().source;
    std::vector<std::string> kept;
    // Other events, such as comments and typedefs, are left out so that cases list only what
    // recovery decides. The order is kept, and a function's statements come before its define
    // event because that is recorded once the body is complete.
    for (const std::string& event : actions->events())
        if (event.starts_with("var") || event.starts_with("init") || event.starts_with("define") ||
            event.starts_with("stmt"))
            kept.push_back(event);
    EXPECT_EQ(kept, GetParam().events) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SyntaxErrorRecoveryTest,
    ::testing::Values(
        // After a statement, tokens up to the next ';' become one placeholder statement.
        RecoveryCase{"void f()\n{\n    a = 1;\n    x = ;\n    y = 2;\n    z;\n}\n",
                     {4},
                     {"stmt (a = 1); @2", "stmt <>; @4", "stmt z; @5", "define f {(a = 1); <>; z;}"}},
        // At the start of a block the error is taken as a broken declaration.
        RecoveryCase{"void f() { x = ; y = 1; }", {1}, {"stmt (y = 1); @0", "define f {(y = 1);}"}},
        RecoveryCase{"void f() { a = 1; x y; z; }",
                     {1},
                     {"stmt (a = 1); @0", "stmt <>; @0", "stmt z; @0", "define f {(a = 1); <>; z;}"}},
        RecoveryCase{"int x = ;\nint y;", {1}, {"var x : int sc0", "var y : int sc0"}},
        // Two errors within three tokens are reported once.
        RecoveryCase{"void f() { a = 1; x = ; ) ; b; }",
                     {1},
                     {"stmt (a = 1); @0", "stmt <>; @0", "stmt b; @0", "define f {(a = 1); <>; b;}"}},
        RecoveryCase{"void f()\n{\n    a = 1;\n    x = ;\n    b;\n    y = = 2;\n}\n",
                     {4, 6},
                     {"stmt (a = 1); @2", "stmt <>; @4", "stmt <>; @5", "define f {(a = 1); <>; <>;}"}},
        // The placeholder's text is empty, also after an assembler block.
        RecoveryCase{"void f() { asm { nop } x = ; y; }",
                     {1},
                     {"stmt <asm { nop } >;", "stmt <>; @0", "define f {<asm { nop } >; <>;}"}},
        // Operands the model cannot take are reported like any syntax error, at the construct.
        RecoveryCase{"void f()\n{\n    a + b = c;\n    y = 1;\n}\n",
                     {3},
                     {"stmt <>; @2", "stmt (y = 1); @3", "define f {<>; (y = 1);}"}},
        RecoveryCase{"void f() { x = 0; 5 = x; y; }",
                     {1},
                     {"stmt (x = 0); @0", "stmt <>; @0", "stmt y; @0", "define f {(x = 0); <>; y;}"}},
        RecoveryCase{"void f() { x = 0; (a + b)++; ++(a - 1); y; }",
                     {1, 1},
                     {"stmt (x = 0); @0", "stmt <>; @0", "stmt <>; @0", "stmt y; @0",
                      "define f {(x = 0); <>; <>; y;}"}},
        RecoveryCase{"void f() { x = 0; *(c ? p : q) = 1; y = *&x; z = 1[p]; w = (a + b).f; v; }",
                     {1, 1, 1, 1},
                     {"stmt (x = 0); @0", "stmt <>; @0", "stmt <>; @0", "stmt <>; @0", "stmt <>; @0",
                      "stmt v; @0", "define f {(x = 0); <>; <>; <>; <>; v;}"}},
        RecoveryCase{"int g = 5 = 3;\nint h;", {1}, {"var g : int sc0", "var h : int sc0"}}));

// The parameter a is read before the header turns out to be broken. Were it still pending when the
// body of g opens, that block would take it over, which an adopt event would reveal.
TEST_F(FrontEndFixture, ParametersOfABrokenHeaderGoToNoLaterBlock) {
    parse("int f(int a, ...);\nint g() { }\n");
    EXPECT_EQ(errorLines(), (std::vector<int>{1}));
    EXPECT_TRUE(actions->eventsStartingWith("adopt").empty());
    EXPECT_TRUE(contains(actions->events(), "define g {}"));
}

TEST_F(FrontEndFixture, ErrorListHasOneHeaderAndOneLinePerErrorWithTheSourceLine) {
    parse("int a;\nint b = ;\n\tint c = ;\n");
    // Reads the raw file rather than errorList(), so a repeated heading, a missing line end or a
    // lost leading tab would also fail.
    EXPECT_EQ(readFile(SyntaxErrors::listFileName),
              header + "\ninput.c(2):int b = ;\ninput.c(3):\tint c = ;\n");
    EXPECT_TRUE(syntaxErrorFlag);
}

TEST_F(FrontEndFixture, LaterRunsAppendBelowTheSingleHeader) {
    writeFile(SyntaxErrors::listFileName, header + "\nother.c(9):x\n");
    parse("int b = ;\n", "second.c");
    EXPECT_EQ(readFile(SyntaxErrors::listFileName), header + "\nother.c(9):x\nsecond.c(1):int b = ;\n");
}

// The flag covers the whole run: it is still set after b.c, which has no errors and is parsed
// completely.
TEST_F(FrontEndFixture, ErrorInOneFileLeavesTheNextFileParsed) {
    parseFiles({{"a.c", "int x = ;\n"}, {"b.c", "int y;\nvoid g() { y = 1; }\n"}});
    EXPECT_EQ(errorList(), (std::vector<std::string>{"a.c(1):int x = ;"}));
    EXPECT_TRUE(contains(actions->events(), "define g {(y = 1);}"));
    EXPECT_TRUE(syntaxErrorFlag);
}

// With CR LF input, cutting only the LF would leave a stray CR at the end of the entry.
TEST_F(FrontEndFixture, SourceLinesAreShownWithoutTheirLineEnd) {
    parse("int a;\r\nint b = ;\r\nint c;\r\n");
    EXPECT_EQ(errorList(), (std::vector<std::string>{"input.c(2):int b = ;"}));
}

// The line is 3009 characters long, so a reader with a small fixed buffer would cut it or split it
// in two.
TEST_F(FrontEndFixture, LongSourceLinesAreShownWhole) {
    std::string line = "int b = " + std::string(3000, ' ') + ";";
    parse(line + "\n");
    EXPECT_EQ(errorList(), (std::vector<std::string>{"input.c(1):" + line}));
}

// Skipping runs past the closing brace to the end of the input, so not even y is declared. The
// result is still Accepted, which means a caller must look at the reported errors, not the result,
// to know whether the source was correct.
TEST_F(FrontEndFixture, InputThatCannotBeginADeclarationIsReportedOnceAndSkipped) {
    EXPECT_EQ(parse("{ int x; }\nint y;\n"), Parser::Accepted);
    EXPECT_EQ(errorLines(), (std::vector<int>{1}));
    EXPECT_TRUE(actions->eventsStartingWith("var").empty());
}

// The text has three complete lines, so the input ends on a fourth, empty one, and the entry shows
// nothing after its colon. Without the brace the body is never complete and f is not defined.
TEST_F(FrontEndFixture, MissingClosingBraceIsReportedAtTheEndOfInput) {
    EXPECT_EQ(parse("void f()\n{\n    x = 1;\n"), Parser::Abandoned);
    EXPECT_EQ(errorList(), (std::vector<std::string>{"input.c(4):"}));
    EXPECT_TRUE(actions->eventsStartingWith("define").empty());
}

// Exhausting the stack has its own result, distinct from Abandoned, yet it still adds one error,
// at the line reached.
TEST_F(FrontEndFixture, NestingBeyondTheParserStackIsReportedAndAbandoned) {
    EXPECT_EQ(parse("int x = " + std::string(20000, '(') + "1;\nint y;\n"), Parser::StackExhausted);
    EXPECT_EQ(errorLines(), (std::vector<int>{1}));
}

// The link points to a file that does not exist, so writing through it would create target.txt.
// The flag must be set even when the list cannot be written in its usual place.
TEST_F(FrontEndFixture, ErrorListPlantedAsALinkIsNotFollowed) {
    std::filesystem::create_symlink(folder / "target.txt", SyntaxErrors::listFileName);
    parse("int b = ;\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "target.txt"));
    EXPECT_TRUE(syntaxErrorFlag);
}

// Both parsers share the same actions and options, so only state held in each Parser can keep
// their flags apart. The clean one runs second, when a shared flag would already be set.
TEST_F(FrontEndFixture, EachParserKnowsOnlyItsOwnSyntaxErrors) {
    writeFile("bad.c", "int b = ;\n");
    writeFile("good.c", "int a;\n");
    Parser broken(*actions, options);
    broken.openFile("bad.c");
    broken.parse();
    Parser clean(*actions, options);
    clean.openFile("good.c");
    clean.parse();
    EXPECT_TRUE(broken.syntaxErrorFlag());
    EXPECT_FALSE(clean.syntaxErrorFlag());
    // Once set, the flag stays through later inputs without errors.
    broken.openFile("good.c");
    broken.parse();
    EXPECT_TRUE(broken.syntaxErrorFlag());
    EXPECT_EQ(errorList(), (std::vector<std::string>{"bad.c(1):int b = ;"}));
}

// The lines of a source are kept between errors of one input only: a source changed before the parser
// opens it again is read again.
TEST_F(FrontEndFixture, ErrorListShowsTheSourceAsItIsWhenOpenedAgain) {
    Parser parser(*actions, options);
    writeFile("input.c", "int b = ;\n");
    parser.openFile("input.c");
    parser.parse();
    // Same name and same line number as before, so lines still held from the first opening would
    // show "int b = ;" twice. Reusing one parser matters here, since a new one would hold nothing.
    writeFile("input.c", "int c = ;\n");
    parser.openFile("input.c");
    parser.parse();
    EXPECT_EQ(errorList(), (std::vector<std::string>{"input.c(1):int b = ;", "input.c(1):int c = ;"}));
}

TEST_F(FrontEndFixture, ConsoleNamesTheLineOfEachError) {
    testing::internal::CaptureStdout();
    parse("int a;\n\nint b = ;\n");
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("error in line 3\n"), std::string::npos) << output;
    EXPECT_NE(output.find("end compiling...\n"), std::string::npos) << output;
}

} // namespace
