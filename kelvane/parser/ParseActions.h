// What the C grammar and scanner ask of whoever builds the program model from the parse. The grammar
// decides when each action runs and keeps only the parse's own bookkeeping (declaration state, lists
// under construction); everything that creates or looks up model objects goes through this interface.
#pragma once

#include "RWCString.h"

#include <optional>
#include <utility>
#include <vector>

// Opaque handles the grammar carries on its value stack. The grammar never looks inside them; an
// implementation turns its own node pointers into handles and back with toHandle / fromHandle.
struct ParseExpr;
struct ParseStmt;
struct ParseType;
struct ParseDef;
struct ParseParam;
struct ParseMember;
struct ParseEnumerator;
struct ParseLabel;
struct ParseCase;

template <class Handle, class Node> Handle* toHandle(Node* node) {
    return reinterpret_cast<Handle*>(node);
}

template <class Node, class Handle> Node* fromHandle(Handle* handle) {
    return reinterpret_cast<Node*>(handle);
}

using ParseExprList = std::vector<ParseExpr*>;
using ParseParamList = std::vector<ParseParam*>;
using ParseMemberList = std::vector<ParseMember*>;
using ParseEnumeratorList = std::vector<ParseEnumerator*>;
using ParseLabelList = std::vector<ParseLabel*>;
using ParseCaseList = std::vector<ParseCase*>;

enum class UnaryOp { AddressOf, Minus, Complement, Not };

enum class BinaryOp {
    Mult,
    Div,
    Modulo,
    Add,
    Minus,
    LShift,
    RShift,
    Lower,
    Greater,
    LowerEq,
    GreaterEq,
    Equal,
    NotEqual,
    And,
    Xor,
    Or,
    AndAnd,
    OrOr
};

enum class StepOp { PreIncrement, PreDecrement, PostIncrement, PostDecrement };

enum class ConstantKind { Floating, Decimal, Octal, Hex, Character };

enum class AggregateKind { Struct, Union };

enum class PointerModifier { None, Near, Far };

// Storage-class codes as the grammar passes them ("auto" is None); a parameter's is Parameter.
namespace StorageClassCode {
inline constexpr int None = 0, Static = 1, Extern = 2, Register = 3, Parameter = 4;
}

// Qualifier codes: a bit for const and one for volatile.
namespace QualifierCode {
inline constexpr int None = 0, Const = 1, Volatile = 2;
}

// Where the parse that calls the actions stands.
class ParsePosition {
public:
    // The path of the source being parsed, as its reader gave it.
    virtual const RWCString& sourcePath() const = 0;
    // The scanner's line count: the 0-based line of the token just scanned.
    virtual int lineCount() const = 0;

protected:
    ~ParsePosition() = default;
};

class ParseActions {
public:
    virtual ~ParseActions() = default;

    // The parser whose parse calls these actions; throws std::logic_error outside a parse.
    const ParsePosition& position() const;
    // A parser names itself here for the time of its parse; returns what was named before, which the
    // parser names again when its parse ends.
    const ParsePosition* attach(const ParsePosition* parser) { return std::exchange(position_, parser); }

    // --- Scanner: identifier classes and comments ---------------------------------------------------

    // True when a typedef of that name is visible from the current scope.
    virtual bool isTypedefName(const RWCString& name) = 0;
    // True when an enumerator of that name is visible from the current scope.
    virtual bool isEnumValue(const RWCString& name) = 0;
    // A finished comment: the text without its delimiters and outer blanks (never empty); kind 0 when
    // it begins its line, 1 when text follows it on its line, 2 when it ends its line after other text;
    // line is the scanner's line count when the comment ended.
    virtual void addComment(const RWCString& text, int kind, int line) = 0;

    // --- Scopes and statement placement ---------------------------------------------------------------

    // '{' of a compound statement: a new block inside the current scope becomes the current scope and
    // takes over the parameters of the latest function header.
    virtual ParseStmt* openBlock() = 0;
    // '}' of a compound statement: the scope goes back to the enclosing block.
    virtual void closeBlock() = 0;
    // The first label of a case group: its statements go into a new block, which becomes the scope.
    virtual void openCaseBlock() = 0;
    // End of a case group: the labels and the group's block (the current scope) make one case; the
    // scope goes back to the block that holds the switch.
    virtual ParseCase* closeCaseBlock(const ParseLabelList& labels) = 0;
    // A finished statement of a statement list goes into the current scope.
    virtual void addStatement(ParseStmt* statement) = 0;

