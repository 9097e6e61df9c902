/* The C grammar of the analyser: the C that the prepared sources hold after preprocessing. Each rule's
   action calls the parse actions, which build the program model; the grammar itself keeps only the
   declaration being read and the lists under construction. */

%code requires {
#include "parser/ParseActions.h"
#include "RWCString.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// Qualifiers and storage class written before a type, in any order.
struct SpecifierPrefix { int qualifiers; int storageClass; };

// An expression and its nesting depth on the value stack (no table of depths); a handle makes a leaf.
struct NestedExpr {
    NestedExpr() = default;
    NestedExpr(ParseExpr* made, int depth = 1) : expression(made), depth(depth), promoted(false) {}
    operator ParseExpr*() const { return expression; }
    ParseExpr* expression;
    int depth;
    bool promoted; // written after a unary plus, parentheses aside, which sizeof must keep
};

class Scanner;
class SyntaxErrors;

// What the grammar keeps while it reads one input, besides its own stacks: the actions it calls, the path
// its error reports name, where it reports them, and the declaration being read.
class GrammarState {
public:
    GrammarState(ParseActions& actions, SyntaxErrors& errors, RWCString sourcePath, bool tracing)
        : tracing(tracing), actions_(actions), syntaxErrors_(errors), sourcePath_(std::move(sourcePath)) {}

    ParseActions& actions() const { return actions_; }
    SyntaxErrors& syntaxErrors() const { return syntaxErrors_; }
    const RWCString& sourcePath() const { return sourcePath_; }

    // A declaration with this base type and storage class starts. Nested declarations (members of a
    // structure body, parameters inside a declarator, casts inside an initializer) stack on top of the one
    // they interrupt, so the base type and storage class hold for every declarator of a declaration.
    void beginDeclaration(ParseType* baseType, int storageClass);
    void endDeclaration();
    // After a syntax error the broken declarations are abandoned as a whole, parameters of a broken
    // function header included, so that no later block takes them over.
    void abandonDeclarations();
    // Of the declaration being read; null and None outside any.
    ParseType* baseType() const;
    int storageClass() const;

    // Type built so far for the declarator being read: the pointer part once it is complete, null between
    // declarators. An array part starts from it, or from the base type when there is no pointer part.
    ParseType* currentDeclaratorType = nullptr;
    const bool tracing; // whether the parser traces its steps

private:
    struct Declaration { ParseType* baseType; int storageClass; };

    ParseActions& actions_;
    SyntaxErrors& syntaxErrors_;
    RWCString sourcePath_;
    std::vector<Declaration> declarations_;
};

// The arguments of a call being read (owned) and the depth of the deepest of them.
struct ArgumentList {
    ParseExprList* expressions;
    int depth;
    void add(NestedExpr argument) { expressions->push_back(argument); depth = std::max(depth, argument.depth); }
};
}

%code {
#include "CodePage.h"
#include "ParseTrace.h"
#include "parser/Parser.h"
#include "parser/Scanner.h"
#include "parser/SyntaxErrors.h"

using state = GrammarState&; // see traceOn
#define yydebug (traceOn)(state)

#include <iostream>

namespace {

// The trace of the parse under way on this thread; set whenever the parse traces. Bison prints some
// pieces where only the stacks are at hand, so the trace is found here rather than in the grammar state.
thread_local ParseTrace::Trace* activeTrace = nullptr;

int yylex(YYSTYPE* value, Scanner& scanner)
{
    int code = scanner.nextToken(*value);
    if (activeTrace)
        activeTrace->tokenRead(code);
    return code;
}

// A line of an action on the trace.
void traceNote(const char* text)
{
    if (activeTrace)
        activeTrace->note(text);
}

// A syntax error found by the parser itself (its yyerror): reported, and the token it was found on dropped.
void reportSyntaxError(Scanner& scanner, GrammarState& state, int& lookahead, YYSTYPE& value);

// A repeated qualifier keeps only itself: "const volatile const" is const.
int addQualifier(int qualifiers, int added)
{
    int other = added == QualifierCode::Const ? QualifierCode::Volatile : QualifierCode::Const;
    return qualifiers == other ? (QualifierCode::Const | QualifierCode::Volatile) : added;
}

// A construct the grammar accepts but the model cannot hold (an assignment to a non-reference ...) is
// reported like any syntax error; the lookahead, which is sound, stays.
void rejectConstruct(Scanner& scanner, GrammarState& state);

// Every later stage walks an expression by recursion, and the diagram of an expression grows with the square
// of its depth, so an expression nested deeper than this is refused like a construct the model cannot hold.
constexpr int maxExpressionDepth = 1000;

// The expression made from parts whose deepest is `deepest` levels deep, one level deeper than that; a null
// expression, after saying why, when that is deeper than allowed.
NestedExpr oneDeeper(ParseExpr* made, int deepest, Scanner& scanner, GrammarState& state)
{
    if (made && deepest + 1 > maxExpressionDepth) {
        std::cerr << "kelvane: " << state.sourcePath().str() << "(" << scanner.lineCount() + 1
                  << "): expression nested deeper than " << maxExpressionDepth << " levels\n";
        made = nullptr;
    }
    return {made, deepest + 1};
}

NestedExpr nest(ParseExpr* made, std::initializer_list<NestedExpr> parts, Scanner& scanner,
                GrammarState& state)
{
    int deepest = 0;
    for (const NestedExpr& part : parts)
        deepest = std::max(deepest, part.depth);
    return oneDeeper(made, deepest, scanner, state);
}

} // namespace

// Bison's trace, piece by piece, goes to the trace, which writes it in the front end's own format.
#define YYFPRINTF(stream, format, ...) ParseTrace::piece<format>(*activeTrace __VA_OPT__(,) __VA_ARGS__)

// Called by the parser with its parameters; the lookahead it drops is the parser's own.
#define yyerror(scanner, state, message) reportSyntaxError((scanner), (state), yychar, yylval)

// An action whose construct the model cannot hold reports it and recovers as from a syntax error; the
// rule's own symbols are not freed then, so an action frees what it owns before this.
#define REQUIRE(value)                         \
    do {                                       \
        if (!(value)) {                        \
            rejectConstruct(scanner, state);   \
            YYERROR;                           \
        }                                      \
    } while (0)

// The expression just made in result gets its depth from the parts listed after it; a syntax error when
// it is null or too deep.
#define NEST(result, ...)                                                     \
    do {                                                                      \
        (result) = nest((result).expression, {__VA_ARGS__}, scanner, state);  \
        REQUIRE((result).expression);                                         \
    } while (0)
}

