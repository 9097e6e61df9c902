// The trace of a bison parser in bison's own format. Bison writes it through YYFPRINTF, one call per piece,
// and its pieces hold few conversions (%d, %ld, %s); those are formatted here without the printf machinery
// and written through the stream's own buffer without taking its lock (a parser runs on one thread), so a
// trace of hundreds of megabytes costs little. Any other conversion goes to vfprintf, so the text is always
// what fprintf would write. Both parsers use it: #define YYFPRINTF ParserTrace::print.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace ParserTrace {

// What the trace of one parse keeps between pieces: the stack line it is writing (the last line's states,
// so that the next line costs a comparison per state) and whether standard error is the null device.
// While a trace lives it is the one that print and note write through on its thread; the one that was
// before it is again when it ends. Without one, a thread writes through a trace of its own.
class Trace {
public:
    Trace();
    // Writes a stack line still open.
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Whether the trace's stream, standard error, is the null device: then nothing need be written at
    // all. Found when the trace is made.
    bool discarded() const { return discarded_; }

    // The stack line, for print and note.
    struct StackLine {
        // The stream of the open line, between "Stack now" and its end; not owned.
        std::FILE* stream = nullptr;
        size_t given = 0;         // states given so far in the open line
        std::vector<int> states;  // the states of the text below
        std::vector<size_t> ends; // where the text of each state ends
        std::string text;         // " 0 3 17 ..."
    };
    StackLine& stackLine() { return stackLine_; }

private:
    friend Trace& currentTrace();
    // The thread's own trace, for pieces printed while no trace lives: it stands in for none and never
    // ends a line, since it outlives the streams.
    struct ThreadOwn {};
    explicit Trace(ThreadOwn);

    StackLine stackLine_;
    bool discarded_;
    bool standsIn_ = false;
    Trace* outer_ = nullptr;
};

// The trace print and note write through on this thread.
Trace& currentTrace();

// The parser's printf-like trace output. A stack line ("Stack now" and " %d" per state) is written whole
// when the next piece comes; everything else at once, in order.
int print(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A note of the grammar's actions, written to standard error in order with the trace (through the same
// stream and its buffer); nothing when standard error was found to be the null device.
void note(const char* text);

} // namespace ParserTrace
