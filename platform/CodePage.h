// Conversions between the ANSI code page (the locale's character set) and UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace CodePage {

// The name iconv knows the ANSI code page by: the locale's character set after setlocale(LC_CTYPE, ""),
// with the C/POSIX locale counted as UTF-8.
std::string ansiCharset();

// True when the ANSI code page is Shift-JIS (code page 932).
bool isShiftJis();

// Converts between two iconv character sets; nothing when the text is not valid in `from`.
std::optional<std::string> convert(std::string_view text, const std::string& from, const std::string& to);

std::optional<std::string> ansiToUtf8(std::string_view text);
std::optional<std::string> utf8ToAnsi(std::string_view text);

// True when `c` starts a multibyte character of the ANSI code page (Shift-JIS or UTF-8 rules).
bool isLeadByte(unsigned char c);

// Length in bytes of the character starting at text[pos] (1 for a single byte or a broken sequence).
size_t charLength(std::string_view text, size_t pos);

// Replaces every byte that does not belong to a valid UTF-8 sequence with U+FFFD.
std::string sanitizeUtf8(std::string_view text);

} // namespace CodePage
