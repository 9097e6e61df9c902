// The C parser (yyparse): reads the scanner's current input to its end and calls the parse actions
// for every construct it recognises, recovering from syntax errors at statement and declaration
// boundaries.
#pragma once

#include "RWCString.h"

// Path of the source being parsed, as the driver set it; named in syntax-error reports.
extern RWCString currentFileName;

namespace Parser {

enum Result { Accepted = 0, Abandoned = 1, StackExhausted = 2 };

// Parses the scanner's current input. Accepted also after syntax errors the parser recovered from;
// Abandoned when the input ended during error recovery; StackExhausted when nesting was too deep.
Result parse();

// Bison's trace of the parse on standard error; on unless switched off.
void setTrace(bool on);

} // namespace Parser
