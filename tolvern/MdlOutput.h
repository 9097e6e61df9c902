// The model text on its way to the stream: the writer appends it to one buffer, which goes to the stream in
// large blocks, so that a line costs copies into memory already at hand, not stream calls of its own.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

class MdlOutput {
public:
    explicit MdlOutput(std::ostream& out) : out_(out) { text_.reserve(BLOCK + BLOCK / 4); }
    MdlOutput(const MdlOutput&) = delete;
    MdlOutput& operator=(const MdlOutput&) = delete;

    // The text being built, to append to in place; written() after each line.
    std::string& text() { return text_; }
    void written() {
        if (text_.size() >= BLOCK)
            flush();
    }

    MdlOutput& operator<<(std::string_view text) {
        text_ += text;
        written();
        return *this;
    }
    MdlOutput& operator<<(char c) {
        text_ += c;
        written();
        return *this;
    }

    // Hands everything appended so far to the stream.
    void flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

private:
    static constexpr size_t BLOCK = 1 << 16;

    std::ostream& out_; // not owned
    std::string text_;
};
