// The Define header M/TEMP/__vandor_define.h: the user's own #define and typedef lines, included in front
// of every prepared source in place of the system headers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* defineHeaderName = "__vandor_define.h";

struct DefineRow {
    std::string first;  // macro name, or the defined type
    std::string second; // macro value (may be empty), or the new type name
};

// The header of a new model: the guard lines and "#endif" without a line end.
std::string emptyDefineHeaderText();

// Reads the rows of a header. False (and no rows) when the file cannot be read or its guard lines
// differ; the macro lines follow the guard, the type lines follow them.
bool readDefineHeader(const std::string& path, std::vector<DefineRow>& macros, std::vector<DefineRow>& types);

struct DefineHeaderText {
    std::string text;
    // A row that ended its list while holding one of its two texts: the user is told.
    bool incompleteRow = false;
};

// The header for the rows: each list ends at its first row without a macro name (without one of the two
// types).
DefineHeaderText defineHeaderText(const std::vector<DefineRow>& macros, const std::vector<DefineRow>& types);

// Replaces the header whole: a full disk, a failed write or a kill leaves the old header as it was. False
// when the new one could not be written.
bool writeDefineHeader(const std::string& path, std::string_view text);

// Copies a C file with the Define include in front and without #include <...> lines; false when the
// source cannot be read or the copy cannot be written.
bool insertDefineInclude(const std::string& sourcePath, const std::string& destinationPath);

// The copy's text.
std::string insertDefineIncludeText(std::string_view source);