/* A pure parser: what one parse keeps is in its own frame, its scanner and its grammar state, so that
   parsers do not share anything. */
%define api.pure full
%lex-param {Scanner& scanner}
%parse-param {Scanner& scanner} {GrammarState& state}
%define parse.trace
%initial-action { /* The parse's steps as the trace writes them, in place of bison's own (the rules' lines
   stay where the trace names them: this action keeps its four lines). */
#include "parser/TracedParseSteps.h"
}

%union {
    int line;                   /* scanner's line count of a statement keyword or ';' */
    int code;                   /* storage class or qualifier */
    SpecifierPrefix prefix;
    RWCString* text;            /* owned */
    ParseExpr* expr;            /* an expression outside expressions: no depth kept */
    NestedExpr nested;          /* an expression and its depth */
    ArgumentList arguments;
    ParseStmt* stmt;
    ParseType* type;
    ParseDef* def;
    ParseParam* param;
    ParseMember* member;
    ParseEnumerator* enumerator;
    ParseLabel* label;
    ParseCase* caseGroup;
    ParseExprList* exprs;       /* owned */
    ParseParamList* params;     /* owned */
    ParseMemberList* members;   /* owned */
    ParseEnumeratorList* enumerators; /* owned */
    ParseLabelList* labels;     /* owned */
    ParseCaseList* cases;       /* owned */
}

/* Token codes 258 to 333 in this order. */
%token AUTO DOUBLE INT STRUCT BREAK ELSE LONG SWITCH CASE ENUM REGISTER TYPEDEF CHAR EXTERN RETURN UNION
%token CONST FLOAT SHORT UNSIGNED CONTINUE FOR SIGNED VOID DEFAULT GOTO SIZEOF VOLATILE DO IF STATIC WHILE
%token UNKOWN_INSTRUCTION FAR NEAR IDENTIFIER STRINGliteral FLOATINGconstant INTEGERconstant
%token CHARACTERconstant OCTALconstant HEXconstant TYPEDEFname ENUMVALUE ARROW ICR DECR LS RS LE GE EQ NE
%token ANDAND OROR ELLIPSIS MULTassign DIVassign MODassign PLUSassign MINUSassign LSassign RSassign
%token ANDassign ERassign ORassign SEMICOLON PCAST PPLUS PMINUS PAST PAND PCALL GERROR1 GERROR2 NERROR

%type <line> CASE DEFAULT DO ELSE FOR IF WHILE SEMICOLON
%type <text> IDENTIFIER STRINGliteral FLOATINGconstant INTEGERconstant CHARACTERconstant OCTALconstant
%type <text> HEXconstant TYPEDEFname ENUMVALUE UNKOWN_INSTRUCTION

%type <nested> call.expression expression constant string.literal.list assignment enumerator.value
%type <expr> expression.opt label initializer array_dimension
%type <arguments> argument.expression.list argument.expression.list.full
%type <exprs> expression.list initializer.list
%type <text> identifier.or.typedef.name identifier type_element type_elements
%type <stmt> statement compound.statement bra expression.statement.opt expression.statement
%type <stmt> selection.statement switch_statement iteration.statement jump.statement
%type <cases> cases_statements case_statement_groups
%type <caseGroup> case_statement_group
%type <labels> switch_labels
%type <label> switch_label
%type <def> proc_declaration_header proc_declaration2 var_declarator cb_var_declarator cb_var_declarator2
%type <def> init_var_declarator
%type <params> notvoid_values
%type <param> notvoid_value
%type <code> storage_class qualifier.opt.element
%type <prefix> qualifier.opt
%type <type> array_specif p_specif p_specif2 type_post_specif type_specifier unqualified_type
%type <type> type_specifier_aux unqualified_type_aux struct_specifier union_specifier enum.specifier
%type <members> struct_declaration_list struct_declaration struct_declarators
%type <member> struct_declarator cb_field_declarator cb_field_declarator2
%type <enumerators> enumeration.list
%type <enumerator> enumerator

%destructor { delete $$; } <text> <exprs> <params> <members> <enumerators> <labels> <cases>
%destructor { delete $$.expressions; } <arguments>

