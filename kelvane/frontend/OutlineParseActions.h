// Parse actions that build no program model: they keep the scopes the scanner needs to tell typedef
// names and enumerators from identifiers, reject what the model could not hold (an assignment to a
// non-reference ...), and record the call list. The analyser parses with them until the model-building
// actions take their place; a run then checks the syntax and writes the call list, while its sources and
// diagrams stay empty.
#pragma once

#include "ParseActions.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

class KoBlock;

class OutlineParseActions : public ParseActions {
public:
    bool isTypedefName(const RWCString& name) override;
    bool isEnumValue(const RWCString& name) override;
    void addComment(const RWCString& text, int kind, int line) override;

    ParseStmt* openBlock() override;
    void closeBlock() override;
    void openCaseBlock() override;
    ParseCase* closeCaseBlock(const ParseLabelList& labels) override;
    void addStatement(ParseStmt* statement) override;

    ParseType* basicType(const RWCString& name) override;
    ParseType* voidType() override;
    ParseType* typedefType(const RWCString& name) override;
    ParseType* qualifiedType(int qualifiers, int storageClass, ParseType* type) override;
    ParseType* pointerTo(ParseType* pointee, PointerModifier modifier) override;
    ParseType* arrayOf(ParseType* element, ParseExpr* dimension) override;
    void declareTag(AggregateKind kind, const RWCString& tag) override;
    ParseType* defineAggregate(AggregateKind kind, const RWCString& tag,
                               const ParseMemberList& members) override;
    ParseType* findAggregate(AggregateKind kind, const RWCString& tag) override;
    ParseMember* field(const RWCString& name, ParseType* type) override;
    ParseMember* bitField(const RWCString& name, ParseType* type, ParseExpr* width) override;
    void setFieldParameters(ParseMember* field, const ParseParamList& parameters) override;
    ParseEnumerator* enumerator(const RWCString& name, ParseExpr* value) override;
    ParseType* defineEnum(const RWCString& tag, const ParseEnumeratorList& enumerators) override;
    ParseType* findEnum(const RWCString& tag) override;

    ParseDef* declareVariable(const RWCString& name, ParseType* type, int storageClass) override;
    void setFunctionPointerParameters(ParseDef* variable, const ParseParamList& parameters) override;
    void initializeVariable(ParseDef* variable, ParseExpr* initializer) override;
    ParseExpr* initializerList(const ParseExprList& elements) override;
    void declareTypedef(const RWCString& name, ParseType* type) override;
    ParseParam* declareParameter(const RWCString& name, ParseType* type) override;
    void dropPendingParameters() override;
    ParseDef* declareFunction(const RWCString& name, const ParseParamList& parameters,
                              int storageClass) override;
    void setFunctionResult(ParseDef* function, ParseType* resultType, int storageClass) override;
    void defineFunction(ParseDef* function, ParseStmt* body) override;
    void declarePrototype(ParseDef* function) override;

    ParseExpr* variable(const RWCString& name) override;
    ParseExpr* elementAccess(ParseExpr* base, ParseExpr* index) override;
    ParseExpr* dereference(ParseExpr* pointer) override;
    ParseExpr* call(ParseExpr* function, const ParseExprList& arguments) override;
    ParseExpr* member(ParseExpr* structure, const RWCString& name, bool arrow) override;
    ParseExpr* unary(UnaryOp op, ParseExpr* operand) override;
    ParseExpr* step(StepOp op, ParseExpr* operand) override;
    ParseExpr* sizeOfExpression(ParseExpr* operand) override;
    ParseExpr* sizeOfType(ParseType* type) override;
    ParseExpr* cast(ParseType* type, ParseExpr* operand) override;
    ParseExpr* binary(BinaryOp op, ParseExpr* left, ParseExpr* right) override;
    ParseExpr* conditional(ParseExpr* condition, ParseExpr* whenTrue, ParseExpr* whenFalse) override;
    ParseExpr* assignment(std::optional<BinaryOp> op, ParseExpr* left, ParseExpr* right) override;
    ParseExpr* constant(ConstantKind kind, const RWCString& text) override;
    ParseExpr* enumConstant(const RWCString& name) override;
    ParseExpr* stringLiteral(const RWCString& text) override;
    void appendStringLiteral(ParseExpr* literal, const RWCString& text) override;

    ParseStmt* expressionStatement(const ParseExprList& expressions, std::optional<int> line) override;
    ParseStmt* unknownStatement(const RWCString& text, std::optional<int> line) override;
    ParseStmt* ifStatement(int ifLine, ParseExpr* condition, ParseStmt* thenPart) override;
    ParseStmt* ifElseStatement(int ifLine, int elseLine, ParseExpr* condition, ParseStmt* thenPart,
                               ParseStmt* elsePart) override;
    ParseStmt* whileStatement(int whileLine, ParseExpr* condition, ParseStmt* body) override;
    ParseStmt* doWhileStatement(int doLine, ParseExpr* condition, ParseStmt* body) override;
    ParseStmt* forStatement(int forLine, ParseStmt* init, ParseExpr* condition, ParseStmt* step,
                            ParseStmt* body) override;
    ParseStmt* switchStatement(ParseExpr* selector, const ParseCaseList& cases) override;
    ParseLabel* switchLabel(int line, ParseExpr* value) override;
    ParseStmt* returnStatement(int line, ParseExpr* value) override;
    ParseStmt* breakStatement(int line) override;
    ParseStmt* continueStatement(int line) override;

private:
    // What the model would make of an expression, as far as the grammar's checks need it.
    struct Expression {
        // Bound to a visible declaration of this name (variables only).
        std::string declaredName;
        // A reference: an assignment target, an operand of ++ and --, a member's base.
        bool reference = false;
        // A reference plus or minus offsets, which a subscript or dereference can regroup.
        bool referencePlusOffset = false;
    };

    struct Scope {
        std::set<std::string> declarations;
        std::set<std::string> typedefs;
        std::set<std::string> enumerators;
    };

    // The innermost scope; a new file, which the compiler names by the current scope, starts afresh.
    Scope& scope();
    bool visible(const std::string& name, std::set<std::string> Scope::*names);
    void openScope();
    void closeScope();
    ParseExpr* make(Expression expression);
    static Expression& expression(ParseExpr* handle);
    // Statements, types and the rest are never looked at, so they share one handle.
    template <class Handle> Handle* opaque() { return toHandle<Handle>(&opaque_); }

    std::vector<Scope> scopes_;    // file scope first
    KoBlock* fileScope_ = nullptr; // the file the scopes belong to; not owned
    std::vector<std::string> pendingParameters_;
    std::deque<Expression> expressions_; // owns every expression handle of the run
    int opaque_ = 0;
};
