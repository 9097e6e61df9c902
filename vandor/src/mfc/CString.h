// The GUI's string: bytes in the ANSI code page, with the members the GUI code uses, over std::string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A value type: copies have their own text. Null pointers are accepted as empty text by the
// constructors, assignments and operators that take a C string, so callers need not test for them.
class CString {
public:
    CString() = default;
    CString(const char* text) : text_(text ? text : "") {}
    // Takes exactly length bytes, zero bytes included, so the source needs no terminator but must
    // have that many readable bytes.
    CString(const char* text, size_t length) : text_(text ? std::string(text, length) : std::string()) {}
    // Taken by value and moved, so a temporary string hands over its buffer without a copy.
    CString(std::string text) : text_(std::move(text)) {}
    CString(std::string_view text) : text_(text) {}
    // A count of zero or less gives an empty string.
    CString(char c, int count = 1) : text_(count > 0 ? size_t(count) : 0, c) {}

    // Access
    operator const char*() const { return text_.c_str(); }
    // The pointer belongs to this string and may become invalid as soon as the text is changed.
    const char* c_str() const { return text_.c_str(); }
    const std::string& str() const { return text_; }
    // Gives direct write access to the stored text, without the clamping done by the other
    // members.
    std::string& str() { return text_; }
    // Counts bytes, so a two-byte character counts as 2.
    int GetLength() const { return int(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }
    // Index outside the string gives '\0', never undefined behaviour.
    char GetAt(int index) const;
    void SetAt(int index, char c);
    // Returns a copy of the byte, so it cannot be assigned through; SetAt does the writing.
    char operator[](int index) const { return GetAt(index); }

    // Building
    CString& operator=(const char* text) {
        text_ = text ? text : "";
        return *this;
    }
    CString& operator=(const std::string& text) {
        text_ = text;
        return *this;
    }
    CString& operator=(std::string&& text) {
        text_ = std::move(text);
        return *this;
    }
    CString& operator=(std::string_view text) {
        text_ = text;
        return *this;
    }
    CString& operator=(char c) {
        // Replaces the whole text with this one character.
        text_.assign(1, c);
        return *this;
    }
    CString& operator+=(const std::string& text) {
        text_ += text;
        return *this;
    }
    CString& operator+=(std::string_view text) {
        text_ += text;
        return *this;
    }
    CString& operator+=(const char* text) {
        // std::string does not accept a null pointer, so null is left out here and appends
        // nothing.
        if (text)
            text_ += text;
        return *this;
    }
    CString& operator+=(const CString& text) {
        text_ += text.text_;
        return *this;
    }
    CString& operator+=(char c) {
        text_ += c;
        return *this;
    }
    // printf-style formatting, numbers always in the "C" locale's form.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The result is added behind the present text, which may itself be one of the arguments.
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Parts. Counts and positions are clamped to the string, as the GUI's callers expect.
    CString Left(int count) const;
    // A count larger than the text returns all of it, a negative one an empty string.
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    // Searching: -1 when not found.
    int Find(char c, int start = 0) const;
    // The result counts from the beginning of the string, not from start, so passing the last hit
    // plus 1 continues a search.
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char c) const;
    // Position of the first byte that equals one of the given characters.
    int FindOneOf(const char* chars) const;

    // Comparing (bytes; NoCase folds ASCII letters only).
    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;

    // Changing in place
    CString& MakeUpper();
    CString& MakeLower();
    CString& TrimLeft();
    CString& TrimRight();
    // Works in place and returns this same string, so calls can be chained.
    CString& Trim() { return TrimLeft().TrimRight(); }
    CString& TrimLeft(char c);
    CString& TrimRight(char c);
    // Replaces every occurrence; returns how many were replaced.
    int Replace(const char* from, const char* to);
    // Changes single bytes, so the length stays the same.
    int Replace(char from, char to);
    // Takes out every occurrence of the byte and returns how many there were.
    int Remove(char c);
    int Insert(int index, const char* text);
    // Returns the length left afterwards, not the number of bytes removed.
    int Delete(int index, int count = 1);

    // Compares the full stored length, zero bytes included, whereas Compare stops at the first
    // zero byte.
    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
    // Null equals an empty string, matching what the constructor makes of it.
    friend bool operator==(const CString& a, const char* b) { return a.text_ == (b ? b : ""); }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    // Orders by byte value, so capitals come before small letters: "B" sorts before "a".
    friend bool operator<(const CString& a, const CString& b) { return a.text_ < b.text_; }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.text_ + b.text_); }
    friend CString operator+(const CString& a, const char* b) {
        // Works on a copy, so the operands stay unchanged, and appending with += lets a null b add
        // nothing.
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const char* a, const CString& b) {
        // The constructor turns a null a into empty text, so the result is then just b.
        CString r(a);
        r += b;
        return r;
    }
    // Appends the character itself: "a" + '1' gives "a1".
    friend CString operator+(const CString& a, char b) {
        CString r(a);
        r += b;
        return r;
    }

private:
    // The only data of the class; its size, not a zero byte, decides where the text ends.
    std::string text_;
};
