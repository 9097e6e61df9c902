// The model text on its way to the stream. A line asks for room once and is put there directly, with no
// text made in between. The room is the put area of the stream's buffer when that buffer lets a writer
// fill it in place (the model file's does), so the text is not copied again on its way; otherwise it is
// a buffer of the output's own that goes to the stream in large blocks.
#pragma once

#include "writing/InPlaceStreamBuffer.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>

class MdlOutput {
public:
    explicit MdlOutput(std::ostream& out)
        : out_(out), inPlace_(dynamic_cast<InPlaceStreamBuffer*>(out.rdbuf())) {}
    MdlOutput(const MdlOutput&) = delete;
    MdlOutput& operator=(const MdlOutput&) = delete;

    // Room for `count` more characters: they are put from the returned place on, and advance() is given
    // the end of what was put.
    char* room(size_t count) {
        if (static_cast<size_t>(end_ - next_) <= count)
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

    // Hands everything put so far to the stream, which others may then write to.
    void flush() {
        if (inPlace_) {
            if (next_)
                inPlace_->advance(next_);
            next_ = end_ = nullptr;
        } else if (own_) {
            out_.write(own_.get(), next_ - own_.get());
            next_ = own_.get();
        }
    }

private:
    static constexpr size_t BLOCK = 1 << 16;

    // More than `count` characters of room at next_.
    void makeRoom(size_t count) {
        flush();
        if (inPlace_) {
            const InPlaceStreamBuffer::Room room = inPlace_->room(count);
            next_ = room.begin;
            end_ = room.end;
        } else if (!own_ || count >= static_cast<size_t>(end_ - next_)) {
            // A text longer than the buffer (a long value) gets a buffer of its size.
            const size_t size = count < BLOCK ? BLOCK : count + 1;
            own_ = std::make_unique_for_overwrite<char[]>(size);
            next_ = own_.get();
            end_ = next_ + size;
        }
    }

    std::ostream& out_;            // not owned
    InPlaceStreamBuffer* inPlace_; // the stream's buffer when it lets the text be put in place, not owned
    std::unique_ptr<char[]> own_;  // the buffer otherwise
    char* next_ = nullptr;         // where the next character goes
    char* end_ = nullptr;
};
