/*
 * Runs C source text through extractConstants and compares the rewritten copy and the gathered
 * #define lines with exact expected text. A number in plain code becomes a macro name made of "ci"
 * or "cf", a running number and the literal's own spelling, and a matching line is added to the
 * header. Both the running number and the header lines live in the ConstantExtraction passed in,
 * so the table cases start from a fresh one while other tests hand the same one to several calls.
 * The last test feeds in a large input that would be slow if the scanner searched ahead again for
 * every block.
 */
#include "workbench/ConstantExtraction.h"

#include "WorkbenchTestSupport.h"

// One row of the table: source goes in, copy and header are what must come out, compared byte for
// byte.
struct ExtractionCase {
    const char* name;
    const char* source;
    const char* copy;
    // The expected #define lines joined together, each with its line end; empty when nothing was
    // replaced.
    const char* header;
    // Stands last with a default so that a row can leave it out; the rows that drop comments give
    // false as their fifth value.
    bool keepComments = true;
};

// Test names show the case's name, not its bytes.
void PrintTo(const ExtractionCase& c, std::ostream* out) {
    *out << c.name;
}

// Needs no set-up of its own: the extraction state is made in the test body, not here, so no
// numbering carries over from row to row.
class ConstantExtractionCases : public testing::TestWithParam<ExtractionCase> {};

TEST_P(ConstantExtractionCases, CopyAndHeaderLines) {
    const ExtractionCase& c = GetParam();
    // A fresh state makes the numbering start at 1, which is why the expected names begin with ci1
    // or cf1.
    ConstantExtraction state;
    // This call also fills state.headerLines, so it has to come before the check of the header.
    EXPECT_EQ(extractConstants(c.source, c.keepComments, state), c.copy);
    EXPECT_EQ(state.headerLines, c.header);
}

// Integers and floating literals draw from one running number: after three integers, 1.5f becomes
// cf4. Characters that cannot stand in a name are spelled out: "." as P, an exponent's "+" as p
// and its "-" as n, so 2.5e+3 gives 2P5ep3. A sign before the literal stays in the copy. In 08 the
// octal literal ends before the 8, giving two macros, and 0x without digits gives a macro for 0
// followed by a plain x. The lambda at the end supplies the test names, which must be unique and
// free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    Literals, ConstantExtractionCases,
    testing::Values(
        ExtractionCase{
            "IntegersOfEveryRadix", "int a[10] = {1, 0x1F, 017, 3u};",
            "int a[__vandor_ci1_10] = {__vandor_ci2_1, __vandor_ci3_0x1F, __vandor_ci4_017, "
            "__vandor_ci5_3u};",
            "#define __vandor_ci1_10 10\n#define __vandor_ci2_1 1\n#define __vandor_ci3_0x1F 0x1F\n"
            "#define __vandor_ci4_017 017\n#define __vandor_ci5_3u 3u\n"},
        // Every C suffix belongs to its literal, so the identifier left behind is the one defined.
        ExtractionCase{"SuffixesStayWithTheirLiteral", "x = 10lu + 10ULL + 7ll + 1.5f + 2.5L;",
                       "x = __vandor_ci1_10lu + __vandor_ci2_10ULL + __vandor_ci3_7ll + __vandor_cf4_1P5f + "
                       "__vandor_cf5_2P5L;",
                       "#define __vandor_ci1_10lu 10lu\n#define __vandor_ci2_10ULL 10ULL\n"
                       "#define __vandor_ci3_7ll 7ll\n#define __vandor_cf4_1P5f 1.5f\n"
                       "#define __vandor_cf5_2P5L 2.5L\n"},
        ExtractionCase{
            "SignedExponentIsRewritten", "x = -2.5e+3; y = 1.5e-3; z = 1.5e0f; w = .5; v = 3.;",
            "x = -__vandor_cf1_2P5ep3; y = __vandor_cf2_1P5en3; z = __vandor_cf3_1P5e0f; "
            "w = __vandor_cf4_P5; v = __vandor_cf5_3P;",
            "#define __vandor_cf1_2P5ep3 2.5e+3\n#define __vandor_cf2_1P5en3 1.5e-3\n"
            "#define __vandor_cf3_1P5e0f 1.5e0f\n#define __vandor_cf4_P5 .5\n#define __vandor_cf5_3P 3.\n"},
        ExtractionCase{"OddIntegersSplit", "a = 08; b = 0x;",
                       "a = __vandor_ci1_0__vandor_ci2_8; b = __vandor_ci3_0x;",
                       "#define __vandor_ci1_0 0\n#define __vandor_ci2_8 8\n#define __vandor_ci3_0 0\n"},
        ExtractionCase{"IdentifiersStringsAndCharactersStay",
                       "b1 = c_2 + x2y; s = \"abc 12\\\" 3\"; c = '7'; d = '\\x41'; e = L'\\n';",
                       "b1 = c_2 + x2y; s = \"abc 12\\\" 3\"; c = '7'; d = '\\x41'; e = L'\\n';", ""},
        ExtractionCase{"DirectivesStayWithTheirContinuation",
                       "#define N 10 \\\n  + 2\n#define M 3 // three\nx = 4;\n",
                       "#define N 10 \\\n  + 2\n#define M 3 // three\nx = __vandor_ci1_4;\n",
                       "#define __vandor_ci1_4 4\n"},
        ExtractionCase{"DirectiveWithBlockCommentContinues", "#if 1 /* one */ + 2\ny = 5;\n",
                       "#if 1 /* one */ + 2\ny = __vandor_ci1_5;\n", "#define __vandor_ci1_5 5\n"},
        ExtractionCase{"CommentsDroppedWhenSwitchedOff", "y = 3; // note 4\nz = 1; /* 2 */\n",
                       "y = __vandor_ci1_3; \nz = __vandor_ci2_1; \n",
                       "#define __vandor_ci1_3 3\n#define __vandor_ci2_1 1\n", false},
        // A dropped line comment keeps its line end: the directive ends there, not on the next line.
        ExtractionCase{"DroppedLineCommentEndsItsDirective", "#define LIMIT 3 // x\ny = 4;\n",
                       "#define LIMIT 3 \ny = __vandor_ci1_4;\n", "#define __vandor_ci1_4 4\n", false},
        ExtractionCase{"CommentsKept", "y = 3; // note 4\n/* 5 ** 6 */z;",
                       "y = __vandor_ci1_3; // note 4\n/* 5 ** 6 */z;", "#define __vandor_ci1_3 3\n"},
        // A comment still open at the end of the file is not written, also when comments are kept.
        ExtractionCase{"UnclosedBlockCommentIsLeftOut", "x = 1; /* open 2\ny = 3;", "x = __vandor_ci1_1; ",
                       "#define __vandor_ci1_1 1\n"},
        ExtractionCase{"LineCommentAtTheEndIsLeftOut", "x = 1; // 2", "x = __vandor_ci1_1; ",
                       "#define __vandor_ci1_1 1\n"},
        // A dropped comment keeps its line ends: a line of the copy is the same line of the source.
        ExtractionCase{"DroppedBlockCommentKeepsItsLines", "/* a\n * b\n */ x = 1;\n",
                       "\n\n x = __vandor_ci1_1;\n", "#define __vandor_ci1_1 1\n", false},
        ExtractionCase{"AsmBlockStays", "asm { mov ax, 1 };\nx = 2;",
                       "asm { mov ax, 1 };\nx = __vandor_ci1_2;", "#define __vandor_ci1_2 2\n"},
        ExtractionCase{"AsmBlocksInADirectiveAndInARow", "#define A asm { 1 } 2\nasm{2}asm {3} ; x = 4;",
                       "#define A asm { 1 } 2\nasm{2}asm {3} ; x = __vandor_ci1_4;",
                       "#define __vandor_ci1_4 4\n"},
        // With no "}" behind it, "asm {" is code like any other.
        ExtractionCase{"UnclosedAsmIsScannedAsCode", "asm { x = 1;", "asm { x = __vandor_ci1_1;",
                       "#define __vandor_ci1_1 1\n"},
        ExtractionCase{
            "BytesOfOtherCharactersPassThrough", "s = \"\xe6\x97\xa5 9\"; $ @ ` x\xe6\x97\xa5 = 1;",
            "s = \"\xe6\x97\xa5 9\"; $ @ ` x\xe6\x97\xa5 = __vandor_ci1_1;", "#define __vandor_ci1_1 1\n"}),
    [](const testing::TestParamInfo<ExtractionCase>& info) { return std::string(info.param.name); });

