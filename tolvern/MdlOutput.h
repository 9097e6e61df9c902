// The model text on its way to the stream: the writer puts it into one buffer, which goes to the stream in
// large blocks, so that a line costs copies into memory already at hand, not stream calls of its own.
// A line asks for room once and is put into the buffer directly, with no text made in between.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>

class MdlOutput {
public:
    explicit MdlOutput(std::ostream& out)
        : out_(out), text_(std::make_unique_for_overwrite<char[]>(BLOCK)), next_(text_.get()),
          end_(text_.get() + BLOCK) {}
    MdlOutput(const MdlOutput&) = delete;
    MdlOutput& operator=(const MdlOutput&) = delete;

    // Room for `count` more characters: they are put from the returned place on, and advance() is given
    // the end of what was put.
    char* room(size_t count) {
        if (static_cast<size_t>(end_ - next_) < count)
            makeRoom(count);
        return next_;
    }
    void advance(char* end) { next_ = end; }

    MdlOutput& operator<<(std::string_view text) {
        char* at = room(text.size());
        if (!text.empty())
            std::memcpy(at, text.data(), text.size());
        next_ = at + text.size();
        return *this;
    }
    MdlOutput& operator<<(char c) {
        *room(1) = c;
        ++next_;
        return *this;
    }

    // Hands everything put so far to the stream.
    void flush() {
        out_.write(text_.get(), next_ - text_.get());
        next_ = text_.get();
    }

private:
    static constexpr size_t BLOCK = 1 << 16;

    void makeRoom(size_t count) {
        flush();
        // A text longer than the buffer (a long value) gets a buffer of its size.
        if (count > static_cast<size_t>(end_ - next_)) {
            text_ = std::make_unique_for_overwrite<char[]>(count);
            next_ = text_.get();
            end_ = next_ + count;
        }
    }

    std::ostream& out_; // not owned
    std::unique_ptr<char[]> text_;
    char* next_; // where the next character goes
    char* end_;
};
