// The text of one SVG document as it is drawn. Writes into room of its own: numbers below a million (every
// coordinate and size) from a table of the texts of 0 to 999, others through std::to_chars, texts as they are, with none of a stream's per-item work (sentry, locale, facets). Every node of a diagram
// writes several numbers and texts, so this is most of the cost of drawing.
#pragma once

#include "RWCString.h"
#include "diagram/DiagramText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class DrawingContext;

namespace SvgNumbers {
// The texts of 0 to 999: as written ("7") and with leading zeros ("007"), each in four bytes so that it is
// copied in one move.
struct SmallNumbers {
    struct Text {
        char text[4];
        char padded[4];
        unsigned length;
    };
    Text of[1000];
    consteval SmallNumbers() : of{} {
        for (unsigned n = 0; n < 1000; ++n) {
            const char digits[3] = {static_cast<char>('0' + n / 100), static_cast<char>('0' + n / 10 % 10),
                                    static_cast<char>('0' + n % 10)};
            const unsigned length = n < 10 ? 1 : n < 100 ? 2 : 3;
            for (unsigned i = 0; i < 4; ++i) {
                of[n].text[i] = i < length ? digits[3 - length + i] : '\0';
                of[n].padded[i] = i < 3 ? digits[i] : '\0';
            }
            of[n].length = length;
        }
    }
};
inline constexpr SmallNumbers smallNumbers{};
} // namespace SvgNumbers

// A number written as "%g" writes it in the "C" locale (six significant digits, the shortest form).
struct SvgDecimal {
    double value;
};

class SvgWriter {
public:
    // The context of the diagram being drawn, which the nodes read while they write.
    // Room for most documents at once: growing a document step by step copies it again at each step.
    explicit SvgWriter(DrawingContext& context)
        : context_(context), text_(new char[initialRoom]), room_(initialRoom) {}
    SvgWriter(const SvgWriter&) = delete;
    SvgWriter& operator=(const SvgWriter&) = delete;

    DrawingContext& context() const { return context_; }

    // Every piece is copied straight into the room ahead, with one test for its size: the pieces are many
    // and short (most of them texts the compiler knows), so a call per piece would cost more than the copy.
    SvgWriter& operator<<(std::string_view text) {
        std::memcpy(room(text.size()), text.data(), text.size());
        used_ += text.size();
        return *this;
    }
    SvgWriter& operator<<(const char* text) { return *this << std::string_view(text); }
    SvgWriter& operator<<(const std::string& text) { return *this << std::string_view(text); }
    SvgWriter& operator<<(const RWCString& text) { return *this << std::string_view(text.str()); }
    SvgWriter& operator<<(char c) {
        *room(1) = c;
        ++used_;
        return *this;
    }
    // Integers in decimal, as a stream writes them by default. A diagram writes several numbers a node,
    // most of them below a thousand: copying a number's prepared text costs far less than converting it.
    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) SvgWriter& operator<<(Number value) {
        char* at = room(24);
        if (std::cmp_greater_equal(value, 0) && std::cmp_less(value, 1000)) {
            const auto& small = SvgNumbers::smallNumbers.of[static_cast<unsigned>(value)];
            std::memcpy(at, small.text, 4);
            used_ += small.length;
        } else if (std::cmp_greater_equal(value, 0) && std::cmp_less(value, 1'000'000)) {
            const auto thousands = static_cast<unsigned>(value) / 1000;
            const auto& high = SvgNumbers::smallNumbers.of[thousands];
            std::memcpy(at, high.text, 4);
            std::memcpy(at + high.length, SvgNumbers::smallNumbers.of[static_cast<unsigned>(value) - thousands * 1000].padded, 4);
            used_ += high.length + 3u;
        } else {
            used_ = static_cast<size_t>(std::to_chars(at, at + 24, value).ptr - text_.get());
        }
        return *this;
    }

    // Most such numbers are the halves of whole sizes: a whole or half number below 10,000 is written as
    // its digits (and ".5"), which the general conversion, searching for the shortest form, would give at
    // many times the cost.
    SvgWriter& operator<<(SvgDecimal number) {
        const double value = number.value;
        if (value >= 0 && value < 10000 && !std::signbit(value)) {
            const double twice = value * 2;
            const int halves = static_cast<int>(twice);
            if (halves == twice) {
                *this << halves / 2;
                if (halves % 2 != 0)
                    *this << std::string_view(".5");
                return *this;
            }
        }
        char* at = room(32);
        used_ = static_cast<size_t>(std::to_chars(at, at + 32, value, std::chars_format::general, 6).ptr -
                                    text_.get());
        return *this;
    }

    // The text with "&", "<" and ">" (and '"' when `quotes`) written as entities, appended in place.
    SvgWriter& appendEscaped(std::string_view text, bool quotes) {
        size_t start = 0;
        for (size_t at = 0; at < text.size(); ++at) {
            std::string_view entity;
            switch (text[at]) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                if (!quotes)
                    continue;
                entity = "&quot;";
                break;
            default:
                continue;
            }
            *this << text.substr(start, at - start) << entity;
            start = at + 1;
        }
        return *this << text.substr(start);
    }

    // A copy of what is written so far.
    std::string text() const { return std::string(text_.get(), used_); }
    // The text, copied out of the writer, which starts again empty.
    std::string takeText() {
        std::string text = this->text();
        used_ = 0;
        return text;
    }
    // The document, handed over in the room it was written in: the writer is done with.
    DiagramText takeDocument() {
        DiagramText document(std::move(text_), used_, room_);
        used_ = 0;
        room_ = 0;
        return document;
    }

private:
    // Room for `bytes` more at the end of what is written.
    char* room(size_t bytes) {
        if (used_ + bytes > room_) [[unlikely]]
            grow(bytes);
        return text_.get() + used_;
    }
    void grow(size_t bytes) {
        room_ = std::max(2 * room_, used_ + bytes);
        std::unique_ptr<char[]> grown(new char[room_]);
        std::memcpy(grown.get(), text_.get(), used_);
        text_ = std::move(grown);
    }

    static constexpr size_t initialRoom = 16384;
    DrawingContext& context_;
    // Written up to used_, of room_ bytes; the room is never filled ahead, as a string's would be.
    std::unique_ptr<char[]> text_;
    size_t room_;
    size_t used_ = 0;
};
