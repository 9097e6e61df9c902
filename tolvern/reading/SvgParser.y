/* Grammar of the converter's diagram reader, pure: the scanner and the reader are its parameters; its actions
   are recorded in the reader's ParsedDiagram, for the conversion. No tree is built. Glue: SvgGrammar.h. */
%code requires { #include <cstdint>
class SvgReader; typedef void* yyscan_t; }
%{
#include "reading/SvgGrammar.h"
%}

%define api.pure full
%define api.value.type {std::uint64_t}
%param {yyscan_t scanner}
%parse-param {SvgReader& reader}
%define parse.trace
%expect 0

%token NO_TAG TAG_NAME TAG_ATTRIB STRING IGNORE COMMENT
%start xml

%code { int (yylex)(YYSTYPE* value, yyscan_t scanner); using A = ParsedDiagram::Action; static void call(SvgReader& reader, A action, ParsedDiagram::Token first = 0, ParsedDiagram::Token second = 0) { ParsedDiagram& parsed = reader.parsed(); parsed.add(action, parsed.text(first), parsed.text(second)); } }
%%

xml
    : xml elem
    | %empty                                              { $$ = {}; }
    ;

elem
    : single_tag
    | start_tag xml end_tag
    | NO_TAG                                              { call(reader, A::SetElementText, $1); }
    ;

single_tag
    : '<' '?' start_tag_name tag_opt '?' '>'              { call(reader, A::CloseEmptyElement); }
    | '<' start_tag_name tag_opt '/' '>'                  { call(reader, A::CloseEmptyElement); }
    | '<' '!' COMMENT '>'                                 { call(reader, A::HandleComment, $3); }
    ;

start_tag
    : '<' start_tag_name tag_opt '>'                      { if (!reader.enterElement()) YYABORT; call(reader, A::OpenElement, $2); }
    ;

end_tag
    : '<' '/' end_tag_name '>'                            { reader.leaveElement(); call(reader, A::CloseElement, $3); }
    ;

tag_opt
    : tag_opt tag_attrib '=' '"' STRING '"'               { call(reader, A::SetAttribute, $2, $5); }
    | %empty                                              { $$ = {}; }
    ;

start_tag_name
    : TAG_NAME                                            { call(reader, A::StartElement, $1); }
    | IGNORE
    ;

end_tag_name
    : TAG_NAME
    | IGNORE
    ;

tag_attrib
    : TAG_ATTRIB
    | IGNORE
    ;

%%
#if YYDEBUG
// The grammar as the trace names it, read from the parser's tables: the end of input is "$", and the rules
// are numbered in the order they are written, from 1 (bison's tables hold its start rule first).
ParseTrace::Grammar svgTraceGrammar() {
    ParseTrace::Grammar grammar;
    grammar.states = YYNSTATES;
    grammar.tokenNames.emplace_back("$");
    for (int code = 1; code <= YYMAXUTOK; ++code)
        grammar.tokenNames.emplace_back(yysymbol_name(YYTRANSLATE(code)));
    for (int rule = 1; rule <= YYNRULES; ++rule)
        grammar.rules.push_back(
            {rule - 1, yyrline[rule], yyr2[rule], yysymbol_name(static_cast<yysymbol_kind_t>(yyr1[rule]))});
    grammar.errorName = yysymbol_name(YYSYMBOL_YYerror);
    return grammar;
}
#endif
