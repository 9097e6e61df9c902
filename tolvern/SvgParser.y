/* Grammar of the converter's diagram reader, pure: the scanner, the reader and the conversion its actions
   fill (TagRecords.h) are its parameters. No document tree is built. The glue is in SvgGrammar.h. */
%code requires { class Conversion; class SvgReader; typedef void* yyscan_t; }
%{
#include "SvgGrammar.h"
%}

%define api.pure full
%define api.value.type {int}
%param {yyscan_t scanner}
%parse-param {SvgReader& reader} {Conversion& model}
%define parse.trace
%expect 0

%token NO_TAG TAG_NAME TAG_ATTRIB STRING IGNORE COMMENT
%start xml

%code { int yylex(YYSTYPE* value, yyscan_t scanner); }
%code { static std::string_view text(const SvgReader& reader, int value) { return reader.tokenText(value); } }
%%

xml
    : xml elem
    | %empty                                              { $$ = 0; }
    ;

elem
    : single_tag
    | start_tag xml end_tag
    | NO_TAG                                              { setElementText(model, text(reader, $1)); }
    ;

single_tag
    : '<' '?' start_tag_name tag_opt '?' '>'              { closeEmptyElement(model); }
    | '<' start_tag_name tag_opt '/' '>'                  { closeEmptyElement(model); }
    | '<' '!' COMMENT '>'                                 { handleComment(model, text(reader, $3)); }
    ;

start_tag
    : '<' start_tag_name tag_opt '>'                      { if (!reader.enterElement()) YYABORT; openElement(model, text(reader, $2)); }
    ;

end_tag
    : '<' '/' end_tag_name '>'                            { reader.leaveElement(); closeElement(model, text(reader, $3)); }
    ;

tag_opt
    : tag_opt tag_attrib '=' '"' STRING '"'               { setAttribute(model, text(reader, $2), text(reader, $5)); }
    | %empty                                              { $$ = 0; }
    ;

start_tag_name
    : TAG_NAME                                            { startElement(model, text(reader, $1)); }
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