%right '=' PLUSassign MINUSassign MULTassign DIVassign MODassign LSassign RSassign ANDassign ERassign ORassign
%right '?' ':'
%left OROR
%left ANDAND
%left '|'
%left '^'
%left '&'
%left EQ NE
%left '<' '>' LE GE
%left LS RS
%left '+' '-'
%left '*' '/' '%'
/* The two tightest levels only ever decide between an operator and a unary or postfix form, never
   between two operators of one level, so they need no associativity. */
%precedence PCAST PPLUS PMINUS PAST PAND SIZEOF '~' '!'
%precedence ICR DECR '[' '.' ARROW

/* Resolved by shifting: the dangling else; '(' after a reference (a call); ')' after '(' reference (a
   parenthesised reference stays callable); a type keyword after "sizeof (" (size of a type); a name at
   the start of a structure member (no empty pointer part); error in the start state; ';' after error at
   the start of a block body. */
%expect 22

%start prog.start

%%

call.expression
    : identifier                        { $$ = state.actions().variable(*$1); delete $1; NEST($$); }
    | expression '[' expression ']'     { $$ = state.actions().elementAccess($1, $3); NEST($$, $1, $3); }
    | '*' expression %prec PAST         { $$ = state.actions().dereference($2); NEST($$, $2); }
    | call.expression '(' argument.expression.list ')'
                                        { $$ = state.actions().call($1, *$3.expressions); delete $3.expressions;
                                          NEST($$, $1, NestedExpr(nullptr, $3.depth)); }
    | expression '.' identifier.or.typedef.name
                                        { $$ = state.actions().member($1, *$3, false); delete $3; NEST($$, $1); }
    | expression ARROW identifier.or.typedef.name
                                        { $$ = state.actions().member($1, *$3, true); delete $3; NEST($$, $1); }
    | '(' call.expression ')'           { $$ = $2; }
    ;

expression
    : '(' expression ')'                { $$ = $2; }
    | assignment
    | constant
    | string.literal.list
    | call.expression
    | '&' expression %prec PAND         { $$ = state.actions().unary(UnaryOp::AddressOf, $2); NEST($$, $2); }
    | '-' expression %prec PMINUS       { $$ = state.actions().unary(UnaryOp::Minus, $2); NEST($$, $2); }
    | '~' expression                    { $$ = state.actions().unary(UnaryOp::Complement, $2); NEST($$, $2); }
    | '!' expression                    { $$ = state.actions().unary(UnaryOp::Not, $2); NEST($$, $2); }
    | '+' expression %prec PPLUS        { $$ = $2; $$.promoted = true; }
    | SIZEOF expression                 { $$ = state.actions().sizeOfExpression($2, $2.promoted); NEST($$, $2); }
    | SIZEOF '(' unqualified_type ')'   { $$ = state.actions().sizeOfType($3); NEST($$); }
    | '(' type_specifier_aux p_specif type_post_specif ')' expression %prec PCAST
                                        { $$ = state.actions().cast($4, $6); state.endDeclaration(); NEST($$, $6); }
    | expression '*' expression         { $$ = state.actions().binary(BinaryOp::Mult, $1, $3); NEST($$, $1, $3); }
    | expression '/' expression         { $$ = state.actions().binary(BinaryOp::Div, $1, $3); NEST($$, $1, $3); }
    | expression '%' expression         { $$ = state.actions().binary(BinaryOp::Modulo, $1, $3); NEST($$, $1, $3); }
    | expression '+' expression         { $$ = state.actions().binary(BinaryOp::Add, $1, $3); NEST($$, $1, $3); }
    | expression '-' expression         { $$ = state.actions().binary(BinaryOp::Minus, $1, $3); NEST($$, $1, $3); }
    | expression LS expression          { $$ = state.actions().binary(BinaryOp::LShift, $1, $3); NEST($$, $1, $3); }
    | expression RS expression          { $$ = state.actions().binary(BinaryOp::RShift, $1, $3); NEST($$, $1, $3); }
    | expression '<' expression         { $$ = state.actions().binary(BinaryOp::Lower, $1, $3); NEST($$, $1, $3); }
    | expression '>' expression
                                        { $$ = state.actions().binary(BinaryOp::Greater, $1, $3);
                                          NEST($$, $1, $3); }
    | expression LE expression
                                        { $$ = state.actions().binary(BinaryOp::LowerEq, $1, $3);
                                          NEST($$, $1, $3); }
    | expression GE expression
                                        { $$ = state.actions().binary(BinaryOp::GreaterEq, $1, $3);
                                          NEST($$, $1, $3); }
    | expression EQ expression          { $$ = state.actions().binary(BinaryOp::Equal, $1, $3); NEST($$, $1, $3); }
    | expression NE expression
                                        { $$ = state.actions().binary(BinaryOp::NotEqual, $1, $3);
                                          NEST($$, $1, $3); }
    | expression '&' expression         { $$ = state.actions().binary(BinaryOp::And, $1, $3); NEST($$, $1, $3); }
    | expression '^' expression         { $$ = state.actions().binary(BinaryOp::Xor, $1, $3); NEST($$, $1, $3); }
    | expression '|' expression         { $$ = state.actions().binary(BinaryOp::Or, $1, $3); NEST($$, $1, $3); }
    | expression ANDAND expression      { $$ = state.actions().binary(BinaryOp::AndAnd, $1, $3); NEST($$, $1, $3); }
    | expression OROR expression        { $$ = state.actions().binary(BinaryOp::OrOr, $1, $3); NEST($$, $1, $3); }
    | expression '?' expression ':' expression
                                        { $$ = state.actions().conditional($1, $3, $5); NEST($$, $1, $3, $5); }
    | ICR expression %prec PPLUS        { $$ = state.actions().step(StepOp::PreIncrement, $2); NEST($$, $2); }
    | DECR expression %prec PPLUS       { $$ = state.actions().step(StepOp::PreDecrement, $2); NEST($$, $2); }
    | expression ICR                    { $$ = state.actions().step(StepOp::PostIncrement, $1); NEST($$, $1); }
    | expression DECR                   { $$ = state.actions().step(StepOp::PostDecrement, $1); NEST($$, $1); }
    ;

