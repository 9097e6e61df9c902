/*
 * Collects one comment's text from begin to flush, which keeps the text, so begin must clear it.
 */
#include "parser/ScannerComment.h"

#include "parser/ParseActions.h"

void ScannerComment::begin(Kind kind, int line) {
    text_.clear();
    kind_ = kind;
    line_ = line;
}

void ScannerComment::append(std::string_view text) {
    text_ += text;
}

void ScannerComment::closesLine() {
    // A comment alone on its line stays BeginsLine.
    if (kind_ != BeginsLine)
        kind_ = EndsLine;
}

void ScannerComment::flush(ParseActions& actions, int line) {
    // Newlines inside a block comment stay; only blanks and tabs are trimmed.
    size_t first = text_.find_first_not_of(" \t");
    if (first == std::string::npos)
        return;
    size_t last = text_.find_last_not_of(" \t");
    // For "  a b ", first is 2 and last 4, giving 3 characters; the line is the caller's, not
    // line_.
    actions.addComment(RWCString(text_.substr(first, last - first + 1)), kind_, line);
}
