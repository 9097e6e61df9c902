// Byte strings in the style the analyser's model was written against, kept over std::string.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

// Declared ahead because the view below keeps a pointer to its owner.
class RWCString;

// A view of part of an RWCString that can be read or assigned through.
class RWCSubString {
public:
    // Keeps the owner's address and checks nothing, so the owner must outlive the view.
    // RWCString::operator() is what clamps the range.
    RWCSubString(RWCString& owner, size_t start, size_t length)
        : owner_(&owner), start_(start), length_(length) {}

    RWCSubString& operator=(std::string_view text);
    size_t start() const { return start_; }
    size_t length() const { return length_; }
    // Tells a view that was out of range from an empty one; assigning to a null view does nothing.
    bool isNull() const { return start_ == npos; }
    std::string str() const;
    operator std::string() const { return str(); }

    static constexpr size_t npos = std::string::npos;

private:
    // Position and length are fixed numbers that do not follow other changes of the owner's text.
    // If the owner shrinks below start_, std::string throws on the next read or assignment.
    RWCString* owner_;
    size_t start_;
    size_t length_;
};

class RWCString {
public:
    static constexpr size_t npos = std::string::npos;

    RWCString() = default;
    // A null pointer becomes the empty string, as std::string itself may not be built from one.
    RWCString(const char* text) : text_(text ? text : "") {}
    RWCString(std::string text) : text_(std::move(text)) {}
    RWCString(std::string_view text) : text_(text) {}
    // The character comes first, the reverse of std::string's order.
    RWCString(char c, size_t count) : text_(count, c) {}

    const char* data() const { return text_.c_str(); }
    // The pointer belongs to this string and holds only until the text is changed or destroyed.
    operator const char*() const { return text_.c_str(); }
    const std::string& str() const { return text_; }
    std::string& str() { return text_; }

    size_t length() const { return text_.size(); }
    // Means empty here, unlike RWCSubString::isNull, where an empty view can be non-null.
    bool isNull() const { return text_.empty(); }
    // Unchecked: `i` must not exceed length(), and at length() it reads the terminating zero.
    char operator[](size_t i) const { return text_[i]; }
    char& operator[](size_t i) { return text_[i]; }

    RWCString& operator+=(std::string_view text) {
        text_ += text;
        return *this;
    }
    RWCString& operator+=(char c) {
        text_ += c;
        return *this;
    }
    RWCString& append(std::string_view text) {
        text_ += text;
        return *this;
    }
    RWCString& prepend(std::string_view text) {
        text_.insert(0, text);
        return *this;
    }
    // A `pos` beyond the end makes std::string throw out_of_range, here as in remove and replace;
    // a `count` that is too large is only clamped.
    RWCString& insert(size_t pos, std::string_view text) {
        text_.insert(pos, text);
        return *this;
    }
    RWCString& remove(size_t pos, size_t count = npos) {
        text_.erase(pos, count);
        return *this;
    }
    RWCString& replace(size_t pos, size_t count, std::string_view text) {
        text_.replace(pos, count, text);
        return *this;
    }

    // The searches give npos when nothing is found, so compare with npos before using the result
    // as a position.
    size_t index(std::string_view pattern, size_t from = 0) const { return text_.find(pattern, from); }
    size_t first(char c) const { return text_.find(c); }
    size_t last(char c) const { return text_.rfind(c); }
    bool contains(std::string_view pattern) const { return text_.find(pattern) != npos; }
    bool startsWith(std::string_view prefix) const { return text_.starts_with(prefix); }
    bool endsWith(std::string_view suffix) const { return text_.ends_with(suffix); }

    // Gives a view that writes through to this string, whereas subString returns an independent
    // copy.
    RWCSubString operator()(size_t start, size_t length);
    RWCString subString(size_t start, size_t length = npos) const;

    // Bit values: both is leading | trailing.
    enum StripType { leading = 1, trailing = 2, both = 3 };
    // Removes blanks, tabs, carriage returns and line feeds from the chosen ends.
    RWCString strip(StripType where = trailing) const;
    RWCString toLower() const;
    RWCString toUpper() const;

    friend bool operator==(const RWCString& a, const RWCString& b) { return a.text_ == b.text_; }
    // Null compares equal to an empty string, in line with the constructor from const char*.
    friend bool operator==(const RWCString& a, const char* b) { return a.text_ == (b ? b : ""); }
    friend auto operator<=>(const RWCString& a, const RWCString& b) { return a.text_ <=> b.text_; }
    friend RWCString operator+(const RWCString& a, std::string_view b) {
        return RWCString(a.text_ + std::string(b));
    }
    // `a` must not be null: it goes straight to std::string.
    friend RWCString operator+(const char* a, const RWCString& b) {
        return RWCString(std::string(a) + b.text_);
    }
    friend std::ostream& operator<<(std::ostream& out, const RWCString& s) { return out << s.text_; }

private:
    // Lets the view's assignment and str() reach text_ directly.
    friend class RWCSubString;
    std::string text_;
};
