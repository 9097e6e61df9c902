// String helpers shared by the comments and the scanner.
#pragma once

#include <string>
#include <string_view>

// The text without leading and trailing blanks and tabs.
std::string trimBlanks(std::string_view text);

// Conversions between the ANSI code page and wide strings; empty when the text cannot be converted.
std::wstring toWideString(std::string_view text);
std::string toNarrowString(std::wstring_view text);
