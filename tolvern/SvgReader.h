// Runs the diagram reader (the scanner of SvgScanner.l and the grammar of SvgParser.y) over one file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Parses one diagram file's text, calling the actions of TagRecords.h as its groups close. Returns the
// parser's result: 0 accepted, 1 after a syntax error, 2 when its stack would grow past its maximum.
int readSvgText(std::string_view text);

// Switches the parser's trace on standard error on or off.
void setParserTrace(bool on);

// Semantic values of the tokens: the scanner stores each token's text and hands its number to the parser.
int storeTokenText(const char* text, size_t length);
const std::string& tokenText(int value);

// The parser's syntax-error report; returns 1.
int yyerror(const char* message);

// Scanner entry points (SvgScanner.l).
int yylex();
void resetSvgScanner(std::string_view text);
void releaseSvgScanner();
