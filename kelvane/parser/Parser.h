// The C parser: reads one input at a time to its end and calls the parse actions for every construct it
// recognises, recovering from syntax errors at statement and declaration boundaries. A parser keeps all
// its state in itself and its settings hold for its own parses only, so parsers are independent of each
// other.
#pragma once

#include "RWCString.h"
#include "parser/ParseActions.h"
#include "parser/Scanner.h"
#include "parser/SyntaxErrors.h"

#include <optional>
#include <string>

// The settings of a parser.
struct ParseOptions {
    // Bison's trace of each parse on standard error.
    bool trace = true;
    // Whether string literals follow the Shift-JIS lead-byte rules; unset, the locale's code page decides.
    std::optional<bool> shiftJis;
};

class Parser : public ParsePosition {
public:
    enum Result { Accepted = 0, Abandoned = 1, StackExhausted = 2 };

    // The actions must outlive the parser; while it parses, they can ask it where it stands
    // (ParseActions::position).
    explicit Parser(ParseActions& actions, ParseOptions options = {});
    ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Makes the parser read the source file at path, which its error reports name; false, with an empty
    // input, when it cannot be read or is refused (not a regular file, or larger than a source can be).
    bool openFile(const RWCString& path);
    // Makes the parser read these bytes; its error reports name them sourcePath.
    void openText(std::string text, const RWCString& sourcePath);

    // Parses the input opened to its end. Accepted also after syntax errors the parser recovered from;
    // Abandoned when the input ended during error recovery; StackExhausted when nesting was too deep.
    Result parse();

    const RWCString& sourcePath() const override { return sourcePath_; }
    int lineCount() const override { return scanner_.lineCount(); }

    // The scanner of the input opened, for reading its tokens without parsing them.
    Scanner& scanner() { return scanner_; }

    // Whether a syntax error was reported in any input this parser parsed.
    bool syntaxErrorFlag() const { return syntaxErrors_.syntaxErrorFlag(); }

private:
    ParseActions& actions_;
    ParseOptions options_;
    Scanner scanner_;
    RWCString sourcePath_;
    SyntaxErrors syntaxErrors_;
};
