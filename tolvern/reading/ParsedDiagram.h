// One diagram file as the parser found it: its text, and the calls of the conversion's actions (TagRecords.h)
// in the order the parser made them, each with the trace and messages that came before it. Parsing fills
// it without touching a conversion, so a file can be parsed on one thread while the conversion is built
// from the file before it on another; applying it then gives the conversion, the console and both
// standard streams exactly what a parse straight into the conversion would have given them.
#pragma once

#include "ParseTrace.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Conversion;
class DiagramGroupHandler;

class ParsedDiagram {
public:
    enum class Action : uint8_t {
        StartElement,
        SetAttribute,
        SetElementText,
        OpenElement,
        CloseEmptyElement,
        CloseElement,
        HandleComment,
        SyntaxError, // a message of the parser for the console
        Echo,        // text the scanner passes through to standard output
    };

    // Where the file's text is put before it is parsed in place, keeping the room of the file before.
    std::string& text() { return text_; }
    // Forgets the calls of the last file and takes the text (followed by the two end-of-buffer bytes the
    // scanner needs), keeping the buffers' room for the next file. A traced file notes with every call how
    // much of the trace came before it.
    void start(bool traced = false);
    // The text with its end-of-buffer bytes, for the scanner; token texts are views into it, valid until
    // the text changes.
    char* buffer() { return text_.data(); }
    size_t bufferSize() const { return text_.size(); }

    // A token's text as the scanner hands it to the grammar: its offset in the text and its size, packed
    // into one word. A value of two words, written by the scanner as two stores and read by the parser as
    // one, stalls the processor on every token.
    using Token = std::uint64_t;
    // The largest text whose tokens a Token can place.
    static constexpr size_t largestText = UINT32_MAX;
    Token token(const char* start, size_t size) const {
        return static_cast<Token>(start - text_.data()) << 32 | static_cast<uint32_t>(size);
    }
    std::string_view text(Token token) const {
        const size_t size = static_cast<uint32_t>(token);
        if (size == 0)
            return {};
        return std::string_view(text_.data() + (token >> 32), size);
    }

    void add(Action action, std::string_view first = {}, std::string_view second = {}) {
        calls_.push_back(Call{first, second, action});
        if (traced_)
            traceEnds_.push_back(trace_.size());
    }
    void addEcho(std::string_view text) { add(Action::Echo, text); }
    void addSyntaxError(std::string message);
    // Where the trace of this file is gathered while it is parsed.
    ParseTrace::Text& traceText() { return trace_; }
    // The trace of this file, once parsed.
    std::string_view trace() const { return trace_.view(); }
    void setResult(int result) { result_ = result; }
    // The parser's result: 0 accepted, 1 after a syntax error, 2 when its stack would grow past its maximum.
    int result() const { return result_; }
    // The bytes its buffers hold, kept for the next file.
    size_t footprint() const;

    // Hands the calls to `model` in order, the closed groups and declare comments on to `handler`, writing
    // the trace on standard error and the scanner's echoes on standard output as they came between them.
    // Returns the parser's result.
    int applyTo(Conversion& model, DiagramGroupHandler& handler) const;

    // A call as the parser made it: its texts are views into the copy of the file.
    struct Call {
        std::string_view first;
        std::string_view second;
        Action action;
    };
    const std::vector<Call>& calls() const { return calls_; }

private:

    // Writes the trace from `written` up to `end` on standard error. Pieces of at least directPiece bytes
    // are written without the stream's buffer.
    void writeTrace(size_t& written, size_t end) const;
    static constexpr size_t directPiece = 16u << 10;

    std::string text_;
    std::vector<Call> calls_;
    // Syntax errors' messages, in the order of their calls.
    std::vector<std::string> messages_;
    bool traced_ = false;
    ParseTrace::Text trace_;
    // When traced: for every call, the bytes of the trace written before it.
    std::vector<size_t> traceEnds_;
    int result_ = 0;
};
