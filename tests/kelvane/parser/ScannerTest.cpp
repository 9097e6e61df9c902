// The C scanner on its own: the tokens, token values and line counts it gives, the text it skips and
// the comments it hands to the parse actions.
#include "parser/Scanner.h"
#include "FrontEndFixture.h"
#include "parser/CGrammar.hpp"

#include <tuple>

namespace {

// Names of the token codes 258 to 333, in code order.
// clang-format off
const char* const tokenNames[] = {
    "AUTO", "DOUBLE", "INT", "STRUCT", "BREAK", "ELSE", "LONG", "SWITCH", "CASE", "ENUM", "REGISTER",
    "TYPEDEF", "CHAR", "EXTERN", "RETURN", "UNION", "CONST", "FLOAT", "SHORT", "UNSIGNED", "CONTINUE",
    "FOR", "SIGNED", "VOID", "DEFAULT", "GOTO", "SIZEOF", "VOLATILE", "DO", "IF", "STATIC", "WHILE",
    "UNKOWN_INSTRUCTION", "FAR", "NEAR", "IDENTIFIER", "STRINGliteral", "FLOATINGconstant",
    "INTEGERconstant", "CHARACTERconstant", "OCTALconstant", "HEXconstant", "TYPEDEFname", "ENUMVALUE",
    "ARROW", "ICR", "DECR", "LS", "RS", "LE", "GE", "EQ", "NE", "ANDAND", "OROR", "ELLIPSIS", "MULTassign",
    "DIVassign", "MODassign", "PLUSassign", "MINUSassign", "LSassign", "RSassign", "ANDassign", "ERassign",
    "ORassign", "SEMICOLON", "PCAST", "PPLUS", "PMINUS", "PAST", "PAND", "PCALL", "GERROR1", "GERROR2",
    "NERROR"};
// clang-format on

static_assert(AUTO == 258 && IDENTIFIER == 293 && TYPEDEFname == 300 && ENUMVALUE == 301);
static_assert(SEMICOLON == 324 && PCAST == 325 && NERROR == 333);
static_assert(sizeof tokenNames / sizeof tokenNames[0] == NERROR - AUTO + 1);

bool carriesText(int token) {
    switch (token) {
    case IDENTIFIER:
    case STRINGliteral:
    case FLOATINGconstant:
    case INTEGERconstant:
    case CHARACTERconstant:
    case OCTALconstant:
    case HEXconstant:
    case TYPEDEFname:
    case ENUMVALUE:
    case UNKOWN_INSTRUCTION:
        return true;
    default:
        return false;
    }
}

bool carriesLine(int token) {
    switch (token) {
    case CASE:
    case DEFAULT:
    case DO:
    case ELSE:
    case FOR:
    case IF:
    case WHILE:
    case SEMICOLON:
        return true;
    default:
        return false;
    }
}

// "'('" for a character token, "IDENTIFIER x" with the token's text, "SEMICOLON@2" with its line,
// "YYUNDEF" for the invalid token.
std::string describe(int token, YYSTYPE& value) {
    if (token < 256)
        return std::string("'") + static_cast<char>(token) + "'";
    if (token == YYUNDEF)
        return "YYUNDEF";
    std::string text = tokenNames[token - AUTO];
    if (carriesText(token)) {
        text += " " + value.text->str();
        delete value.text;
    } else if (carriesLine(token)) {
        text += "@" + std::to_string(value.line);
    }
    return text;
}

// The tokens of the source, read by the scanner from its start.
std::vector<std::string> scanTokens(Scanner& scanner, const std::string& source) {
    scanner.openText(source);
    std::vector<std::string> tokens;
    YYSTYPE value;
    for (int token = scanner.nextToken(value); token != 0; token = scanner.nextToken(value))
        tokens.push_back(describe(token, value));
    return tokens;
}

// One scanner for the whole test, made on first use with the fixture's options, so that a test can give
// it several inputs one after the other.
class ScannerFixture : public FrontEndFixture {
protected:
    Scanner& scanner() {
        if (!scanner_)
            scanner_ = std::make_unique<Scanner>(*actions, options.shiftJis);
        return *scanner_;
    }
    std::vector<std::string> scan(const std::string& source) { return scanTokens(scanner(), source); }

private:
    std::unique_ptr<Scanner> scanner_;
};

class ScannerTest : public ScannerFixture {};

struct TokenCase {
    const char* source;
    std::vector<std::string> tokens;

