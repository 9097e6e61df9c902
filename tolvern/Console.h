// Where the converter's progress words go: standard output and standard error alike, unless a caller (a
// test) points them elsewhere.
#pragma once

#include <ostream>
#include <string_view>

namespace Console {

// Both streams; nothing is owned.
void setStreams(std::ostream* out, std::ostream* err);
void resetStreams();

// Writes the text to both streams.
void say(std::string_view text);
// Writes the text to the error stream only.
void sayError(std::string_view text);
// Writes "warning: " and the text (which ends in a line feed) to both streams and counts it.
void warn(std::string_view text);
int warningCount();
void resetWarnings();

} // namespace Console
