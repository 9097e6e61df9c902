// The C scanner: turns the bytes of one source file at a time into the grammar's tokens. Each new input
// starts at line count 0 in normal C text with no comment or assembler section open. A scanner keeps all
// its state in itself, so scanners are independent of each other.
#pragma once

#include "parser/ScannerComment.h"
#include "parser/ScannerInput.h"

#include <optional>
#include <string>

class ParseActions;
union YYSTYPE;

class Scanner {
public:
    // Identifiers are classified and comments handed over through the actions, which must outlive the
    // scanner. shiftJis: whether string literals follow the Shift-JIS lead-byte rules (a trail byte 0x5C
    // is no escape); unset, this follows the locale's code page when an input starts.
    explicit Scanner(ParseActions& actions, std::optional<bool> shiftJis = std::nullopt);
    ~Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // Makes the scanner read the file from its start; false, with an empty input, when it cannot be read or
    // is refused (not a regular file, or larger than a source can be).
    bool openFile(const std::string& path);
    // Makes the scanner read these bytes from their start.
    void openText(std::string text);

    // The next token and its value (a text, owned by the caller, or a line); 0 at the end of the input.
    int nextToken(YYSTYPE& value);

    // Newlines read so far in the current input: the 0-based line of the token just scanned.
    int lineCount() const;

    // For the scanner's rules.
    ParseActions& actions() { return actions_; }
    ScannerInput& input() { return input_; }
    ScannerComment& comment() { return comment_; }
    bool shiftJisInput() const { return shiftJisInput_; }

private:
    void startInput(std::string bytes);

    ParseActions& actions_;
    std::optional<bool> shiftJis_;
    bool shiftJisInput_ = false;
    ScannerInput input_;
    ScannerComment comment_;
    void* state_ = nullptr; // the generated scanner's own state (yyscan_t)
};