    friend std::ostream& operator<<(std::ostream& out, const TokenCase& c) { return out << c.source; }
};

class ScannerTokenTest : public ScannerFixture, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(ScannerTokenTest, GivesTheseTokens) {
    EXPECT_EQ(scan(GetParam().source), GetParam().tokens) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, ScannerTokenTest,
    ::testing::Values(
        TokenCase{"int x;", {"INT", "IDENTIFIER x", "SEMICOLON@0"}},
        TokenCase{"FILE *fp;", {"INT", "'*'", "IDENTIFIER fp", "SEMICOLON@0"}},
        TokenCase{"far _far __far near _near __near", {"FAR", "FAR", "FAR", "NEAR", "NEAR", "NEAR"}},
        // A longer word that begins with a keyword is an identifier.
        TokenCase{"interval do_it ifdef define",
                  {"IDENTIFIER interval", "IDENTIFIER do_it", "IDENTIFIER ifdef", "IDENTIFIER define"}},
        TokenCase{"if\nelse\n\nwhile do for case default ;",
                  {"IF@0", "ELSE@1", "WHILE@3", "DO@3", "FOR@3", "CASE@3", "DEFAULT@3", "SEMICOLON@3"}},
        TokenCase{"__vandor_ci3_0x1FU", {"HEXconstant __vandor_ci3_0x1FU"}},
        TokenCase{"__vandor_ci3_08", {"IDENTIFIER __vandor_ci3_08"}},
        TokenCase{"__vandor_ci12_42UL __vandor_ci1_017 __vandor_cf2_1P5en3f",
                  {"INTEGERconstant __vandor_ci12_42UL", "OCTALconstant __vandor_ci1_017",
                   "FLOATINGconstant __vandor_cf2_1P5en3f"}},
        // The workbench keeps every C suffix, long long ones too, with the literal it names.
        TokenCase{"__vandor_ci3_10ULL __vandor_ci4_0x1Full __vandor_ci5_017LLU "
                  "__vandor_ci6_7llu __vandor_ci7_9LL",
                  {"INTEGERconstant __vandor_ci3_10ULL", "HEXconstant __vandor_ci4_0x1Full",
                   "OCTALconstant __vandor_ci5_017LLU", "INTEGERconstant __vandor_ci6_7llu",
                   "INTEGERconstant __vandor_ci7_9LL"}},
        // Mixed case is no suffix, so the whole word stays a name.
        TokenCase{"__vandor_ci3_10lL", {"IDENTIFIER __vandor_ci3_10lL"}},
        TokenCase{"1.5f .5 1e10 1.L",
                  {"FLOATINGconstant 1.5f", "FLOATINGconstant .5", "FLOATINGconstant 1e10",
                   "FLOATINGconstant 1.L"}},
        TokenCase{"1LU 1LL", {"INTEGERconstant 1LU", "INTEGERconstant 1L", "IDENTIFIER L"}},
        TokenCase{"08 0x1f 017",
                  {"OCTALconstant 0", "INTEGERconstant 8", "HEXconstant 0x1f", "OCTALconstant 017"}},
        TokenCase{"a#b", {"IDENTIFIER a#b"}},
        TokenCase{"'a' '\\n' '\\x41' '\\101' L'b'",
                  {"CHARACTERconstant 'a'", "CHARACTERconstant '\\n'", "CHARACTERconstant '\\x41'",
                   "CHARACTERconstant '\\101'", "CHARACTERconstant L'b'"}},
        // Several characters between quotes make one constant; several wide ones none: a token no rule reads.
        TokenCase{"'ab' '\\n\\0' L'ab'", {"CHARACTERconstant 'ab'", "CHARACTERconstant '\\n\\0'", "YYUNDEF"}},
        TokenCase{"\"a\\\"b\" L\"w\" \"\"",
                  {"STRINGliteral \"a\\\"b\"", "STRINGliteral L\"w\"", "STRINGliteral \"\""}},
        // A string cannot span lines: its quotes are tokens no rule reads.
        TokenCase{"\"ab\ncd\"", {"'\"'", "IDENTIFIER ab", "IDENTIFIER cd", "'\"'"}},
        TokenCase{"#define X 1\nx", {"IDENTIFIER x"}},
        // A number sign alone on its line is C's null directive; a backslash ending a line joins it to the next.
        TokenCase{"#\nx \\\n y", {"IDENTIFIER x", "IDENTIFIER y"}},
        TokenCase{"x = 1; # rest of line\ny",
                  {"IDENTIFIER x", "'='", "INTEGERconstant 1", "SEMICOLON@0", "IDENTIFIER y"}},
        TokenCase{"  #pragma ASM\nmov a, b\n#pragma ENDASM\nz;", {"IDENTIFIER z", "SEMICOLON@3"}},
        // At the first column the line is an ordinary preprocessor line.
        TokenCase{"#pragma ASM\nmov;", {"IDENTIFIER mov", "SEMICOLON@1"}},
        TokenCase{"asm { mov a, b } ;\n x", {"UNKOWN_INSTRUCTION asm { mov a, b } ;\n ", "IDENTIFIER x"}},
        TokenCase{"-> ++ -- << >> <= >= == != && || *= /= %= += -= <<= >>= &= ^= |= ...",
                  {"ARROW",     "ICR",       "DECR",       "LS",          "RS",       "LE",
                   "GE",        "EQ",        "NE",         "ANDAND",      "OROR",     "MULTassign",
                   "DIVassign", "MODassign", "PLUSassign", "MINUSassign", "LSassign", "RSassign",
                   "ANDassign", "ERassign",  "ORassign",   "ELLIPSIS"}},
        TokenCase{"( ) , { } [ ] . & * + - ~ ! / % < > ^ | ? : =",
                  {"'('", "')'", "','", "'{'", "'}'", "'['", "']'", "'.'", "'&'", "'*'", "'+'", "'-'",
                   "'~'", "'!'", "'/'", "'%'", "'<'", "'>'", "'^'", "'|'", "'?'", "':'", "'='"}},
        // Characters C does not use are tokens of their own code, which no rule reads.
        TokenCase{"@ $ ` \\ x", {"'@'", "'$'", "'`'", "'\\'", "IDENTIFIER x"}},
        // CR before LF is dropped; a lone CR is white space.
        TokenCase{"int a;\r\nint\rb;\r\n",
                  {"INT", "IDENTIFIER a", "SEMICOLON@0", "INT", "IDENTIFIER b", "SEMICOLON@1"}},
        TokenCase{"x;\r\r\nyz;\r\n\r\nw\r", {"IDENTIFIER x", "SEMICOLON@0", "IDENTIFIER yz", "SEMICOLON@1",
                                               "IDENTIFIER w"}},
        TokenCase{"a\v\fb", {"IDENTIFIER a", "IDENTIFIER b"}},
        // Runs of spaces and tabs, mixed, separate tokens and lead into an indented directive or pragma.
        TokenCase{"  \t  int \t x  ;   \t\n\t  y", {"INT", "IDENTIFIER x", "SEMICOLON@0", "IDENTIFIER y"}},
        TokenCase{"   \t #define X 1\nx", {"IDENTIFIER x"}},
        TokenCase{" \t  #pragma ASM\nmov a, b\n#pragma ENDASM\nz;", {"IDENTIFIER z", "SEMICOLON@3"}}));

TEST_F(ScannerTest, IdentifiersNamingVisibleTypedefsAndEnumeratorsAreClassified) {
    RWCString tag;
    actions->declareTypedef("T", actions->basicType("int"));
    actions->defineEnum(tag, {actions->enumerator("RED", nullptr)});
    EXPECT_EQ(scan("T y RED Tx"),
              (std::vector<std::string>{"TYPEDEFname T", "IDENTIFIER y", "ENUMVALUE RED", "IDENTIFIER Tx"}));
}

TEST_F(ScannerTest, ShiftJisTrailByteBackslashDoesNotEscapeTheClosingQuote) {
    // 0x83 0x5C is one Shift-JIS character whose second byte is the backslash.
    options.shiftJis = true;
    EXPECT_EQ(scan("\"\x83\x5C\" x"),
              (std::vector<std::string>{"STRINGliteral \"\x83\x5C\"", "IDENTIFIER x"}));
    EXPECT_EQ(scan("\"a\\\"b\""), (std::vector<std::string>{"STRINGliteral \"a\\\"b\""}));
}

// Scanners keep their own input, line count, mode and open comment: reading the same text with two
// scanners in turn, token by token, gives each the tokens of its own mode. Without the Shift-JIS rules the
// trail byte 0x5C escapes the quote, so the literal runs on into what is otherwise a comment.
TEST_F(ScannerTest, ScannersReadInTurnKeepTheirOwnState) {
    const std::string text = "\"\x83\x5C\" /* \" */\nx";
    Scanner plain(*actions, false);
    Scanner shiftJis(*actions, true);
    plain.openText(text);
    shiftJis.openText(text);
    std::vector<std::string> plainTokens;
    std::vector<std::string> shiftJisTokens;
    YYSTYPE value;
    for (bool plainEnded = false, shiftJisEnded = false; !plainEnded || !shiftJisEnded;) {
        for (auto [scanner, tokens, ended] : {std::tuple(&plain, &plainTokens, &plainEnded),
                                              std::tuple(&shiftJis, &shiftJisTokens, &shiftJisEnded)}) {
            int token = *ended ? 0 : scanner->nextToken(value);
            if (token != 0)
                tokens->push_back(describe(token, value) + "@" + std::to_string(scanner->lineCount()));
            *ended = token == 0;
        }
    }
    EXPECT_EQ(plainTokens, (std::vector<std::string>{"STRINGliteral \"\x83\x5C\" /* \"@0", "'*'@0", "'/'@0",
                                                     "IDENTIFIER x@1"}));
    EXPECT_EQ(shiftJisTokens, (std::vector<std::string>{"STRINGliteral \"\x83\x5C\"@0", "IDENTIFIER x@1"}));
    EXPECT_EQ(actions->eventsStartingWith("comment"), (std::vector<std::string>{"comment 2@0 \""}));
}

TEST_F(ScannerTest, Utf8TextInsideStringsIsKeptByteForByte) {
    EXPECT_EQ(scan("\"\xE6\xAD\xA3\xE5\xB8\xB8\""),
              (std::vector<std::string>{"STRINGliteral \"\xE6\xAD\xA3\xE5\xB8\xB8\""}));
}

TEST_F(ScannerTest, TokensHaveNoLengthLimit) {
    std::string body(20000, 'x');
    std::vector<std::string> tokens = scan("asm {" + body + "}");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].size(), std::string("UNKOWN_INSTRUCTION asm {}").size() + body.size());
}

