// The diagram parser's trace: the parser's own lines, formatted here without the printf machinery and
// handed to their stream in large pieces, so that a trace of hundreds of megabytes costs little time.
#pragma once

#include <cstdio>

namespace ParserTrace {

// The parser's printf-like trace output. Knows the conversions the parser uses (%d, %ld, %s, %%); any
// other conversion goes through the C library, so the text is always what fprintf would write.
int print(std::FILE* stream, const char* format, ...);

// Hands what is buffered to its stream. Called before anything else writes to that stream.
void flush();

} // namespace ParserTrace
