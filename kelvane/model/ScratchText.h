// A string stream lent for building one text. Making a stream costs more than most of the texts the model
// builds with one (its locale and state are set up anew each time), so each program keeps its streams, one
// per nesting level, and lends them out again emptied. Lend them in scopes only: the last one lent is the
// first given back.
#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

// A stream that gathers its text in a string of its own, appending each piece in one copy, and keeps the
// string's room when emptied: a string stream's buffer copies through its base's loop, and emptying it
// with str("") gave its room back, so every text grew its room again from nothing.
class ScratchStream : public std::ostream {
public:
    ScratchStream() : std::ostream(&buffer_) {}
    ScratchStream(const ScratchStream&) = delete;
    ScratchStream& operator=(const ScratchStream&) = delete;

    const std::string& text() const { return buffer_.text; }
    // Empty and without errors, as a new stream; the room stays.
    void reset() {
        buffer_.text.clear();
        clear();
    }

private:
    struct Buffer : std::streambuf {
        std::string text;

    protected:
        std::streamsize xsputn(const char* piece, std::streamsize count) override {
            text.append(piece, static_cast<size_t>(count));
            return count;
        }
        int_type overflow(int_type c) override {
            if (!traits_type::eq_int_type(c, traits_type::eof()))
                text.push_back(traits_type::to_char_type(c));
            return traits_type::not_eof(c);
        }
    };
    Buffer buffer_;
};

// The streams a program lends; only ScratchText takes and gives back.
class ScratchTextPool {
private:
    friend class ScratchText;
    std::vector<std::unique_ptr<ScratchStream>> streams_;
    size_t lent_ = 0;
};

class ScratchText {
public:
    explicit ScratchText(ScratchTextPool& pool);
    ~ScratchText();
    ScratchText(const ScratchText&) = delete;
    ScratchText& operator=(const ScratchText&) = delete;

    std::ostream& stream();
    std::string str() const;
    // The text without a copy, valid while this scratch text is lent and unchanged.
    std::string_view view() const;

private:
    ScratchTextPool& pool_;
    size_t level_;
};
