// The text of one SVG document as it is drawn. Writes into room of its own: numbers through std::to_chars,
// texts as they are, with none of a stream's per-item work (sentry, locale, facets). Every node of a diagram
// writes several numbers and texts, so this is most of the cost of drawing.
#pragma once

#include "RWCString.h"

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class DrawingContext;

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
    // Integers in decimal, as a stream writes them by default.
    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) SvgWriter& operator<<(Number value) {
        char* at = room(24);
        used_ = static_cast<size_t>(std::to_chars(at, at + 24, value).ptr - text_.get());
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
    // The document, taken out of the writer.
    std::string takeText() {
        std::string text = this->text();
        used_ = 0;
        return text;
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
