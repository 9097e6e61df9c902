// The scanner's working state for one file (the scanner itself is generated from ConstantScanner.l).
#pragma once

#include "workbench/ConstantExtraction.h"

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
        comment.clear();
    }
    // Writes the literal's identifier and records its definition.
    void replaceLiteral(const char* text, size_t length, bool floating);

    ConstantExtraction& state;
    bool keepComments;
    std::string out;
    std::string comment;
    int returnCondition = 0;
};
