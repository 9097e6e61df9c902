#include "Console.h"

#include "FileProbe.h"

#include <iostream>
#include <optional>

namespace Console {

namespace {
std::ostream* outStream = &std::cout;
std::ostream* errStream = &std::cerr;
// Whether each text is flushed at once: only where someone may watch it come, on a terminal. A log file
// gets the texts in large pieces, not in two system calls per diagram file.
std::optional<bool> flushOut;
std::optional<bool> flushErr;
int warnings = 0;

bool watched(const std::ostream* stream) {
    if (stream == &std::cout)
        return FileProbe::isTerminal(1);
    if (stream == &std::cerr)
        return FileProbe::isTerminal(2);
    return true;
}

void put(std::ostream& stream, std::optional<bool>& flush, std::string_view text) {
    stream << text;
    if (!flush)
        flush = watched(&stream);
    if (*flush)
        stream.flush();
}
} // namespace

void setStreams(std::ostream* out, std::ostream* err) {
    outStream = out;
    errStream = err;
    flushOut.reset();
    flushErr.reset();
}

void resetStreams() {
    setStreams(&std::cout, &std::cerr);
}

void say(std::string_view text) {
    put(*outStream, flushOut, text);
    put(*errStream, flushErr, text);
}

void sayError(std::string_view text) {
    put(*errStream, flushErr, text);
}

void warn(std::string_view text) {
    ++warnings;
    say("warning: ");
    say(text);
}

int warningCount() {
    return warnings;
}

void resetWarnings() {
    warnings = 0;
}

} // namespace Console
