/*
 * Bridges text between the locale's character set and UTF-8, and measures characters in either.
 * The charset name, settled once, feeds both conversions through iconv and picks Shift-JIS or
 * UTF-8 rules for lead bytes and character lengths. One strict UTF-8 check serves both the
 * stepping over characters and the cleaning of damaged text.
 */
#include "CodePage.h"

#include <cerrno>
#include <clocale>
#include <iconv.h>
#include <langinfo.h>
#include <mutex>

namespace CodePage {

std::string ansiCharset() {
    static std::once_flag once;
    static std::string charset;
    // The first call fixes the name for the rest of the process, so a later locale change is not
    // noticed; call_once keeps concurrent first callers from racing on it.
    std::call_once(once, [] {
        // Only the character-type category follows the user; numbers always stay in the "C" locale.
        std::setlocale(LC_CTYPE, "");
        std::string name = nl_langinfo(CODESET);
        // A failed setlocale leaves a process in the "C" locale, which ends up here too; UTF-8
        // contains ASCII unchanged.
        if (name.empty() || name == "ANSI_X3.4-1968" || name == "ASCII")
            name = "UTF-8";
        charset = name;
    });
    return charset;
}

bool isShiftJis() {
    std::string name = ansiCharset();
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return name == "SHIFT_JIS" || name == "SHIFT-JIS" || name == "SJIS" || name == "CP932" ||
           name == "WINDOWS-31J";
}

std::optional<std::string> convert(std::string_view text, const std::string& from, const std::string& to) {
    if (from == to)
        return std::string(text);
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out;
    std::string input(text);
    char* in = input.data();
    size_t inLeft = input.size();
    char buffer[4096];
    bool ok = true;
    // A full buffer (E2BIG) only means another round: 10000 ASCII bytes into an ASCII-compatible
    // set take three, of 4096, 4096 and 1808. An invalid or cut-off sequence fails the whole text.
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    // Stateful character sets may still owe a closing shift sequence; a null input makes iconv
    // write it.
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, sizeof buffer - outLeft);
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    return out;
}

std::optional<std::string> ansiToUtf8(std::string_view text) {
    return convert(text, ansiCharset(), "UTF-8");
}

std::optional<std::string> utf8ToAnsi(std::string_view text) {
    return convert(text, "UTF-8", ansiCharset());
}

bool isLeadByte(unsigned char c) {
    if (isShiftJis())
        return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    return c >= 0xC2 && c <= 0xF4;
}

// Returns 0 for anything but a complete, well-formed sequence: E3 81 82 gives 3, but E3 81 at the
// end of the text gives 0.
static size_t utf8SequenceLength(std::string_view text, size_t pos) {
    unsigned char c = static_cast<unsigned char>(text[pos]);
    size_t length = c < 0x80                 ? 1
                    : c >= 0xC2 && c <= 0xDF ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    if (length == 0 || pos + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80)
            return 0;
    unsigned char second = static_cast<unsigned char>(length > 1 ? text[pos + 1] : 0);
    // Overlong forms, surrogates and code points above U+10FFFF.
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) || (c == 0xF0 && second < 0x90) ||
        (c == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

size_t charLength(std::string_view text, size_t pos) {
    if (pos >= text.size())
        return 0;
    if (isShiftJis()) {
        if (isLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size())
            return 2;
        return 1;
    }
    size_t length = utf8SequenceLength(text, pos);
    // A broken byte counts as one, so a caller stepping by the result still moves forward.
    return length == 0 ? 1 : length;
}

std::string sanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t length = utf8SequenceLength(text, pos);
        // Only one byte is skipped, so checking resumes right after it: E3 81 41 becomes two
        // U+FFFD and "A".
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++pos;
        } else {
            out.append(text.substr(pos, length));
            pos += length;
        }
    }
    return out;
}

} // namespace CodePage
