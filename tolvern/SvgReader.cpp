#include "SvgReader.h"

#include "Console.h"
#include "FileProbe.h"
#include "SvgParser.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Texts of the tokens of the file being read, as views into the scanner's copy of the file, which lives
// until the parse ends; value 0 is the empty text of the rules without a value. The list keeps its
// capacity from file to file.
std::vector<std::string_view> tokenTexts{std::string_view()};
// Elements open at the parser's position in the file being read.
int elementDepth = 0;

} // namespace

int storeTokenText(const char* text, size_t length) {
    tokenTexts.emplace_back(text, length);
    return static_cast<int>(tokenTexts.size() - 1);
}

std::string_view tokenText(int value) {
    if (value < 0 || static_cast<size_t>(value) >= tokenTexts.size())
        return tokenTexts.front();
    return tokenTexts[static_cast<size_t>(value)];
}

bool enterElement() {
    if (elementDepth >= MAX_ELEMENT_DEPTH) {
        yyerror(("elements nested deeper than " + std::to_string(MAX_ELEMENT_DEPTH) +
                 " levels; the rest of the file is not read")
                    .c_str());
        return false;
    }
    ++elementDepth;
    return true;
}

void leaveElement() {
    if (elementDepth > 0)
        --elementDepth;
}

void setParserTrace(bool on) {
    // A trace that goes to the null device is not written at all: nobody could tell the difference, and
    // it would cost most of a run's time.
    yydebug = on && !FileProbe::isNullDevice(fileno(stderr)) ? 1 : 0;
}

int readSvgText(Conversion& model, std::string_view text) {
    tokenTexts.assign(1, std::string_view());
    elementDepth = 0;
    resetSvgScanner(text);
    int result = yyparse(model);
    // The views end with the scanner's buffer.
    tokenTexts.assign(1, std::string_view());
    releaseSvgScanner();
    return result;
}

int yyerror(const char* message) {
    // bison 3.8 words two messages differently from the ones the converter reports.
    std::string text = message;
    if (text == "syntax error" || text.rfind("syntax error,", 0) == 0)
        text = "parse error";
    else if (text == "memory exhausted")
        text = "parser stack overflow";
    // The message box of a console program: one line on standard error.
    Console::sayError(" YYERROR : \tBISON error\n");
    Console::sayError("\n" + text + "\n");
    return 1;
}
