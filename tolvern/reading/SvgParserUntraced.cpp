// The diagram grammar (SvgParser.y) compiled a second time without its trace, for parses that trace
// nothing: the traced parser asks at every step of every token whether to trace.
#define YYDEBUG 0
#define yyparse yyparseUntraced
#include "SvgParser.cpp"
