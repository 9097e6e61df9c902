#include "StrX.h"

#include "CodePage.h"

#include <climits>
#include <cstring>

size_t StrX_charLength(std::string_view text, size_t pos) {
    size_t length = CodePage::charLength(text, pos);
    return length == 0 ? 1 : length;
}

char* StrX_cpy(char* dst, const char* src, size_t dstSize) {
    if (dstSize == 0)
        return dst;
    size_t length = std::strlen(src);
    if (length > dstSize - 1)
        length = dstSize - 1;
    std::memmove(dst, src, length);
    dst[length] = '\0';
    return dst;
}

char* StrX_cat(char* dst, const char* src, size_t maxLen) {
    size_t have = std::strlen(dst);
    if (have >= maxLen) {
        dst[maxLen] = '\0';
        return dst;
    }
    size_t add = std::strlen(src);
    if (add > maxLen - have)
        add = maxLen - have;
    std::memmove(dst + have, src, add);
    dst[have + add] = '\0';
    return dst;
}

void StrX_cutHead(std::string& str, size_t n) {
    str.erase(0, n);
}

void StrX_cutLastByte(std::string& str) {
    if (!str.empty())
        str.pop_back();
}

char StrX_getLastByte(std::string_view str) {
    return str.empty() ? '\0' : str.back();
}

// Start of the last character, StrX_npos for an empty text.
static size_t lastCharStart(std::string_view str) {
    size_t last = StrX_npos;
    for (size_t i = 0; i < str.size(); i += StrX_charLength(str, i))
        last = i;
    return last;
}

void StrX_addLastChar(std::string& str, char c) {
    size_t last = lastCharStart(str);
    if (last == StrX_npos)
        return;
    if (last == str.size() - 1 && str[last] == c)
        return;
    str += c;
}

std::string& StrX_cutLastChar(std::string& str, char c) {
    size_t last = lastCharStart(str);
    if (last != StrX_npos && last == str.size() - 1 && str[last] == c)
        str.pop_back();
    return str;
}

std::string& StrX_trim(std::string& str) {
    size_t begin = 0;
    while (begin < str.size() && StrX_isSpace(static_cast<unsigned char>(str[begin])))
        ++begin;
    size_t end = str.size();
    while (end > begin && StrX_isSpace(static_cast<unsigned char>(str[end - 1])))
        --end;
    str = str.substr(begin, end - begin);
    return str;
}

void StrX_cpyLower(std::string& dst, std::string_view src) {
    std::string out;
    out.reserve(src.size());
    for (size_t i = 0; i < src.size();) {
        size_t length = StrX_charLength(src, i);
        if (length == 1 && src[i] >= 'A' && src[i] <= 'Z')
            out += static_cast<char>(src[i] - 'A' + 'a');
        else
            out.append(src.substr(i, length));
        i += length;
    }
    dst = std::move(out);
}

std::string& StrX_replaceChar(std::string& str, char from, char to) {
    for (size_t i = 0; i < str.size(); i += StrX_charLength(str, i))
        if (str[i] == from && StrX_charLength(str, i) == 1)
            str[i] = to;
    return str;
}

std::string& StrX_replaceAll(std::string& str, std::string_view from, std::string_view to) {
    if (from.empty())
        return str;
    size_t pos = 0;
    while ((pos = str.find(from, pos)) != std::string::npos) {
        str.replace(pos, from.size(), to);
        pos += to.size();
    }
    return str;
}

size_t StrX_findChar(std::string_view str, char c) {
    for (size_t i = 0; i < str.size(); i += StrX_charLength(str, i))
        if (str[i] == c && StrX_charLength(str, i) == 1)
            return i;
    return StrX_npos;
}

size_t StrX_findLastChar(std::string_view str, char c) {
    size_t found = StrX_npos;
    for (size_t i = 0; i < str.size(); i += StrX_charLength(str, i))
        if (str[i] == c && StrX_charLength(str, i) == 1)
            found = i;
    return found;
}

size_t StrX_findCharOf(std::string_view str, std::string_view set) {
    for (size_t i = 0; i < str.size(); i += StrX_charLength(str, i))
        if (StrX_charLength(str, i) == 1 && set.find(str[i]) != std::string_view::npos)
            return i;
    return StrX_npos;
}

size_t StrX_findByteOf(std::string_view str, std::string_view set) {
    return str.find_first_of(set);
}

size_t StrX_skipCharsOf(std::string_view str, std::string_view set) {
    return str.find_first_not_of(set);
}

static bool sameByte(char a, char b, bool caseSensitive) {
    if (caseSensitive)
        return a == b;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
}

static bool sameText(std::string_view a, std::string_view b, bool caseSensitive) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!sameByte(a[i], b[i], caseSensitive))
            return false;
    return true;
}

std::optional<long> StrX_searchStream(std::string_view piece, std::string_view key, bool caseSensitive,
                                      int& partial) {
    if (key.empty())
        return 0;
    // Carry on a match that began in the previous piece, falling back to shorter borders of it.
    while (partial > 0) {
        size_t matched = static_cast<size_t>(partial);
        std::string_view rest = key.substr(matched);
        if (piece.size() >= rest.size()) {
            if (sameText(piece.substr(0, rest.size()), rest, caseSensitive))
                return -static_cast<long>(matched);
        } else if (sameText(piece, rest.substr(0, piece.size()), caseSensitive)) {
            partial = static_cast<int>(matched + piece.size());
            return std::nullopt;
        }
        size_t border = matched - 1;
        while (border > 0 &&
               !sameText(key.substr(0, border), key.substr(matched - border, border), caseSensitive))
            --border;
        partial = static_cast<int>(border);
    }
    for (size_t i = 0; i + key.size() <= piece.size(); i += StrX_charLength(piece, i))
        if (sameText(piece.substr(i, key.size()), key, caseSensitive))
            return static_cast<long>(i);
    partial = 0;
    for (size_t length = std::min(key.size() - 1, piece.size()); length > 0; --length) {
        if (sameText(piece.substr(piece.size() - length), key.substr(0, length), caseSensitive)) {
            partial = static_cast<int>(length);
            break;
        }
    }
    return std::nullopt;
}

bool StrX_hasMultiByte(std::string_view str) {
    for (size_t i = 0; i < str.size(); i += StrX_charLength(str, i))
        if (StrX_charLength(str, i) > 1)
            return true;
    return false;
}

bool StrX_isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool StrX_isAsciiAlpha(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

size_t StrX_scanSignedInt(std::string_view text, int& value) {
    size_t i = 0;
    int sign = 1;
    if (i < text.size() && text[i] == '+')
        ++i;
    while (i < text.size() && text[i] == '-') {
        sign = -sign;
        ++i;
    }
    long long magnitude = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (magnitude < INT_MAX)
            magnitude = magnitude * 10 + (text[i] - '0');
        ++i;
    }
    if (magnitude > INT_MAX)
        magnitude = INT_MAX;
    value = static_cast<int>(magnitude) * sign;
    return i;
}

int StrX_atoi(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && StrX_isSpace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long magnitude = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        magnitude = magnitude * 10 + (text[i++] - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            magnitude = static_cast<long long>(INT_MAX) + 1;
    }
    long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}