prog.start
    : in_file_declaration_list
        {
            std::cout << "end compiling..." << std::endl;
            std::cout << CodePage::utf8ToAnsi("構文終了？").value_or("構文終了？") << std::endl;
        }
    | error                             { state.abandonDeclarations(); }
    ;

constant
    : FLOATINGconstant
                                        { $$ = state.actions().constant(ConstantKind::Floating, *$1); delete $1;
                                          NEST($$); }
    | INTEGERconstant
                                        { $$ = state.actions().constant(ConstantKind::Decimal, *$1); delete $1;
                                          NEST($$); }
    | OCTALconstant
                                        { $$ = state.actions().constant(ConstantKind::Octal, *$1); delete $1;
                                          NEST($$); }
    | HEXconstant
                                        { $$ = state.actions().constant(ConstantKind::Hex, *$1); delete $1;
                                          NEST($$); }
    | CHARACTERconstant
                                        { $$ = state.actions().constant(ConstantKind::Character, *$1); delete $1;
                                          NEST($$); }
    | ENUMVALUE                         { $$ = state.actions().enumConstant(*$1); delete $1; NEST($$); }
    ;

string.literal.list
    : STRINGliteral                     { $$ = state.actions().stringLiteral(*$1); delete $1; NEST($$); }
    | string.literal.list STRINGliteral { state.actions().appendStringLiteral($1, *$2); delete $2; $$ = $1; }
    ;

argument.expression.list
    : %empty                            { $$ = {new ParseExprList, 0}; }
    | argument.expression.list.full
    ;

argument.expression.list.full
    : expression                        { $$ = {new ParseExprList{$1.expression}, $1.depth}; }
    | argument.expression.list ',' expression
                                        { $1.add($3); $$ = $1; }
    ;

expression.opt
    : %empty                            { $$ = nullptr; }
    | expression                        { $$ = $1.expression; }
    ;

identifier.or.typedef.name
    : identifier
    | TYPEDEFname
    ;

identifier
    : IDENTIFIER
    ;

statement
    : compound.statement
    | expression.statement
    | selection.statement
    | switch_statement
    | iteration.statement
    | jump.statement
    | UNKOWN_INSTRUCTION                { $$ = state.actions().unknownStatement(*$1, std::nullopt); delete $1; }
    | SEMICOLON                         { $$ = nullptr; }
    /* A label and a goto are kept as the text they print, so the optimised source jumps as the source
       did; statements around them are not moved across them. The label stays with its statement, which
       may be the body of an if, an else or a loop. */
    | identifier ':' <line>{ $$ = scanner.lineCount(); } statement
                                        { RWCString text($1->str() + ":");
                                          delete $1;
                                          $$ = state.actions().labelledStatement(text, $3, $4); }
    | error SEMICOLON                   { state.abandonDeclarations(); $$ = state.actions().unknownStatement("", $2); }
    ;

compound.statement
    : bra body cket                     { $$ = $1; }
    ;

bra
    : '{'                               { $$ = state.actions().openBlock(); traceNote("at bra\n"); }
    ;

cket
    : '}'                               { state.actions().closeBlock(); traceNote("at cket\n"); }
    ;

body
    : %empty
    | declaration.list
    | statement.list
    | declaration.list statement.list
    ;

declaration.list
    : in_block_declaration
    | declaration.list in_block_declaration
    ;

statement.list
    : statement                         { if ($1) state.actions().addStatement($1); }
    | statement.list statement          { if ($2) state.actions().addStatement($2); }
    ;

assignment
    : expression '=' expression         { $$ = state.actions().assignment(std::nullopt, $1, $3); NEST($$, $1, $3); }
    | expression PLUSassign expression
                                        { $$ = state.actions().assignment(BinaryOp::Add, $1, $3);
                                          NEST($$, $1, $3); }
    | expression MINUSassign expression
                                        { $$ = state.actions().assignment(BinaryOp::Minus, $1, $3);
                                          NEST($$, $1, $3); }
    | expression MULTassign expression
                                        { $$ = state.actions().assignment(BinaryOp::Mult, $1, $3);
                                          NEST($$, $1, $3); }
    | expression DIVassign expression
                                        { $$ = state.actions().assignment(BinaryOp::Div, $1, $3);
                                          NEST($$, $1, $3); }
    | expression MODassign expression
                                        { $$ = state.actions().assignment(BinaryOp::Modulo, $1, $3);
                                          NEST($$, $1, $3); }
    | expression LSassign expression
                                        { $$ = state.actions().assignment(BinaryOp::LShift, $1, $3);
                                          NEST($$, $1, $3); }
    | expression RSassign expression
                                        { $$ = state.actions().assignment(BinaryOp::RShift, $1, $3);
                                          NEST($$, $1, $3); }
    | expression ANDassign expression
                                        { $$ = state.actions().assignment(BinaryOp::And, $1, $3);
                                          NEST($$, $1, $3); }
    | expression ERassign expression
                                        { $$ = state.actions().assignment(BinaryOp::Xor, $1, $3);
                                          NEST($$, $1, $3); }
    | expression ORassign expression    { $$ = state.actions().assignment(BinaryOp::Or, $1, $3); NEST($$, $1, $3); }
    ;

