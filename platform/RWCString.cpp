/*
 * Holds the parts of the string classes that check ranges or build changed copies. Out-of-range
 * starts give a null view or an empty string here instead of an exception.
 */
#include "RWCString.h"

#include <algorithm>

RWCSubString& RWCSubString::operator=(std::string_view text) {
    if (!isNull()) {
        // The new length is kept so that a second assignment replaces what the first wrote: in
        // "abcdef", the view (1, 2) set to "XYZ" gives "aXYZdef" and then covers 3 bytes.
        owner_->text_.replace(start_, length_, text);
        length_ = text.size();
    }
    return *this;
}

std::string RWCSubString::str() const {
    return isNull() ? std::string() : owner_->text_.substr(start_, length_);
}

RWCSubString RWCString::operator()(size_t start, size_t length) {
    // A start equal to the size is allowed: it gives an empty view that is not null, and assigning
    // to it appends.
    if (start > text_.size())
        return RWCSubString(*this, npos, 0);
    return RWCSubString(*this, start, std::min(length, text_.size() - start));
}

RWCString RWCString::subString(size_t start, size_t length) const {
    if (start > text_.size())
        return RWCString();
    return RWCString(text_.substr(start, length));
}

static bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

RWCString RWCString::strip(StripType where) const {
    size_t begin = 0;
    size_t end = text_.size();
    // `where` is tested as bits, so `both` runs the two loops.
    if (where & leading)
        while (begin < end && isBlank(text_[begin]))
            ++begin;
    if (where & trailing)
        while (end > begin && isBlank(text_[end - 1]))
            --end;
    return RWCString(text_.substr(begin, end - begin));
}

// ASCII only: bytes of multibyte characters must never change.
RWCString RWCString::toLower() const {
    std::string out = text_;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return RWCString(std::move(out));
}

RWCString RWCString::toUpper() const {
    std::string out = text_;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return RWCString(std::move(out));
}