TEST(ConstantExtraction, CounterIsSharedOverFiles) {
    ScratchFolder folder;
    writeFile(folder / "a.c", "x = 1;\n");
    writeFile(folder / "b.c", "y = 2.0;\n");
    ConstantExtraction state;
    // Asserted, because the number expected in b.out depends on a.c having used up the first one.
    ASSERT_TRUE(extractConstantsFile(folder / "a.c", folder / "a.out", true, state));
    ASSERT_TRUE(extractConstantsFile(folder / "b.c", folder / "b.out", true, state));
    // The floating literal takes number 2, straight after the integer of a.c, so macros from
    // different files cannot clash in one header.
    EXPECT_EQ(readFile(folder / "b.out"), "y = __vandor_cf2_2P0;\n");
    // The counter holds the next number to give out: two constants were replaced, so it stands at
    // 3.
    EXPECT_EQ(state.counter, 3);
    // An input that cannot be read gives false and uses up no number.
    EXPECT_FALSE(extractConstantsFile(folder / "missing.c", folder / "m.out", true, state));
    EXPECT_EQ(state.counter, 3);
}

// The fourth argument is the name recorded when the text ends inside a block comment. A line
// comment cut off by the end of the text is not recorded, although it too is left out of the copy.
TEST(ConstantExtraction, AFileWithAnUnclosedCommentIsReported) {
    ConstantExtraction state;
    extractConstants("x = 1;", true, state, "closed.c");
    extractConstants("x = 1; /* open", true, state, "open.c");
    extractConstants("// a line comment needs no end", true, state, "line.c");
    // The whole list is compared, so a second entry for closed.c or line.c would fail here.
    EXPECT_EQ(state.unclosedComments, std::vector<std::string>{"open.c"});
}

// No "}" occurs anywhere in the text, so each block has to be taken as code. With 40000 lines of 7
// bytes, reading to the end from every "asm {" would cost about 5.6 billion bytes. No time limit
// is checked: a return of that cost would show as a very long run.
TEST(ConstantExtraction, ManyUnclosedAsmBlocksAreReadOnce) {
    // Each "asm {" once made the scanner read the rest of the file; the copy is still exact.
    std::string source, copy, header;
    for (int i = 1; i <= 40000; ++i) {
        source += "asm {" + std::to_string(i % 10) + "\n";
        copy += "asm {__vandor_ci" + std::to_string(i) + "_" + std::to_string(i % 10) + "\n";
        header += "#define __vandor_ci" + std::to_string(i) + "_" + std::to_string(i % 10) + " " +
                  std::to_string(i % 10) + "\n";
    }
    ConstantExtraction state;
    EXPECT_EQ(extractConstants(source, true, state), copy);
    EXPECT_EQ(state.headerLines, header);
}
