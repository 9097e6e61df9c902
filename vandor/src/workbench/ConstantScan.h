// The scanner's working state for one file (the scanner itself is generated from ConstantScanner.l).
#pragma once

#include "workbench/ConstantExtraction.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

struct ConstantScan {
    ConstantScan(ConstantExtraction& state, bool keepComments) : state(state), keepComments(keepComments) {}

    void run(std::string_view source);

    void beginComment(const char* text, int condition) {
        comment = text;
        returnCondition = condition;
    }
    void endComment() {
        if (keepComments)
            out += comment;
        else
            // The line ends stay, so that each line of the copy is the line of the source it came from:
            // a preprocessor message names the user's line.
            out.append(size_t(std::count(comment.begin(), comment.end(), '\n')), '\n');
        comment.clear();
    }
    // Writes the literal's identifier and records its definition.
    void replaceLiteral(const char* text, size_t length, bool floating);
    // A comment that runs to the end of the file is left out of the copy, which the preprocessor would
    // refuse with it; the file is reported.
    void unclosedComment() {
        comment.clear();
        unclosedCommentFound = true;
    }
    // Whether a "}" stands in [from, end). Each answer holds for every later position up to the "}"
    // found (or, when there is none, for all of them), so the input is searched once in all.
    bool closeFollows(const char* from, const char* end) {
        if (nextClose && from <= nextClose)
            return nextClose != end;
        const void* found = std::memchr(from, '}', size_t(end - from));
        nextClose = found ? static_cast<const char*>(found) : end;
        return found != nullptr;
    }

    ConstantExtraction& state;
    bool keepComments;
    std::string out;
    std::string comment;
    int returnCondition = 0;
    int asmReturn = 0;
    const char* nextClose = nullptr; // the "}" closeFollows found last, or the end when there is none
    bool unclosedCommentFound = false;
};
