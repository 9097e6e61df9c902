#include "ParserTrace.h"

#include "FileProbe.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace ParserTrace {

namespace {

// Writes the number as printf("%d") or printf("%ld") would.
size_t writeNumber(std::FILE* stream, long value) {
    char text[24];
    char* end = text + sizeof text;
    char* p = end;
    // Digits of the magnitude as unsigned, so that the most negative value is written right too.
    unsigned long magnitude =
        value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = '-';
    return fwrite_unlocked(p, 1, static_cast<size_t>(end - p), stream);
}

using StackLine = Trace::StackLine;

// The innermost trace living on this thread; null when none does.
thread_local Trace* current = nullptr;

// The stack bison prints after every step, "Stack now" and " %d" for each state, mostly repeats the
// line before it with a state more or less at its end. The states of the last line are kept with their
// text, so a line costs a comparison per state and one write, however deep the nesting.
void addState(StackLine& line, int state) {
    if (line.given < line.states.size() && line.states[line.given] == state) {
        ++line.given;
        return;
    }
    line.states.resize(line.given);
    line.ends.resize(line.given);
    line.text.resize(line.given == 0 ? 0 : line.ends.back());
    line.text += ' ';
    line.text += std::to_string(state);
    line.states.push_back(state);
    line.ends.push_back(line.text.size());
    ++line.given;
}

// Writes the open line as far as it was given, to its own stream.
void writeStackLine(StackLine& line) {
    size_t length = line.given == 0 ? 0 : line.ends[line.given - 1];
    fwrite_unlocked("Stack now", 1, 9, line.stream);
    fwrite_unlocked(line.text.data(), 1, length, line.stream);
    line.stream = nullptr;
}

// The conversion at p (just after its '%') when it is one written here: 'd', 'l' (for %ld) or 's'; else 0.
char plainConversion(const char* p) {
    if (*p == 'd' || *p == 's')
        return *p;
    if (p[0] == 'l' && p[1] == 'd')
        return 'l';
    return 0;
}

// Whether the format holds no conversion but those written here.
bool plainConversions(const char* format) {
    for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p + 1, '%')) {
        if (!plainConversion(p + 1))
            return false;
        ++p;
    }
    return true;
}

} // namespace

Trace::Trace() : discarded_(FileProbe::isNullDevice(fileno(stderr))), outer_(std::exchange(current, this)) {}

Trace::Trace(ThreadOwn) : discarded_(FileProbe::isNullDevice(fileno(stderr))), standsIn_(true) {}

Trace::~Trace() {
    if (standsIn_)
        return;
    if (stackLine_.stream)
        writeStackLine(stackLine_);
    current = outer_;
}

Trace& currentTrace() {
    if (current)
        return *current;
    thread_local Trace own{Trace::ThreadOwn{}};
    return own;
}

int print(std::FILE* stream, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    StackLine& stackLine = currentTrace().stackLine();
    if (std::strcmp(format, "Stack now") == 0) {
        if (stackLine.stream)
            writeStackLine(stackLine);
        stackLine.stream = stream;
        stackLine.given = 0;
        va_end(arguments);
        return 9;
    }
    if (stackLine.stream) {
        if (stream == stackLine.stream && std::strcmp(format, " %d") == 0) {
            addState(stackLine, va_arg(arguments, int));
            va_end(arguments);
            return 0;
        }
        writeStackLine(stackLine);
    }
    if (!plainConversions(format)) {
        int written = std::vfprintf(stream, format, arguments);
        va_end(arguments);
        return written;
    }
    size_t written = 0;
    const char* text = format;
    for (const char* p = std::strchr(text, '%'); p; p = std::strchr(text, '%')) {
        written += fwrite_unlocked(text, 1, static_cast<size_t>(p - text), stream);
        switch (plainConversion(p + 1)) {
        case 'd':
            written += writeNumber(stream, va_arg(arguments, int));
            text = p + 2;
            break;
        case 'l':
            written += writeNumber(stream, va_arg(arguments, long));
            text = p + 3;
            break;
        default: {
            const char* string = va_arg(arguments, const char*);
            written += fwrite_unlocked(string, 1, std::strlen(string), stream);
            text = p + 2;
            break;
        }
        }
    }
    written += fwrite_unlocked(text, 1, std::strlen(text), stream);
    va_end(arguments);
    return std::ferror(stream) ? -1 : static_cast<int>(written);
}

void note(const char* text) {
    Trace& trace = currentTrace();
    if (trace.discarded())
        return;
    if (trace.stackLine().stream)
        writeStackLine(trace.stackLine());
    std::fputs(text, stderr);
}

} // namespace ParserTrace
