// Runs the diagram reader (the scanner of SvgScanner.l and the grammar of SvgParser.y) over one file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class Conversion;

// Parses one diagram file's text, calling the actions of TagRecords.h as its groups close. Returns the
// parser's result: 0 accepted, 1 after a syntax error, 2 when its stack would grow past its maximum.
int readSvgText(Conversion& model, std::string_view text);

// How deep elements may nest in one diagram file. The analyser nests a few; the parser's trace prints its
// whole stack for every token, so deeper nesting would make the trace grow with the square of the file.
constexpr int MAX_ELEMENT_DEPTH = 64;

// Called at the start tag and at the end tag of every element with content. enterElement reports an
// element nested deeper than MAX_ELEMENT_DEPTH and returns false; the parser then gives the file up.
bool enterElement();
void leaveElement();

// Switches the parser's trace on standard error on or off.
void setParserTrace(bool on);

// Semantic values of the tokens: the scanner stores where each token's text stands in its buffer and hands
// its number to the parser. A text stays valid until the parse of its file ends.
int storeTokenText(const char* text, size_t length);
std::string_view tokenText(int value);

// The parser's syntax-error report; returns 1.
int yyerror(const char* message);
inline int yyerror(Conversion&, const char* message) {
    return yyerror(message);
}

// Scanner entry points (SvgScanner.l).
int yylex();
void resetSvgScanner(std::string_view text);
void releaseSvgScanner();