expression.statement.opt
    : %empty                            { $$ = nullptr; }
    | expression.list                   { $$ = state.actions().expressionStatement(*$1, std::nullopt); delete $1; }
    ;

expression.statement
    : expression.list SEMICOLON         { $$ = state.actions().expressionStatement(*$1, $2); delete $1; }
    ;

expression.list
    : expression                        { $$ = new ParseExprList{$1.expression}; }
    | expression.list ',' expression    { $1->push_back($3.expression); $$ = $1; }
    ;

selection.statement
    : IF '(' expression ')' statement   { $$ = state.actions().ifStatement($1, $3, $5); }
    | IF '(' expression ')' statement ELSE statement
                                        { $$ = state.actions().ifElseStatement($1, $6, $3, $5, $7); }
    ;

switch_statement
    : SWITCH '(' expression ')' cases_statements
                                        { $$ = state.actions().switchStatement($3, *$5); delete $5; }
    ;

cases_statements
    : '{' case_statement_groups switch_labels '}'
                                        { $2->push_back(state.actions().closeCaseBlock(*$3)); delete $3; $$ = $2; }
    | '{' case_statement_groups '}'     { $$ = $2; }
    | '{' switch_labels '}'             { $$ = new ParseCaseList{state.actions().closeCaseBlock(*$2)}; delete $2; }
    | '{' '}'                           { $$ = new ParseCaseList; }
    ;

case_statement_groups
    : case_statement_group              { $$ = new ParseCaseList{$1}; }
    | case_statement_groups case_statement_group
                                        { $1->push_back($2); $$ = $1; }
    ;

case_statement_group
    : switch_labels statement.list      { $$ = state.actions().closeCaseBlock(*$1); delete $1; }
    ;

switch_labels
    : switch_label                      { $$ = new ParseLabelList{$1}; state.actions().openCaseBlock(); }
    | switch_labels switch_label        { $1->push_back($2); $$ = $1; }
    ;

switch_label
    : CASE label                        { $$ = state.actions().switchLabel($1, $2); }
    | DEFAULT ':'                       { $$ = state.actions().switchLabel($1, nullptr); }
    ;

iteration.statement
    : WHILE '(' expression ')' statement
                                        { $$ = state.actions().whileStatement($1, $3, $5); }
    | DO statement WHILE '(' expression ')' SEMICOLON
                                        { $$ = state.actions().doWhileStatement($1, $5, $2); }
    | FOR '(' expression.statement.opt SEMICOLON expression.opt SEMICOLON expression.statement.opt ')'
      statement
                                        { $$ = state.actions().forStatement($1, $3, $5, $7, $9); }
    ;

label
    : expression ':'                    { $$ = $1.expression; }
    ;

jump.statement
    : GOTO identifier.or.typedef.name SEMICOLON
                                        { $$ = state.actions().unknownStatement(RWCString("goto " + $2->str()), $3);
                                          delete $2; }
    | CONTINUE SEMICOLON                { $$ = state.actions().continueStatement($2); }
    | BREAK SEMICOLON                   { $$ = state.actions().breakStatement($2); }
    | RETURN expression.opt SEMICOLON   { $$ = state.actions().returnStatement($3, $2); }
    ;

in_file_declaration_list
    : %empty
    | in_file_declaration_list in_file_declaration
    ;

in_file_declaration
    : var_declaration
    | type_declaration
    | proc_declaration
    | SEMICOLON
    | error                             { state.abandonDeclarations(); }
    ;

in_block_declaration
    : var_declaration
    | type_declaration
    | error                             { state.abandonDeclarations(); }
    ;

proc_declaration
    : proc_declaration_header compound.statement
                                        { state.actions().defineFunction($1, $2); }
    | proc_declaration_header SEMICOLON { state.actions().declarePrototype($1); }
    ;

proc_declaration_header
    : type_specifier p_specif proc_declaration2
        {
            state.actions().setFunctionResult($3, $2, state.storageClass());
            state.endDeclaration();
            $$ = $3;
        }
    | proc_declaration2
    ;

proc_declaration2
    : identifier void_parameter
        {
            $$ = state.actions().declareFunction(*$1, {}, state.storageClass());
            delete $1;
        }
    | identifier '(' notvoid_values ')'
        {
            $$ = state.actions().declareFunction(*$1, *$3, state.storageClass());
            delete $1;
            delete $3;
            traceNote("exe cp\n");
        }
    ;

notvoid_values
    : notvoid_value                     { $$ = new ParseParamList{$1}; }
    | notvoid_values ',' notvoid_value  { $1->push_back($3); $$ = $1; }
    ;

