// The text the model prints of itself: C source (the optimised file, the texts of boxes and labels) and
// its debug dumps. Pieces are appended to a string of its own in one copy each. The model prints its
// source in many short pieces (a name, an operator, a parenthesis), and through a std::ostream each piece
// paid a sentry, a width test and a virtual call to its buffer, more than the copy itself.
//
// What is written reads as a stream would write it by default: integers in decimal, anything else (a
// floating-point value in a dump) through a stream's own formatting.
#pragma once

#include "RWCString.h"

#include <charconv>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

// Integers a stream writes as digits (bool and the character types it writes otherwise).
template <class Number>
concept SourceInteger = std::integral<Number> && !std::same_as<Number, bool> && !std::same_as<Number, char> &&
                        !std::same_as<Number, signed char> && !std::same_as<Number, unsigned char>;

class SourceText {
public:
    SourceText& operator<<(std::string_view piece) {
        text_.append(piece);
        return *this;
    }
    SourceText& operator<<(const char* piece) { return *this << std::string_view(piece); }
    SourceText& operator<<(const std::string& piece) { return *this << std::string_view(piece); }
    SourceText& operator<<(const RWCString& piece) { return *this << std::string_view(piece.str()); }
    SourceText& operator<<(char c) {
        text_.push_back(c);
        return *this;
    }
    template <SourceInteger Number> SourceText& operator<<(Number value) {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return *this << std::string_view(digits, static_cast<size_t>(end - digits));
    }
    // Anything else as a default stream writes it; no source text takes this way, only dumps.
    template <class Other>
    requires(!SourceInteger<Other> && !std::same_as<Other, char> &&
             !std::is_convertible_v<const Other&, std::string_view> &&
             !std::is_convertible_v<const Other&, const char*> &&
             !std::same_as<std::remove_cvref_t<Other>, RWCString>) SourceText&
    operator<<(const Other& value) {
        std::ostringstream formatted;
        formatted << value;
        return *this << formatted.view();
    }

    const std::string& text() const { return text_; }
    std::string str() const { return text_; }
    std::string_view view() const { return text_; }
    // Empty again, keeping the room for the next text.
    void clear() { text_.clear(); }

private:
    std::string text_;
};
