// The process's standard streams at the level of their descriptors.
#pragma once

#include <cstdio>
#include <string_view>

namespace StandardStreams {

// Opens the null device on each of the standard descriptors (input, output, error) that the process was
// started without. A descriptor left closed would be given to the next file the program opens, and
// whatever the program writes to its standard error (a parser's trace, messages) would go into that file.
void openMissing();

// Writes `text` to the stream's descriptor without copying it through the stream's buffer: what the
// buffer holds goes first, so the order of all the stream's text is kept. A failed write is given up as
// the stream gives up one of its own: the text is lost and the program goes on.
void writeAround(std::FILE* stream, std::string_view text);

} // namespace StandardStreams
