// A stand-in for the program model in parser tests: every action builds a small node holding the C
// text of what the model would build (each operation parenthesised), declarations and comments are
// recorded as events, and the scopes are kept as the model keeps them, so typedef names and
// enumerators are recognised while the parse goes on.
#pragma once

#include "parser/ParseActions.h"

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

class RecordingParseActions : public ParseActions {
public:
    struct Node {
        std::string text;
        // What the model's references allow: assignment targets, ++ and -- operands, member bases.
        bool reference = false;
        // A reference plus or minus offsets, which a dereference or subscript can regroup.
        bool referencePlusOffset = false;
        int line = -1;

        // Blocks: scopes with their statements and the names they declare.
        bool isBlock = false;
        Node* enclosing = nullptr;
        std::vector<Node*> statements;
        std::set<std::string> typedefs;
        std::set<std::string> enumerators;
        std::set<std::string> tags;
    };

    RecordingParseActions();

    // Declarations, scopes, comments and placed statements in the order the actions ran, for example
    // "var x : int sc1", "typedef T : int", "comment 2@0 note", "stmt (a = 1); @3".
    const std::vector<std::string>& events() const { return events_; }
    std::vector<std::string> eventsStartingWith(const std::string& prefix) const;
    // The statements of the file's top level, as "{s1 s2 ...}".
    std::string fileStatements() const { return blockText(file_); }
    // The scope that is open now; the file block once every brace has closed.
    bool atFileScope() const { return scope_ == file_; }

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
    void initializeVariable(ParseDef* variable, ParseExpr* initializer, int line) override;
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
    ParseExpr* sizeOfExpression(ParseExpr* operand, bool promoted) override;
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
    ParseStmt* labelledStatement(const RWCString& label, int line, ParseStmt* statement) override;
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
    Node* make(std::string text);
    Node* newBlock();
    std::string blockText(const Node* block) const;
    std::string bodyText(Node* statement) const;
    template <class Handle>
    std::string listText(const std::vector<Handle*>& items, const std::string& separator) const;
    bool visible(const std::string& name, std::set<std::string> Node::*names) const;

    std::deque<std::unique_ptr<Node>> nodes_; // owns every node
    Node* file_ = nullptr;
    Node* scope_ = nullptr;
    std::vector<std::string> pendingParameters_;
    std::vector<std::string> events_;
};
