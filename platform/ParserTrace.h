// The trace of a bison parser in bison's own format. Bison writes it through YYFPRINTF, one call per piece,
// and its pieces hold few conversions (%d, %ld, %s); those are formatted here without the printf machinery
// and written through the stream's own buffer without taking its lock (a parser runs on one thread), so a
// trace of hundreds of megabytes costs little. Any other conversion goes to vfprintf, so the text is always
// what fprintf would write. Both parsers use it: #define YYFPRINTF ParserTrace::print.
#pragma once

#include <cstdio>

namespace ParserTrace {

// The parser's printf-like trace output. A stack line ("Stack now" and " %d" per state) is written whole
// when the next piece comes; everything else at once, in order.
int print(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Whether the trace's stream, standard error, is the null device: then nothing need be written at all.
// Asked at the start of every parse; the answer holds for the notes until the next one.
bool discarded();

// A note of the grammar's actions, written to standard error in order with the trace (through the same
// stream and its buffer); nothing when standard error was found to be the null device.
void note(const char* text);

} // namespace ParserTrace
