#include "Console.h"

#include "ParserTrace.h"

#include <iostream>

namespace Console {

namespace {
std::ostream* outStream = &std::cout;
std::ostream* errStream = &std::cerr;
int warnings = 0;
} // namespace

void setStreams(std::ostream* out, std::ostream* err) {
    outStream = out;
    errStream = err;
}

void resetStreams() {
    setStreams(&std::cout, &std::cerr);
}

void say(std::string_view text) {
    // The parser's trace shares standard error; what it buffered comes first.
    ParserTrace::flush();
    *outStream << text << std::flush;
    *errStream << text << std::flush;
}

void sayError(std::string_view text) {
    ParserTrace::flush();
    *errStream << text << std::flush;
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
