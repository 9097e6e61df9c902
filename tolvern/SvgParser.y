/* Grammar of the converter's diagram reader. Its actions fill the records of the group being read
   (TagRecords.h); no document tree is built. */
%code requires { class Conversion; }
%{
#include "ParserTrace.h"
#include "SvgReader.h"
#include "TagRecords.h"
#define YYERROR_IS_DECLARED 1
#define YYFPRINTF ParserTrace::print // the parser's own trace lines, without the cost of printf
static std::string_view text(int value) { return tokenText(value); }
%}

%define api.value.type {int}
%parse-param {Conversion& model}
%define parse.trace
%expect 0

%token NO_TAG TAG_NAME TAG_ATTRIB STRING IGNORE COMMENT
%start xml
%%

xml
    : xml elem
    | %empty                                              { $$ = 0; }
    ;

elem
    : single_tag
    | start_tag xml end_tag
    | NO_TAG                                              { setElementText(model, text($1)); }
    ;

single_tag
    : '<' '?' start_tag_name tag_opt '?' '>'              { closeEmptyElement(model); }
    | '<' start_tag_name tag_opt '/' '>'                  { closeEmptyElement(model); }
    | '<' '!' COMMENT '>'                                 { handleComment(model, text($3)); }
    ;

start_tag
    : '<' start_tag_name tag_opt '>'                      { if (!enterElement()) YYABORT; openElement(model, text($2)); }
    ;

end_tag
    : '<' '/' end_tag_name '>'                            { leaveElement(); closeElement(model, text($3)); }
    ;

tag_opt
    : tag_opt tag_attrib '=' '"' STRING '"'               { setAttribute(model, text($2), text($5)); }
    | %empty                                              { $$ = 0; }
    ;

start_tag_name
    : TAG_NAME                                            { startElement(model, text($1)); }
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
