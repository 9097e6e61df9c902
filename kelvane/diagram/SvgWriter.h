// The text of one SVG document as it is drawn. Appends to a string: numbers through std::to_chars, texts
// as they are, with none of a stream's per-item work (sentry, locale, facets). Every node of a diagram
// writes several numbers and texts, so this is most of the cost of drawing.
#pragma once

#include "RWCString.h"

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <utility>

class DrawingContext;

class SvgWriter {
public:
    // The context of the diagram being drawn, which the nodes read while they write.
    // Room for most documents at once: growing a document step by step copies it again at each step.
    explicit SvgWriter(DrawingContext& context) : context_(context) { text_.reserve(16384); }
    SvgWriter(const SvgWriter&) = delete;
    SvgWriter& operator=(const SvgWriter&) = delete;

    DrawingContext& context() const { return context_; }

    SvgWriter& operator<<(std::string_view text) {
        text_.append(text);
        return *this;
    }
    SvgWriter& operator<<(const char* text) { return *this << std::string_view(text); }
    SvgWriter& operator<<(const std::string& text) { return *this << std::string_view(text); }
    SvgWriter& operator<<(const RWCString& text) { return *this << std::string_view(text.str()); }
    SvgWriter& operator<<(char c) {
        text_.push_back(c);
        return *this;
    }
    // Integers in decimal, as a stream writes them by default.
    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) SvgWriter& operator<<(Number value) {
        char digits[24];
        std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
        text_.append(digits, end.ptr);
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
            text_.append(text.data() + start, at - start);
            text_.append(entity);
            start = at + 1;
        }
        text_.append(text.data() + start, text.size() - start);
        return *this;
    }

    const std::string& text() const { return text_; }
    // The document, taken out of the writer.
    std::string takeText() { return std::move(text_); }

private:
    DrawingContext& context_;
    std::string text_;
};
