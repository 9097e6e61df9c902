// What the generated diagram grammar (SvgParser.y) needs of the rest of the converter, kept out of the
// grammar file so that its rules keep the line numbers its trace prints.
#pragma once

#include "ParseTrace.h"
#include "reading/SvgReader.h"

#include <string_view>

#define YYERROR_IS_DECLARED 1

// The diagram grammar compiled without its trace (SvgParserUntraced.cpp) includes this too, with YYDEBUG 0.
#if !defined YYDEBUG || YYDEBUG
// Bison's trace, piece by piece, goes to the trace of the parse under way on this thread, which writes it
// in the converter's own format.
#define YYFPRINTF(stream, format, ...) ParseTrace::piece<format>(*svgActiveTrace __VA_OPT__(, ) __VA_ARGS__)
// The skeleton's trace switch, read before every step of the trace; its own definition of the switch
// becomes a declaration of this function.
#define yydebug (svgParserTraceOn)()
inline int svgParserTraceOn() {
    return svgActiveTrace ? svgActiveTrace->nextStepWanted() : 0;
}
// The trace names each token by the code the scanner gave it.
inline int svgTokenRead(int code) {
    if (svgActiveTrace)
        svgActiveTrace->tokenRead(code);
    return code;
}
#define yylex(value, scanner) svgTokenRead((yylex)(value, scanner))
#endif