notvoid_value
    : type_specifier p_specif identifier.or.typedef.name type_post_specif
        {
            $$ = state.actions().declareParameter(*$3, $4);
            delete $3;
            state.endDeclaration();
        }
    | type_specifier p_specif type_post_specif
                                        { $$ = state.actions().declareParameter("", $3); state.endDeclaration(); }
    ;

void_parameter
    : '(' ')'
    ;

type_declaration
    : typedef_declaration SEMICOLON
    ;

storage_class
    : EXTERN                            { $$ = StorageClassCode::Extern; }
    | STATIC                            { $$ = StorageClassCode::Static; }
    | AUTO                              { $$ = StorageClassCode::None; }
    | REGISTER                          { $$ = StorageClassCode::Register; }
    ;

typedef_declaration
    : TYPEDEF type_specifier typedef_elems
                                        { state.endDeclaration(); }
    ;

typedef_elems
    : typedef_elem
    | typedef_elems ',' typedef_elem
    ;

typedef_elem
    : p_specif identifier.or.typedef.name type_post_specif
                                        { state.actions().declareTypedef(*$2, $3); delete $2; }
    | p_specif type_post_specif
    ;

array_specif
    : %empty                            { $$ = state.currentDeclaratorType ? state.currentDeclaratorType : state.baseType(); }
    | array_specif array_dimension      { $$ = state.actions().arrayOf($1, $2); }
    ;

p_specif
    : p_specif2                         { $$ = $1; state.currentDeclaratorType = $1; }
    ;

p_specif2
    : %empty                            { $$ = state.baseType(); }
    | p_specif2 '*'                     { $$ = state.actions().pointerTo($1, PointerModifier::None); }
    | p_specif2 NEAR '*'                { $$ = state.actions().pointerTo($1, PointerModifier::Near); }
    | p_specif2 FAR '*'                 { $$ = state.actions().pointerTo($1, PointerModifier::Far); }
    | p_specif CONST                    { $$ = $1; }
    ;

array_dimension
    : '[' ']'                           { $$ = nullptr; }
    | '[' expression ']'                { $$ = $2.expression; }
    ;

var_declaration
    : type_specifier list_init_var_declaratorx SEMICOLON
                                        { state.actions().dropPendingParameters(); state.endDeclaration(); }
    ;

list_init_var_declaratorx
    : %empty
    | list_init_var_declarator
    ;

list_init_var_declarator
    : init_var_declarator
    | list_init_var_declarator ',' init_var_declarator
    ;

init_var_declarator
    : var_declarator
    | var_declarator '=' initializer    { state.actions().initializeVariable($1, $3, scanner.lineCount()); $$ = $1; }
    ;

initializer
    : '{' initializer.list '}'          { $$ = state.actions().initializerList(*$2); delete $2; }
    | '{' initializer.list ',' '}'      { $$ = state.actions().initializerList(*$2); delete $2; }
    | expression                        { $$ = $1.expression; }
    ;

initializer.list
    : initializer                       { $$ = new ParseExprList{$1}; }
    | initializer.list ',' initializer  { $1->push_back($3); $$ = $1; }
    ;

var_declarator
    : p_specif identifier type_post_specif
        {
            $$ = state.actions().declareVariable(*$2, $3, state.storageClass());
            delete $2;
        }
    | p_specif cb_var_declarator2       { $$ = $2; }
    ;

cb_var_declarator
    : '(' '*' identifier ')'
        {
            $$ = state.actions().declareVariable(*$3, state.currentDeclaratorType, state.storageClass());
            delete $3;
            state.currentDeclaratorType = nullptr;
        }
    ;

cb_var_declarator2
    : cb_var_declarator void_parameter  { state.actions().setFunctionPointerParameters($1, {}); $$ = $1; }
    | cb_var_declarator '(' notvoid_values ')'
        {
            state.actions().setFunctionPointerParameters($1, *$3);
            delete $3;
            $$ = $1;
        }
    ;

type_post_specif
    : array_specif                      { $$ = $1; state.currentDeclaratorType = nullptr; }
    ;

type_specifier
    : qualifier.opt unqualified_type
        {
            $$ = state.actions().qualifiedType($1.qualifiers, $1.storageClass, $2);
            state.beginDeclaration($$, $1.storageClass);
        }
    ;

qualifier.opt
    : %empty                            { $$ = {QualifierCode::None, StorageClassCode::None}; }
    | qualifier.opt qualifier.opt.element
                                        { $$ = {addQualifier($1.qualifiers, $2), $1.storageClass}; }
    | qualifier.opt storage_class       { $$ = {$1.qualifiers, $2}; }
    ;

qualifier.opt.element
    : CONST                             { $$ = QualifierCode::Const; }
    | VOLATILE                          { $$ = QualifierCode::Volatile; }
    ;

type_element
    : CHAR                              { $$ = new RWCString("char"); }
    | SHORT                             { $$ = new RWCString("short"); }
    | LONG                              { $$ = new RWCString("long"); }
    | INT                               { $$ = new RWCString("int"); }
    | SIGNED                            { $$ = new RWCString("signed"); }
    | UNSIGNED                          { $$ = new RWCString("unsigned"); }
    | FLOAT                             { $$ = new RWCString("float"); }
    | DOUBLE                            { $$ = new RWCString("double"); }
    ;

type_elements
    : type_element
    | type_elements type_element
        {
            $$ = new RWCString($1->str() + " " + $2->str());
            delete $1;
            delete $2;
        }
    ;

