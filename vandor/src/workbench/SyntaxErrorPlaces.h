// The analyser's syntax errors told about the user's files. The analyser reads the preprocessed copy of a
// source in M/WORK, whose lines are not the source's: the Define header's include and the system includes
// are gone, headers are expanded in place and runs of blank lines are cut. Each entry of the error list,
// "<M/WORK/name>(<line>):<text>", is written "<source folder/name>(<source line>):<source text>", as the
// preprocessor's own messages are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where each line of a preprocessed file came from.
struct LineOrigin {
    std::string file; // as the preprocessor named it
    int line = 0;
};

// The origins of the lines of `preprocessed` (the preprocessor's output without line markers), read from
// `marked` (its output with them) by pairing the lines that are not blank, which both hold in the same
// order. Index 0 is line 1; a blank line has no origin (line 0). Empty when the two do not pair up.
std::vector<LineOrigin> preprocessedLineOrigins(std::string_view preprocessed, std::string_view marked);

struct SyntaxErrorSources {
    std::string model;        // M
    std::string sourceFolder; // the user's sources
    std::string workingFolder; // where prepexp.sh and the error list are
};

// Rewrites the error list in place, each entry whose place can be found told about the user's file; the
// others are kept as the analyser wrote them. Runs the preprocessor once more, with line markers, for each
// file named.
void pointSyntaxErrorsAtSources(const std::string& errorList, const SyntaxErrorSources& sources);
