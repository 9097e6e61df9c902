// What the generated diagram grammar (SvgParser.y) needs of the rest of the converter, kept out of the
// grammar file so that its rules keep the line numbers its trace prints.
#pragma once

#include "ParserTrace.h"
#include "SvgReader.h"

#include <string_view>

#define YYERROR_IS_DECLARED 1
// The parser's own trace lines, without the cost of printf, gathered by the reader of the parse under way.
#define YYFPRINTF(stream, ...) ParserTrace::print(svgTraceStream ? svgTraceStream : (stream), __VA_ARGS__)
// The skeleton's trace printers take no parser argument, so its switch is read from the parse under way
// on this thread; the skeleton's own definition of the switch becomes a declaration of this function.
#define yydebug (svgParserTraceOn)()
