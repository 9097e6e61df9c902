#include "SvgReader.h"

#include "Console.h"
#include "SvgParser.h"

#include <cstring>
#include <deque>

namespace {

// Texts of the tokens of the file being read; value 0 is the empty text of the rules without a value.
std::deque<std::string> tokenTexts{std::string()};

} // namespace

int storeTokenText(const char* text, size_t length) {
    tokenTexts.emplace_back(text, length);
    return static_cast<int>(tokenTexts.size() - 1);
}

const std::string& tokenText(int value) {
    if (value < 0 || static_cast<size_t>(value) >= tokenTexts.size())
        return tokenTexts.front();
    return tokenTexts[static_cast<size_t>(value)];
}

void setParserTrace(bool on) {
    yydebug = on ? 1 : 0;
}

int readSvgText(std::string_view text) {
    tokenTexts.assign(1, std::string());
    resetSvgScanner(text);
    int result = yyparse();
    releaseSvgScanner();
    tokenTexts.assign(1, std::string());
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
