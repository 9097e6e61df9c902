#include "parser/ParserTrace.h"

#include "FileProbe.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Writes the number as printf("%d") would.
size_t writeNumber(std::FILE* stream, int value) {
    char text[16];
    char* end = text + sizeof text;
    char* p = end;
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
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
    bool open = false;        // between "Stack now" and the line's end
    size_t given = 0;         // states given so far in the open line
    std::vector<int> states;  // the states of the text below
    std::vector<size_t> ends; // where the text of each state ends
    std::string text;         // " 0 3 17 ..."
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

// Writes the open line as far as it was given.
size_t writeStackLine(std::FILE* stream) {
    StackLine& line = stackLine;
    line.open = false;
    size_t length = line.given == 0 ? 0 : line.ends[line.given - 1];
    return fwrite_unlocked("Stack now", 1, 9, stream) + fwrite_unlocked(line.text.data(), 1, length, stream);
}

// Whether the format holds no conversion but %d and %s, the only ones bison's trace uses.
bool plainConversions(const char* format) {
    for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p + 2, '%'))
        if (p[1] != 'd' && p[1] != 's')
            return false;
    return true;
}

} // namespace

int traceFprintf(std::FILE* stream, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    if (std::strcmp(format, "Stack now") == 0) {
        if (stackLine.open)
            writeStackLine(stream);
        stackLine.open = true;
        stackLine.given = 0;
        va_end(arguments);
        return 9;
    }
    if (stackLine.open) {
        if (std::strcmp(format, " %d") == 0) {
            addState(va_arg(arguments, int));
            va_end(arguments);
            return 0;
        }
        writeStackLine(stream);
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
        if (p[1] == 'd') {
            written += writeNumber(stream, va_arg(arguments, int));
        } else {
            const char* string = va_arg(arguments, const char*);
            written += fwrite_unlocked(string, 1, std::strlen(string), stream);
        }
        text = p + 2;
    }
    written += fwrite_unlocked(text, 1, std::strlen(text), stream);
    va_end(arguments);
    return std::ferror(stream) ? -1 : static_cast<int>(written);
}

namespace {
bool discarded = false;
}

bool traceDiscarded() {
    discarded = FileProbe::isNullDevice(fileno(stderr));
    return discarded;
}

void traceNote(const char* text) {
    if (!discarded)
        std::fputs(text, stderr);
}