    // --- Types -------------------------------------------------------------------------------------

    // Basic type named by its keywords joined with blanks ("unsigned long int").
    virtual ParseType* basicType(const RWCString& name) = 0;
    virtual ParseType* voidType() = 0;
    // The type a visible typedef of that name stands for.
    virtual ParseType* typedefType(const RWCString& name) = 0;
    // A type specifier: qualifiers (QualifierCode bits) and the declaration's storage class recorded on
    // the unqualified type.
    virtual ParseType* qualifiedType(int qualifiers, int storageClass, ParseType* type) = 0;
    virtual ParseType* pointerTo(ParseType* pointee, PointerModifier modifier) = 0;
    // dimension is null for "[]".
    virtual ParseType* arrayOf(ParseType* element, ParseExpr* dimension) = 0;
    // "struct tag {" has been read: the tag is known from here on, inside its own member list too.
    virtual void declareTag(AggregateKind kind, const RWCString& tag) = 0;
    // A structure or union with a member list; an empty tag for an anonymous one.
    virtual ParseType* defineAggregate(AggregateKind kind, const RWCString& tag,
                                       const ParseMemberList& members) = 0;
    // "struct tag" without a member list.
    virtual ParseType* findAggregate(AggregateKind kind, const RWCString& tag) = 0;
    virtual ParseMember* field(const RWCString& name, ParseType* type) = 0;
    // name is empty for an unnamed bit field; width is the constant after ':'.
    virtual ParseMember* bitField(const RWCString& name, ParseType* type, ParseExpr* width) = 0;
    // Parameters of a pointer-to-function member.
    virtual void setFieldParameters(ParseMember* field, const ParseParamList& parameters) = 0;
    // value is null when the enumerator follows on from the one before.
    virtual ParseEnumerator* enumerator(const RWCString& name, ParseExpr* value) = 0;
    // An enumeration with its enumerators, which become visible from here on; an empty tag for an
    // anonymous one.
    virtual ParseType* defineEnum(const RWCString& tag, const ParseEnumeratorList& enumerators) = 0;
    // "enum tag" without a list.
    virtual ParseType* findEnum(const RWCString& tag) = 0;

    // --- Declarations ------------------------------------------------------------------------------

    // A variable, or a pointer-to-function variable whose type is its result type, in the current scope.
    virtual ParseDef* declareVariable(const RWCString& name, ParseType* type, int storageClass) = 0;
    virtual void setFunctionPointerParameters(ParseDef* variable, const ParseParamList& parameters) = 0;
    // "= initializer" after a variable declarator; `line` is the scanner's line count where it ends, the
    // line its nodes are drawn with.
    virtual void initializeVariable(ParseDef* variable, ParseExpr* initializer, int line) = 0;
    // A braced initializer; its elements are expressions or nested lists.
    virtual ParseExpr* initializerList(const ParseExprList& elements) = 0;
    // The name becomes a typedef name visible from the current scope.
    virtual void declareTypedef(const RWCString& name, ParseType* type) = 0;
    // A parameter of a function header (name empty when unnamed); its definition waits for the next
    // openBlock, or is dropped by dropPendingParameters.
    virtual ParseParam* declareParameter(const RWCString& name, ParseType* type) = 0;
    // Parameters not taken over by a block are let go at the end of a declaration.
    virtual void dropPendingParameters() = 0;
    // A function header "name(parameters)" in the current scope.
    virtual ParseDef* declareFunction(const RWCString& name, const ParseParamList& parameters,
                                      int storageClass) = 0;
    // The result type and storage class written before the function's name.
    virtual void setFunctionResult(ParseDef* function, ParseType* resultType, int storageClass) = 0;
    // The header is followed by its body.
    virtual void defineFunction(ParseDef* function, ParseStmt* body) = 0;
    // The header ends with ';': a prototype. Pending parameters are dropped too.
    virtual void declarePrototype(ParseDef* function) = 0;

    // --- Expressions ----------------------------------------------------------------------------------
    // The actions marked "null: ..." return null when an operand cannot take that role in the model;
    // the grammar then reports a syntax error at that construct.

