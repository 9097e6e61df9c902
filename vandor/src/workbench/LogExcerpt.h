// The lines of a program's log that a failure message shows, so that the user reads why a step failed
// without an editor: the first lines (a compiler names the first error first), a note when there are
// more, and a note when the log is empty or missing.
#pragma once

#include <string>
#include <string_view>

std::string logExcerpt(const std::string& logPath, size_t maxLines = 20);

// The last lines instead, for a program that says what it does file by file and why it stopped last.
std::string logTail(const std::string& logPath, size_t maxLines = 20);

// The excerpt of a log's text, the part `logPath` keeps of it (named in the notes).
std::string textExcerpt(std::string_view text, const std::string& logPath, size_t maxLines, bool fromEnd = false);
