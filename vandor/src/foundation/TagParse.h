// Splits one XML tag into its lower-cased name and its attributes.
#pragma once

#include "TextRead.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Results of TagParse_next.
inline constexpr int TagParse_Tag = 1;          // a tag was parsed
inline constexpr int TagParse_AfterTag = 2;     // the step behind a tag
inline constexpr int TagParse_NoTagHere = -2;   // no tag starts at the current position
inline constexpr int TagParse_BeforeSaved = -3; // the reader stands before the saved position

struct TagParse {
    TextRead* reader = nullptr; // not owned
    TextRead_Pos saved;         // where the next search starts
    int result = 0;
    bool pending = false; // a tag was parsed and its following step is still to be reported
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    char closing = 0; // '/' for "/>", '?' for "?>", else 0
};

void TagParse_init(TagParse* parser, TextRead* reader);
int TagParse_next(TagParse* parser);
// The value of the attribute of that name (compared without regard to case); null when absent.
const char* TagParse_getAttr(const TagParse* parser, std::string_view name);
