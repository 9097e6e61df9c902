// The parser's trace in bison's own format. Bison writes it through YYFPRINTF, one call per piece, and
// its pieces hold no conversions but %d and %s (" %d" for every state of every printed stack); those are
// written here without going through printf and without taking the stream's lock (the parser runs on one
// thread). Any other format goes to vfprintf. The stream's own buffering applies.
#pragma once

#include <cstdio>

int traceFprintf(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Whether the trace's stream, standard error, is the null device: then nothing need be written at all.
// Asked at the start of every parse; the answer holds for the notes until the next one.
bool traceDiscarded();

// A note of the grammar's actions, written to standard error in order with the trace (through the same
// stream and its buffer); nothing when standard error was found to be the null device.
void traceNote(const char* text);