unqualified_type
    : type_elements                     { $$ = state.actions().basicType(*$1); delete $1; }
    | struct_specifier
    | union_specifier
    | TYPEDEFname                       { $$ = state.actions().typedefType(*$1); delete $1; }
    | enum.specifier
    | VOID                              { $$ = state.actions().voidType(); }
    ;

type_specifier_aux
    : qualifier.opt unqualified_type_aux
        {
            $$ = state.actions().qualifiedType($1.qualifiers, $1.storageClass, $2);
            state.beginDeclaration($$, $1.storageClass);
        }
    ;

unqualified_type_aux
    : type_elements                     { $$ = state.actions().basicType(*$1); delete $1; }
    | STRUCT identifier
        {
            $$ = state.actions().findAggregate(AggregateKind::Struct, *$2);
            delete $2;
        }
    | union_specifier
    | TYPEDEFname                       { $$ = state.actions().typedefType(*$1); delete $1; }
    | enum.specifier
    | VOID                              { $$ = state.actions().voidType(); }
    ;

struct_specifier
    : STRUCT identifier.or.typedef.name '{'
                                        { state.actions().declareTag(AggregateKind::Struct, *$2); }
      struct_declaration_list '}'
        {
            $$ = state.actions().defineAggregate(AggregateKind::Struct, *$2, *$5);
            delete $2;
            delete $5;
        }
    | STRUCT '{' struct_declaration_list '}'
        {
            $$ = state.actions().defineAggregate(AggregateKind::Struct, "", *$3);
            delete $3;
        }
    | STRUCT identifier.or.typedef.name
        {
            $$ = state.actions().findAggregate(AggregateKind::Struct, *$2);
            delete $2;
        }
    ;

union_specifier
    : UNION identifier.or.typedef.name '{'
                                        { state.actions().declareTag(AggregateKind::Union, *$2); }
      struct_declaration_list '}'
        {
            $$ = state.actions().defineAggregate(AggregateKind::Union, *$2, *$5);
            delete $2;
            delete $5;
        }
    | UNION '{' struct_declaration_list '}'
        {
            $$ = state.actions().defineAggregate(AggregateKind::Union, "", *$3);
            delete $3;
        }
    | UNION identifier.or.typedef.name
        {
            $$ = state.actions().findAggregate(AggregateKind::Union, *$2);
            delete $2;
        }
    ;

struct_declaration_list
    : %empty                            { $$ = new ParseMemberList; }
    | struct_declaration_list struct_declaration
                                        { $1->insert($1->end(), $2->begin(), $2->end()); delete $2; $$ = $1; }
    ;

struct_declaration
    : type_specifier struct_declarators SEMICOLON
                                        { $$ = $2; state.actions().dropPendingParameters(); state.endDeclaration(); }
    ;

struct_declarators
    : struct_declarator                 { $$ = new ParseMemberList{$1}; }
    | struct_declarators ',' struct_declarator
                                        { $1->push_back($3); $$ = $1; }
    ;

struct_declarator
    : p_specif identifier.or.typedef.name type_post_specif
                                        { $$ = state.actions().field(*$2, $3); delete $2; }
    | identifier.or.typedef.name type_post_specif
                                        { $$ = state.actions().field(*$1, $2); delete $1; }
    | ':' constant                      { $$ = state.actions().bitField("", state.baseType(), $2); }
    | IDENTIFIER ':' constant           { $$ = state.actions().bitField(*$1, state.baseType(), $3); delete $1; }
    | p_specif cb_field_declarator2     { $$ = $2; }
    ;

cb_field_declarator
    : '(' '*' identifier ')'
        {
            $$ = state.actions().field(*$3, state.currentDeclaratorType);
            delete $3;
            state.currentDeclaratorType = nullptr;
        }
    ;

cb_field_declarator2
    : cb_field_declarator void_parameter
                                        { state.actions().setFieldParameters($1, {}); $$ = $1; }
    | cb_field_declarator '(' notvoid_values ')'
                                        { state.actions().setFieldParameters($1, *$3); delete $3; $$ = $1; }
    ;

enum.specifier
    : ENUM identifier '{' enumeration.list '}'
                                        { $$ = state.actions().defineEnum(*$2, *$4); delete $2; delete $4; }
    | ENUM identifier                   { $$ = state.actions().findEnum(*$2); delete $2; }
    | ENUM '{' enumeration.list '}'     { $$ = state.actions().defineEnum("", *$3); delete $3; }
    ;

enumeration.list
    : enumerator                        { $$ = new ParseEnumeratorList{$1}; }
    | enumeration.list ',' enumerator   { $1->push_back($3); $$ = $1; }
    ;

enumerator
    : identifier                        { $$ = state.actions().enumerator(*$1, nullptr); delete $1; }
    | identifier '=' enumerator.value   { $$ = state.actions().enumerator(*$1, $3); delete $1; }
    ;

/* A constant token with signs and parentheses around it (`-1`, `(-1)` as a macro leaves it): the sign
   folds into the constant, so the enumerator gets its value. */
enumerator.value
    : constant
    | '-' enumerator.value              { $$ = state.actions().unary(UnaryOp::Minus, $2); NEST($$, $2); }
    | '+' enumerator.value              { $$ = $2; }
    | '(' enumerator.value ')'          { $$ = $2; }
    ;

%%

