// Constant extraction: a C file is copied token by token, every integer and floating literal of the code
// replaced by an identifier __vandor_ci<n>_<literal> or __vandor_cf<n>_<literal> ('.', '+' and '-' of a
// floating one written P, p and n), and one "#define <identifier> <literal>" line recorded per literal for
// the constants header. Literals in directives, strings, character constants, comments and asm blocks
// stay. Comments are kept or dropped as asked; a dropped one leaves its line ends, so that the copy's lines
// are the source's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The state one generation shares over all its files.
struct ConstantExtraction {
    int counter = 1;         // serial number of the next literal
    std::string headerLines; // "#define ..." lines recorded so far
    // Files with a block comment that is never closed; their copy ends where the comment begins.
    std::vector<std::string> unclosedComments;
};

// The copy of `source`. `name` goes into state.unclosedComments when a comment in it is never closed.
std::string extractConstants(std::string_view source, bool keepComments, ConstantExtraction& state,
                             const std::string& name = std::string());

// Copies the file at `sourcePath` to `destinationPath`; false (nothing recorded) when the source cannot
// be read or the copy cannot be written.
bool extractConstantsFile(const std::string& sourcePath, const std::string& destinationPath,
                          bool keepComments, ConstantExtraction& state);