    virtual ParseExpr* variable(const RWCString& name) = 0;
    // base[index]. Null: base is not a reference or a reference plus or minus an offset.
    virtual ParseExpr* elementAccess(ParseExpr* base, ParseExpr* index) = 0;
    // *pointer. Null: as for elementAccess.
    virtual ParseExpr* dereference(ParseExpr* pointer) = 0;
    virtual ParseExpr* call(ParseExpr* function, const ParseExprList& arguments) = 0;
    // structure.name, or structure->name when arrow is set. Null: structure is not a reference (for
    // arrow: as for dereference).
    virtual ParseExpr* member(ParseExpr* structure, const RWCString& name, bool arrow) = 0;
    virtual ParseExpr* unary(UnaryOp op, ParseExpr* operand) = 0;
    // ++ and --. Null: the operand is not a reference.
    virtual ParseExpr* step(StepOp op, ParseExpr* operand) = 0;
    // promoted: the operand was written after a unary plus, which gives a narrower operand the type int,
    // and so the size.
    virtual ParseExpr* sizeOfExpression(ParseExpr* operand, bool promoted) = 0;
    virtual ParseExpr* sizeOfType(ParseType* type) = 0;
    virtual ParseExpr* cast(ParseType* type, ParseExpr* operand) = 0;
    virtual ParseExpr* binary(BinaryOp op, ParseExpr* left, ParseExpr* right) = 0;
    virtual ParseExpr* conditional(ParseExpr* condition, ParseExpr* whenTrue, ParseExpr* whenFalse) = 0;
    // left = right, or left op= right. Null: left is not a reference.
    virtual ParseExpr* assignment(std::optional<BinaryOp> op, ParseExpr* left, ParseExpr* right) = 0;
    // A literal or a constant identifier of the prepared sources, as written.
    virtual ParseExpr* constant(ConstantKind kind, const RWCString& text) = 0;
    // An enumerator used in an expression.
    virtual ParseExpr* enumConstant(const RWCString& name) = 0;
    // A string literal as written, quotes and escapes included.
    virtual ParseExpr* stringLiteral(const RWCString& text) = 0;
    // An adjacent literal joins the one before: "ab" "cd" is the text "ab""cd".
    virtual void appendStringLiteral(ParseExpr* literal, const RWCString& text) = 0;

    // --- Statements -------------------------------------------------------------------------------------
    // line is the scanner's line count (0-based) of the token named; bodies may be null (an empty
    // statement) or a block from openBlock, and are made blocks by the implementation.

    // Comma-separated expressions; line of the ';', none in a for header.
    virtual ParseStmt* expressionStatement(const ParseExprList& expressions, std::optional<int> line) = 0;
    // A statement kept only as text: an inline assembler block (no line) or the placeholder of a
    // statement with a syntax error (line of its ';').
    virtual ParseStmt* unknownStatement(const RWCString& text, std::optional<int> line) = 0;
    // A labelled statement: the label's text ("name:", kept as an unknown statement) at its line, then
    // the statement (null for an empty one); the two stay together where one statement may stand.
    virtual ParseStmt* labelledStatement(const RWCString& label, int line, ParseStmt* statement) = 0;
    virtual ParseStmt* ifStatement(int ifLine, ParseExpr* condition, ParseStmt* thenPart) = 0;
    virtual ParseStmt* ifElseStatement(int ifLine, int elseLine, ParseExpr* condition, ParseStmt* thenPart,
                                       ParseStmt* elsePart) = 0;
    virtual ParseStmt* whileStatement(int whileLine, ParseExpr* condition, ParseStmt* body) = 0;
    virtual ParseStmt* doWhileStatement(int doLine, ParseExpr* condition, ParseStmt* body) = 0;
    // init and step are expression statements or null; condition is null when absent.
    virtual ParseStmt* forStatement(int forLine, ParseStmt* init, ParseExpr* condition, ParseStmt* step,
                                    ParseStmt* body) = 0;
    virtual ParseStmt* switchStatement(ParseExpr* selector, const ParseCaseList& cases) = 0;
    // value is null for "default".
    virtual ParseLabel* switchLabel(int line, ParseExpr* value) = 0;
    // value is null for a bare return; line of the ';'.
    virtual ParseStmt* returnStatement(int line, ParseExpr* value) = 0;
    virtual ParseStmt* breakStatement(int line) = 0;
    virtual ParseStmt* continueStatement(int line) = 0;

private:
    const ParsePosition* position_ = nullptr; // not owned
};
