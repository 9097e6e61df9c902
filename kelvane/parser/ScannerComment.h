// The comment the scanner is collecting: its text, gathered piece by piece between the delimiters, and
// where it stands on its line. A finished comment goes to the parse actions, which place it in the block
// being parsed.
#pragma once

#include <string>
#include <string_view>

class ParseActions;

class ScannerComment {
public:
    // Where a comment stands on its line, as the parse actions receive it.
    enum Kind { BeginsLine = 0, FollowedByText = 1, EndsLine = 2 };

    // A comment opening on the line with 0-based index `line`.
    void begin(Kind kind, int line);
    void append(std::string_view text);
    // The comment's "*/" is followed only by blanks up to the end of its line.
    void closesLine();
    // Hands the text, without outer blanks and tabs, to the actions unless nothing is left.
    void flush(ParseActions& actions, int line);

    const std::string& text() const { return text_; }
    Kind kind() const { return kind_; }
    int line() const { return line_; }

private:
    std::string text_;
    Kind kind_ = BeginsLine;
    int line_ = 0;
};
