// One diagram file as the parser found it: its text, and the calls of the conversion's actions (TagRecords.h)
// in the order the parser made them, each with the trace and messages that came before it. Parsing fills
// it without touching a conversion, so a file can be parsed on one thread while the conversion is built
// from the file before it on another; applying it then gives the conversion, the console and both
// standard streams exactly what a parse straight into the conversion would have given them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Conversion;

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

    // Forgets the last file and keeps a copy of `text` (followed by the two end-of-buffer bytes the
    // scanner needs), keeping the buffers' room for the next file.
    void start(std::string_view text);
    // The copy of the file, for the scanner.
    char* buffer() { return text_.data(); }
    size_t bufferSize() const { return text_.size(); }

    // A token's text, a view into the copy of the file; returns its number. Number 0 is the empty text.
    int addToken(std::string_view text);
    std::string_view token(int number) const;

    void add(Action action, int first = 0, int second = 0);
    void addSyntaxError(std::string message);
    // Where the trace of this file is gathered while it is parsed.
    std::string& trace() { return trace_; }
    void setResult(int result) { result_ = result; }
    // The bytes its buffers hold, kept for the next file.
    size_t footprint() const;

    // Hands the calls to `model` in order, writing the trace on standard error and the scanner's echoes on
    // standard output as they came between them. Returns the parser's result.
    int applyTo(Conversion& model) const;

private:
    struct Call {
        Action action;
        int first;
        int second;
        // Bytes of the trace written before the call.
        size_t traceEnd;
    };

    void writeTrace(size_t& written, size_t end) const;

    std::string text_;
    std::vector<std::string_view> tokens_{std::string_view()};
    std::vector<Call> calls_;
    std::vector<std::string> messages_;
    std::string trace_;
    int result_ = 0;
};
