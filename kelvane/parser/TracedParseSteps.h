// The parser's trace steps, included inside the parse (its initial action), after bison's own definitions,
// so that the steps written from there on are these:
// - a reduction the trace knows it writes alone: bison's walk of the rule's symbols only names them;
// - the parse reads its own switch, the grammar state's, with no call;
// - its walks of the stack write nothing: the trace keeps the stack line itself;
// - a symbol's report goes to the trace by its title, with no name looked up.
// Nothing here names a line: the rules' lines, which the trace writes, stay where they are.

#undef YY_REDUCE_PRINT
#define YY_REDUCE_PRINT(Rule)                                                                      \
    do {                                                                                           \
        if (yydebug && !activeTrace->reducedKnown((Rule) - 1))                                     \
            yy_reduce_print(yyssp, yyvsp, (Rule), scanner, state);                                 \
    } while (0)

#undef yydebug
#define yydebug (state.tracing)

#undef YY_STACK_PRINT
#define YY_STACK_PRINT(Bottom, Top) ((void) yy_stack_print)

#undef YY_SYMBOL_PRINT
#define YY_SYMBOL_PRINT(Title, Kind, Value, Location)                                              \
    do {                                                                                           \
        if (yydebug)                                                                               \
            ParseTrace::symbolReport<Title>(*activeTrace, (Kind) == YYSYMBOL_YYerror);             \
    } while (0)