TEST_F(ScannerTest, LineCountIncludesSkippedLines) {
    scan("#define A\n  #pragma ASM\n1\n2\n#pragma ENDASM\n/* a\nb */\n// c\n");
    EXPECT_EQ(scanner().lineCount(), 8);
}

TEST_F(ScannerTest, EachInputStartsAtLineZeroInNormalText) {
    scan("\n\n  #pragma ASM\nnever closed\n");
    EXPECT_EQ(scan("x;"), (std::vector<std::string>{"IDENTIFIER x", "SEMICOLON@0"}));
}

TEST_F(ScannerTest, FileThatCannotBeReadGivesAnEmptyInput) {
    EXPECT_FALSE(scanner().openFile("missing.c"));
    YYSTYPE value;
    EXPECT_EQ(scanner().nextToken(value), 0);
}

struct CommentCase {
    const char* source;
    std::vector<std::string> comments;

    friend std::ostream& operator<<(std::ostream& out, const CommentCase& c) { return out << c.source; }
};

class ScannerCommentTest : public ScannerFixture, public ::testing::WithParamInterface<CommentCase> {};

TEST_P(ScannerCommentTest, HandsTheseCommentsToTheActions) {
    scan(GetParam().source);
    EXPECT_EQ(actions->eventsStartingWith("comment"), GetParam().comments) << GetParam().source;
}

