/*
 * Copies C source with its number literals replaced by macro names, through one ConstantScan per
 * file. The counter, the definitions and the list of unclosed comments live in the caller's
 * ConstantExtraction, so names stay distinct across files.
 */
#include "workbench/ConstantExtraction.h"

#include "TextFile.h"
#include "workbench/ConstantScan.h"

// With the counter at 7, the floating literal 1.5e+3 becomes __vandor_cf7_1P5ep3; the definition
// keeps the original spelling.
void ConstantScan::replaceLiteral(const char* text, size_t length, bool floating) {
    std::string literal(text, length);
    std::string identifier =
        (floating ? "__vandor_cf" : "__vandor_ci") + std::to_string(state.counter++) + "_";
    for (char c : literal) {
        if (floating && c == '.')
            c = 'P';
        else if (floating && c == '+')
            c = 'p';
        else if (floating && c == '-')
            c = 'n';
        identifier += c;
    }
    out += identifier;
    state.headerLines += "#define " + identifier + " " + literal + "\n";
}

std::string extractConstants(std::string_view source, bool keepComments, ConstantExtraction& state,
                             const std::string& name) {
    ConstantScan scan(state, keepComments);
    scan.run(source);
    if (scan.unclosedCommentFound)
        state.unclosedComments.push_back(name);
    return std::move(scan.out);
}

bool extractConstantsFile(const std::string& sourcePath, const std::string& destinationPath,
                          bool keepComments, ConstantExtraction& state) {
    std::optional<std::string> source = TextFile::read(sourcePath);
    if (!source)
        return false;
    // Scanning a copy leaves the caller's counter and definitions untouched when the write fails.
    ConstantExtraction attempt = state;
    if (!TextFile::write(destinationPath, extractConstants(*source, keepComments, attempt, sourcePath)))
        return false;
    state = std::move(attempt);
    return true;
}
