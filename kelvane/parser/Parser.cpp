/*
 * Opening an input stores its path and has the syntax errors forget the last source before the
 * scanner takes over.
 */
#include "parser/Parser.h"

#include <utility>

Parser::Parser(ParseActions& actions, ParseOptions options)
    : actions_(actions), options_(options), scanner_(actions, options.shiftJis) {}

Parser::~Parser() = default;

bool Parser::openFile(const RWCString& path) {
    // Stored before the open, so it stays set even when that fails.
    sourcePath_ = path;
    syntaxErrors_.forgetSource();
    return scanner_.openFile(path.str());
}

void Parser::openText(std::string text, const RWCString& sourcePath) {
    sourcePath_ = sourcePath;
    syntaxErrors_.forgetSource();
    scanner_.openText(std::move(text));
}