INSTANTIATE_TEST_SUITE_P(
    Comments, ScannerCommentTest,
    ::testing::Values(CommentCase{"int a; /* note */\n", {"comment 2@0 note"}},
                      CommentCase{"/* note */ int a;\n", {"comment 0@0 note"}},
                      CommentCase{"   /* note */\n", {"comment 0@0 note"}},
                      CommentCase{"x /* c */ y", {"comment 1@0 c"}},
                      CommentCase{"int a; // tail\n", {"comment 2@1 tail"}},
                      CommentCase{"\t// whole line\n", {"comment 0@1 whole line"}},
                      CommentCase{"/*   */\n//\t\n", {}},
                      // A line comment counts its own newline; a block comment's newline is not yet read.
                      CommentCase{"\n\n\n\n// five\n", {"comment 0@5 five"}},
                      CommentCase{"\n\n\n\n/* five */\n", {"comment 0@4 five"}},
                      CommentCase{"/* a **/\n", {"comment 0@0 a *"}},
                      CommentCase{"/* one\n   two */ x", {"comment 0@1 one\n   two"}},
                      CommentCase{"/* a * b / c */", {"comment 0@0 a * b / c"}},
                      CommentCase{"// crlf\r\nx", {"comment 0@1 crlf"}},
                      // A line comment at the end of the input without its line end is kept; a
                      // block comment never closed is no comment.
                      CommentCase{"x; // last", {"comment 2@0 last"}},
                      CommentCase{"x; /* open\nto the end", {}},
                      // However long the white space before it, a comment begins its line or follows text.
                      CommentCase{" \t   \t/* note */\n", {"comment 0@0 note"}},
                      CommentCase{"x   \t  /* c */ y", {"comment 1@0 c"}},
                      CommentCase{"\t    // whole line\n", {"comment 0@1 whole line"}}));

// The invalid token stands for it, on the line that opens it, where the parser reports it; the input
// then ends.
TEST_F(ScannerTest, BlockCommentNeverClosedIsAnInvalidTokenOnItsFirstLine) {
    EXPECT_EQ(scan("x;\n\n/* open\nint y;\n"),
              (std::vector<std::string>{"IDENTIFIER x", "SEMICOLON@0", "YYUNDEF"}));
    EXPECT_EQ(scanner().lineCount(), 2);
}

TEST_F(ScannerTest, CommentOpenAtTheEndOfOneFileDoesNotSwallowTheNext) {
    scan("/* never closed");
    EXPECT_EQ(scan("int y;"), (std::vector<std::string>{"INT", "IDENTIFIER y", "SEMICOLON@0"}));
}

} // namespace
