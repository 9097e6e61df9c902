// The tokens of SvgScanner.l read by hand, for the parser that traces nothing (SvgParserUntraced.cpp). The
// flex scanner spends most of its time on what every token costs it (restoring the byte it cut the last
// match at, setting up its automaton), where a diagram is mostly short tokens; this one looks at each byte
// once or, inside quotes, texts and comments, not at all (memchr).
//
// It gives the tokens, texts and echoes the flex scanner gives, by the same rules: the longest match, a
// known name before the name rule on a tie, a text, value or comment that runs to the end of the input
// echoed rather than returned. A text holding a NUL byte is left to the flex scanner, whose matches handle
// that byte in ways of their own.
#pragma once

#include "reading/ParsedDiagram.h"

#include <cstddef>

class DiagramScanner {
public:
    // Scans `parsed`'s text, `size` bytes from its start, echoing into it.
    DiagramScanner(ParsedDiagram& parsed, size_t size);

    // Whether the text can be scanned here: it holds no NUL byte.
    static bool canScan(const char* text, size_t size);

    // The next token's code (as the flex scanner returns it, 0 at the end of the input); a token with a text
    // sets `value`, as the flex scanner sets the grammar's value.
    int next(ParsedDiagram::Token& value);
    // After an attribute's name: `="value"` read at once, as the tokens '=', '"', STRING and '"' would give
    // it, the value's token in `value`. False, having read nothing, for anything else there (a blank before
    // the '=', an empty value, one that runs to the end of the input), which next() then reads.
    bool quotedValue(ParsedDiagram::Token& value);

private:
    // The start conditions of SvgScanner.l; those outside a tag first, as next() looks them up by number.
    enum class Condition { Text, InString, InComment, InTag };

    // Where the name at `at` ends, by the longest of the known names and the name rule, and its token:
    // TAG_NAME or TAG_ATTRIB for a known name, else IGNORE.
    const char* name(const char* at, int& kind) const;
    // The text, value or comment up to `stop` as the token `kind`; echoed when it runs to the end of the
    // input, which then ends (0).
    int textOrEcho(const char* stop, int kind, ParsedDiagram::Token& value);

    ParsedDiagram& parsed_;
    const char* at_;
    const char* end_;
    Condition condition_ = Condition::Text;
};