namespace {

// The token the error was found on is dropped, so recovery starts with the token after it.
void reportSyntaxError(Scanner& scanner, GrammarState& state, int& lookahead, YYSTYPE& value)
{
    state.syntaxErrors().report(state.sourcePath().str(), scanner.lineCount());
    switch (lookahead) {
    case IDENTIFIER: case STRINGliteral: case FLOATINGconstant: case INTEGERconstant: case CHARACTERconstant:
    case OCTALconstant: case HEXconstant: case TYPEDEFname: case ENUMVALUE: case UNKOWN_INSTRUCTION:
        delete value.text;
        value.text = nullptr;
        break;
    default:
        break;
    }
    lookahead = YYEMPTY;
}

void rejectConstruct(Scanner& scanner, GrammarState& state)
{
    state.syntaxErrors().report(state.sourcePath().str(), scanner.lineCount());
}

} // namespace

// The skeleton's trace switch (yydebug) before the parse's own loop and in the symbol destructor. The
// skeleton reads it only where the grammar state is at hand, so it reads the setting of the parse under
// way. The skeleton also defines the switch at namespace scope, where `state` names the state's type: that
// definition declares this function. The parse walks no stack with the trace on (see the initial action),
// so no step is passed over.
int traceOn(GrammarState& grammar)
{
    return grammar.tracing;
}

namespace {

// The rule numbers of the front end: the grammar's rules in order, the rule of a mid-rule action numbered
// as the rule it stands in, and no rule numbered 132 to 135.
void numberRules(std::vector<ParseTrace::Grammar::Rule>& rules)
{
    int next = 1;
    std::vector<ParseTrace::Grammar::Rule*> midRules;
    for (size_t index = 1; index < rules.size(); ++index) {
        ParseTrace::Grammar::Rule& rule = rules[index];
        if (rule.lhs.starts_with("@") || rule.lhs.starts_with("$@")) {
            midRules.push_back(&rule);
            continue;
        }
        for (ParseTrace::Grammar::Rule* midRule : midRules)
            midRule->number = next;
        midRules.clear();
        rule.number = next;
        next = next == 131 ? 136 : next + 1;
    }
}

// The grammar as the trace names it, read from the parser's tables.
ParseTrace::Grammar traceGrammar()
{
    ParseTrace::Grammar grammar;
    grammar.states = YYNSTATES;
    for (int code = 0; code <= YYMAXUTOK; ++code) {
        yysymbol_kind_t kind = YYTRANSLATE(code);
        // A character no rule reads is named as itself, so the trace shows what the scanner met.
        if (kind == YYSYMBOL_YYUNDEF && code > ' ' && code < 127) {
            std::string quoted = "' '";
            quoted[1] = static_cast<char>(code);
            grammar.tokenNames.push_back(quoted);
        } else {
            grammar.tokenNames.emplace_back(yysymbol_name(kind));
        }
    }
    for (int rule = 1; rule <= YYNRULES; ++rule) {
        const char* lhs = yysymbol_name(static_cast<yysymbol_kind_t>(yyr1[rule]));
        grammar.rules.push_back({0, yyrline[rule], yyr2[rule], lhs});
    }
    numberRules(grammar.rules);
    grammar.errorName = yysymbol_name(YYSYMBOL_YYerror);
    return grammar;
}

} // namespace

Parser::Result Parser::parse()
{
    // While this parse runs, the actions ask this parser where it stands; they are given back the one
    // before when it returns, also when an action throws. A trace sent to the null device would be
    // written for nothing.
    // The trace holds its text back: the messages of the actions, all written through std::cerr, hand
    // it on first, and so does a parse started inside this one.
    if (activeTrace)
        activeTrace->handOn();
    std::optional<ParseTrace::Trace> trace;
    std::optional<ParseTrace::HandOnBefore> messagesAfterTrace;
    if (options_.trace && !ParseTrace::Trace::discardedOnStandardError()) {
        // The grammar as the trace names it is the same for every file of the run.
        static const ParseTrace::Grammar grammar = traceGrammar();
        trace.emplace(grammar, stderr);
        messagesAfterTrace.emplace(*trace, std::cerr);
    }
    struct Running {
        ParseActions& actions;
        const ParsePosition* outerPosition;
        ParseTrace::Trace* outerTrace;
        ~Running()
        {
            actions.attach(outerPosition);
            activeTrace = outerTrace;
        }
    } running{actions_, actions_.attach(this), std::exchange(activeTrace, trace ? &*trace : nullptr)};
    GrammarState state(actions_, syntaxErrors_, sourcePath_, trace.has_value());
    state.abandonDeclarations();
    return static_cast<Result>(yyparse(scanner_, state));
}

void GrammarState::beginDeclaration(ParseType* baseType, int storageClass)
{
    declarations_.push_back({baseType, storageClass});
    currentDeclaratorType = nullptr;
}

void GrammarState::endDeclaration()
{
    if (!declarations_.empty())
        declarations_.pop_back();
    currentDeclaratorType = nullptr;
}

void GrammarState::abandonDeclarations()
{
    declarations_.clear();
    currentDeclaratorType = nullptr;
    actions_.dropPendingParameters();
}

ParseType* GrammarState::baseType() const
{
    return declarations_.empty() ? nullptr : declarations_.back().baseType;
}

int GrammarState::storageClass() const
{
    return declarations_.empty() ? StorageClassCode::None : declarations_.back().storageClass;
}
