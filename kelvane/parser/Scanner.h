// The C scanner: turns the bytes of one source file at a time into the grammar's tokens (yylex). Each
// new input starts at line count 0 in normal C text with no comment or assembler section open.
#pragma once

#include <optional>
#include <string>

namespace Scanner {

// Makes the scanner read the file from its start; false, with an empty input, when it cannot be read or
// is refused (not a regular file, or larger than a source can be).
bool openFile(const std::string& path);
// Makes the scanner read these bytes from their start.
void openText(std::string text);

// Newlines read so far in the current input: the 0-based line of the token just scanned.
int lineCount();

// Whether string literals follow the Shift-JIS lead-byte rules (a trail byte 0x5C is no escape). By
// default this follows the locale's code page; tests may fix it. Takes effect with the next input.
void setShiftJis(std::optional<bool> shiftJis);

} // namespace Scanner
