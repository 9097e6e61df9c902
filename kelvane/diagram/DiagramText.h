// The text of a finished diagram on its way to its file: a string, or the room the drawing wrote it in,
// handed over as it is. A body diagram's document is most of the bytes a run writes; copying each out of
// the drawing's room into a string of its own cost a copy of every diagram.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class DiagramText {
public:
    DiagramText() = default;
    DiagramText(std::string text) : string_(std::move(text)) {}
    DiagramText(const char* text) : string_(text) {}
    // The first `size` bytes of `room`, which holds `capacity` bytes.
    DiagramText(std::unique_ptr<char[]> room, size_t size, size_t capacity)
        : room_(std::move(room)), size_(size), capacity_(capacity) {}

    std::string_view view() const { return room_ ? std::string_view(room_.get(), size_) : string_; }
    // The bytes the text holds in memory.
    size_t capacity() const { return room_ ? capacity_ : string_.capacity(); }

private:
    std::string string_;
    std::unique_ptr<char[]> room_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
