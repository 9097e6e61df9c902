// The parse actions that build the program model: each construct the grammar recognises becomes its
// node of the code and expression models, definitions and types are registered in the block being
// parsed (currentScope), and function headers and calls go to the call list the actions were given.
//
// Scopes: the caller sets currentScope to each new file before parsing it; it moves into a new block at
// every '{' of a compound statement and at the first label of a case group, and back out to the
// enclosing block at the matching end. Names are looked up from currentScope outwards, so the scanner
// tells typedef names and enumerators from identifiers as C scoping has them.
//
// Nodes go to their owners as the model defines; nothing built here is ever freed by the actions, except
// what the grammar abandons because the model cannot hold it (the operands of a rejected assignment,
// the parameters of a prototype), which would otherwise linger in the instance lists the passes walk.
#pragma once

#include "common/TextHash.h"
#include "model/KoProgram.h"
#include "parser/ParseActions.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class KoBlock;
class KoCallList;
class KoDefVar;
class KoEnum;
class KoEnumValue;
class KoExpression;
class KoInstruction;
class KoTaggedStructure;
class KoTaggedType;
class KoTaggedUnion;
class KoType;

class ModelParseActions : public ParseActions {
public:
    // The nodes go into `program`; function headers and calls are recorded in `callList`. Both must outlive
    // the actions.
    ModelParseActions(KoProgram& program, KoCallList& callList) : program_(program), callList_(callList) {}
    ModelParseActions(const ModelParseActions&) = delete;
    ModelParseActions& operator=(const ModelParseActions&) = delete;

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

    // The value the next enumerator without "= value" gets, less one.
    int32_t enumCounter() const { return enumCounter_; }

    // The block being parsed into; null until the caller sets it. Not owned.
    KoBlock* currentScope() const { return currentScope_; }
    // Makes the block, a new file before its parse, the one parsed into.
    void setCurrentScope(KoBlock* block) { currentScope_ = block; }

private:
    KoProgram& program_;

    // The block that encloses `block`, or null above the file.
    static KoBlock* enclosingBlock(KoBlock* block);
    // Name look-ups from the current scope outwards, innermost first; null when nothing is visible.
    KoTaggedType* findTypedef(std::string_view name) const;
    KoTaggedStructure* findStructure(std::string_view tag) const;
    KoTaggedUnion* findUnion(std::string_view tag) const;
    KoEnum* findEnumeration(std::string_view tag) const;
    KoEnumValue* findEnumValue(std::string_view name) const;

    // A body of if, else or a loop: a compound statement's block as it is, anything else in a new block
    // of the current scope.
    KoBlock* bodyBlock(ParseStmt* statement);
    // Appends the statement to the block, or the statements of a labelled group in its place.
    void addStatementTo(KoBlock* block, KoInstruction* statement);

    // Forgets the incomplete types and open member lists of the file parsed before, when the current
    // scope belongs to another file: a tag names nothing across files.
    void followFile();

    // Stands for a tag that no visible block declares, so that "struct later *p" keeps its type: it
    // prints as "struct later" and becomes the structure itself when the tag is defined afterwards.
    KoTaggedStructure* unseenStructure(const RWCString& tag);
    KoTaggedUnion* unseenUnion(const RWCString& tag);
    KoEnum* unseenEnumeration(const RWCString& tag);

    // A structure or union whose member list is being read: registered in the current scope at
    // "struct tag {" so that its members can refer to it, and moved behind the types defined inside its
    // body once it is complete, so that every type is printed after the types it is built from.
    struct OpenAggregate {
        AggregateKind kind;
        std::string tag;
        KoType* type; // a KoTaggedStructure or KoTaggedUnion, owned by the model
    };
    // Takes the open aggregate of this kind and tag off the stack, with any left above it by a member
    // list that a syntax error broke off; null when there is none.
    KoType* closeAggregate(AggregateKind kind, const std::string& tag);
    // The 1-based line of the source the parser stands on, as the call list records it.
    uint32_t callListLine() const { return static_cast<uint32_t>(position().lineCount() + 1); }

    KoCallList& callList_;
    KoBlock* currentScope_ = nullptr;
    std::vector<KoDefVar*> pendingParameters_; // owned until a block adopts them or they are dropped
    std::vector<OpenAggregate> openAggregates_;
    KoBlock* file_ = nullptr; // the file the tags below belong to, not owned
    // Incomplete types of tags not yet defined, by tag; owned by the program.
    std::map<std::string, KoTaggedStructure*> unseenStructures_;
    std::map<std::string, KoTaggedUnion*> unseenUnions_;
    std::map<std::string, KoEnum*> unseenEnumerations_;
    int32_t enumCounter_ = -1;
    // Every name this parse has declared as a typedef or an enumerator, in any block. The scanner asks of
    // each identifier whether it is one of them, and most are neither: one look-up here tells so without
    // walking the scopes out to the file, where a name in neither list is looked for twice at each level.
    std::unordered_set<std::string, TextHash, std::equal_to<>> typeAndValueNames_;
    // Blocks that only hold a label and its statement together until they find their place: the body
    // of an if, an else or a loop keeps one as its block, a statement list takes its statements over.
    std::set<KoBlock*> labelledGroups_;
};
