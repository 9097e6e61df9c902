/*
 * Trims blanks and converts between narrow and wide strings. Both conversions pass the text as raw
 * bytes through CodePage::convert and cut the result at its first null character.
 */
#include "model/StringFunctions.h"

#include "CodePage.h"

#include <cstring>

std::string trimBlanks(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos)
        return std::string();
    // A character other than a blank exists here, so end is found and isn't before begin: " ab "
    // gives 1 and 2, hence a length of 2.
    size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(begin, end - begin + 1));
}

// wchar_t holds one code point, as iconv's WCHAR_T encoding does.
std::wstring toWideString(std::string_view text) {
    if (text.empty())
        return std::wstring();
    std::optional<std::string> bytes = CodePage::convert(text, CodePage::ansiCharset(), "WCHAR_T");
    // The division below rounds down, so with a leftover part of a wchar_t the memcpy would write
    // past the end of the wide string.
    if (!bytes || bytes->size() % sizeof(wchar_t) != 0)
        return std::wstring();
    std::wstring wide(bytes->size() / sizeof(wchar_t), L'\0');
    std::memcpy(wide.data(), bytes->data(), bytes->size());
    return wide.substr(0, wide.find(L'\0'));
}

std::string toNarrowString(std::wstring_view text) {
    if (text.empty())
        return std::string();
    std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    std::optional<std::string> narrow = CodePage::convert(bytes, "WCHAR_T", CodePage::ansiCharset());
    if (!narrow)
        return std::string();
    return narrow->substr(0, narrow->find('\0'));
}
