// The parser's trace in bison's own format. Bison writes it through YYFPRINTF, one call per piece, and
// its pieces hold no conversions but %d and %s (" %d" for every state of every printed stack); those are
// written here without going through printf and without taking the stream's lock (the parser runs on one
// thread). Any other format goes to vfprintf. The stream's own buffering applies.
#pragma once

#include <cstdio>

int traceFprintf(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Whether the trace's stream, standard error, is the null device: then nothing need be written at all.
bool traceDiscarded();
