#include "ParserTrace.h"

#include "FileProbe.h"

#include <cstdarg>
#include <cstring>
#include <string>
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

// The stack bison prints after every step, "Stack now" and " %d" for each state, mostly repeats the
// line before it with a state more or less at its end. The states of the last line are kept with their
// text, so a line costs a comparison per state and one write, however deep the nesting.
struct StackLine {
    std::FILE* stream = nullptr; // the stream of the open line, between "Stack now" and its end; not owned
    size_t given = 0;            // states given so far in the open line
    std::vector<int> states;     // the states of the text below
    std::vector<size_t> ends;    // where the text of each state ends
    std::string text;            // " 0 3 17 ..."
};
StackLine stackLine;

void addState(int state) {
    StackLine& line = stackLine;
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
void writeStackLine() {
    StackLine& line = stackLine;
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

int print(std::FILE* stream, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    if (std::strcmp(format, "Stack now") == 0) {
        if (stackLine.stream)
            writeStackLine();
        stackLine.stream = stream;
        stackLine.given = 0;
        va_end(arguments);
        return 9;
    }
    if (stackLine.stream) {
        if (stream == stackLine.stream && std::strcmp(format, " %d") == 0) {
            addState(va_arg(arguments, int));
            va_end(arguments);
            return 0;
        }
        writeStackLine();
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

namespace {
bool notesDiscarded = false;
}

bool discarded() {
    notesDiscarded = FileProbe::isNullDevice(fileno(stderr));
    return notesDiscarded;
}

void note(const char* text) {
    if (notesDiscarded)
        return;
    if (stackLine.stream)
        writeStackLine();
    std::fputs(text, stderr);
}

} // namespace ParserTrace
