/*
 * Implements the longer members of the string class on top of std::string, working byte by byte.
 * Positions and counts arrive as signed integers; the members that cut or edit clamp them to the
 * text, while the searching members answer -1 for a start outside it. Both formatting members
 * share one helper that builds the complete result before the string is changed. Case folding and
 * blank tests compare against fixed ASCII characters, so they do not depend on the locale.
 */
#include "mfc/CString.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

std::string formatV(const char* format, va_list args) {
    va_list copy;
    // The list is walked twice, once to measure and once to write, and a va_list cannot be reused
    // after vsnprintf has consumed it.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Covers a formatting error, which is negative, as well as an empty result.
    if (length <= 0)
        return std::string();
    // One byte more for the terminating zero that vsnprintf writes; the resize below removes it
    // again.
    std::string out(size_t(length) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(size_t(length));
    return out;
}

// Forces an index into 0 to size: for size 5, -3 gives 0 and 9 gives 5.
size_t clampIndex(int index, size_t size) {
    if (index < 0)
        return 0;
    return size_t(index) > size ? size : size_t(index);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

char CString::GetAt(int index) const {
    if (index < 0 || size_t(index) >= text_.size())
        return '\0';
    return text_[size_t(index)];
}

void CString::SetAt(int index, char c) {
    // A position outside the text is ignored; the string is not extended.
    if (index >= 0 && size_t(index) < text_.size())
        text_[size_t(index)] = c;
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The new text is complete before the old one is replaced, so an argument may point into this
    // same string.
    text_ = formatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    text_ += formatV(format, args);
    va_end(args);
}

CString CString::Left(int count) const {
    return CString(text_.substr(0, clampIndex(count, text_.size())));
}

CString CString::Right(int count) const {
    // Clamping keeps the subtraction below from wrapping round: Right(9) of "abcde" starts at 0
    // and returns the whole text.
    size_t n = clampIndex(count, text_.size());
    return CString(text_.substr(text_.size() - n));
}

CString CString::Mid(int first) const {
    return CString(text_.substr(clampIndex(first, text_.size())));
}

CString CString::Mid(int first, int count) const {
    size_t start = clampIndex(first, text_.size());
    // The count is limited to what is left behind the start: Mid(3, 10) of "abcde" gives "de". A
    // negative start becomes 0 without shortening the count.
    return CString(text_.substr(start, clampIndex(count, text_.size() - start)));
}

int CString::Find(char c, int start) const {
    // A start equal to the length is allowed and simply finds nothing.
    if (start < 0 || size_t(start) > text_.size())
        return -1;
    size_t at = text_.find(c, size_t(start));
    return at == std::string::npos ? -1 : int(at);
}

int CString::Find(const char* sub, int start) const {
    if (!sub || start < 0 || size_t(start) > text_.size())
        return -1;
    size_t at = text_.find(sub, size_t(start));
    return at == std::string::npos ? -1 : int(at);
}

int CString::ReverseFind(char c) const {
    size_t at = text_.rfind(c);
    return at == std::string::npos ? -1 : int(at);
}

int CString::FindOneOf(const char* chars) const {
    if (!chars)
        return -1;
    size_t at = text_.find_first_of(chars);
    return at == std::string::npos ? -1 : int(at);
}

int CString::Compare(const char* other) const {
    // Null counts as empty text. The comparison stops at the first zero byte, and the result is
    // reduced to -1, 0 or 1.
    int r = std::strcmp(text_.c_str(), other ? other : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* other) const {
    // Unsigned bytes make values from 0x80 up sort behind ASCII.
    const unsigned char* a = reinterpret_cast<const unsigned char*>(text_.c_str());
    const unsigned char* b = reinterpret_cast<const unsigned char*>(other ? other : "");
    for (;; ++a, ++b) {
        int ca = (*a >= 'A' && *a <= 'Z') ? *a + ('a' - 'A') : *a;
        int cb = (*b >= 'A' && *b <= 'Z') ? *b + ('a' - 'A') : *b;
        // Tested before the end check, so when one text is shorter its zero byte differs from the
        // other's character and the loop stops there.
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

CString& CString::MakeUpper() {
    for (char& c : text_)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return *this;
}

CString& CString::MakeLower() {
    for (char& c : text_)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return *this;
}

CString& CString::TrimLeft() {
    // Counts first and erases once, so the remaining text is moved a single time.
    size_t n = 0;
    while (n < text_.size() && isBlank(text_[n]))
        ++n;
    text_.erase(0, n);
    return *this;
}

CString& CString::TrimRight() {
    while (!text_.empty() && isBlank(text_.back()))
        text_.pop_back();
    return *this;
}

CString& CString::TrimLeft(char c) {
    size_t n = 0;
    while (n < text_.size() && text_[n] == c)
        ++n;
    text_.erase(0, n);
    return *this;
}

CString& CString::TrimRight(char c) {
    while (!text_.empty() && text_.back() == c)
        text_.pop_back();
    return *this;
}

int CString::Replace(const char* from, const char* to) {
    // An empty search text would match at the same position for ever.
    if (!from || !*from)
        return 0;
    std::string_view f(from), t(to ? to : "");
    int count = 0;
    std::string out;
    size_t pos = 0;
    // The search runs over the old text while the result grows separately, so inserted text is not
    // searched again: replacing "a" by "aa" in "aba" gives "aabaa" and 2.
    for (size_t at; (at = text_.find(f, pos)) != std::string::npos; pos = at + f.size(), ++count) {
        out.append(text_, pos, at - pos);
        out += t;
    }
    if (count) {
        out.append(text_, pos, std::string::npos);
        text_ = std::move(out);
    }
    return count;
}

int CString::Replace(char from, char to) {
    int count = 0;
    for (char& c : text_)
        if (c == from) {
            c = to;
            ++count;
        }
    return count;
}

int CString::Remove(char c) {
    size_t before = text_.size();
    std::erase(text_, c);
    return int(before - text_.size());
}

int CString::Insert(int index, const char* text) {
    // A negative index inserts at the front and one past the end appends; null inserts nothing.
    // The new length is returned.
    text_.insert(clampIndex(index, text_.size()), text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count) {
    size_t start = clampIndex(index, text_.size());
    // Delete(3, 10) on "abcde" leaves "abc" and returns 3; a negative count removes nothing.
    text_.erase(start, clampIndex(count, text_.size() - start));
    return GetLength();
}
