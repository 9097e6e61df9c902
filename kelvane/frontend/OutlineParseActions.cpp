/*
 * Follows a parse without building a program model: it tracks which names are visible and fills
 * the KoCallList with functions and calls. Declarations enter a stack of scopes, and variable()
 * looks a name up there so that call() can record the callee. Expressions carry just a declared
 * name and two flags, which decide whether an access, step or assignment is accepted; a refused
 * one gives null. Types and statements are represented by opaque handles. Block openings and
 * closings must pair up, and parameters wait in a pending list until the next block opens.
 */
#include "OutlineParseActions.h"

#include "KoCallList.h"
#include "KoCompiler.h"
#include "Parser.h"

// When currentScope differs from the one remembered, all names and pending parameters are dropped
// and a single empty scope is started. Other methods call this first, even when they ignore the
// result, so that the reset happens before they read or add anything.
OutlineParseActions::Scope& OutlineParseActions::scope() {
    if (scopes_.empty() || fileScope_ != currentScope) {
        scopes_.assign(1, Scope());
        pendingParameters_.clear();
        fileScope_ = currentScope;
    }
    return scopes_.back();
}

// Searches from the innermost scope outwards. The member pointer selects which set of names is
// searched: typedefs, enumerators or declarations.
bool OutlineParseActions::visible(const std::string& name, std::set<std::string> Scope::*names) {
    scope();
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it)
        if (((*it).*names).contains(name))
            return true;
    return false;
}

void OutlineParseActions::openScope() {
    // Makes sure the outermost scope exists before the new one is pushed on top of it.
    scope();
    scopes_.emplace_back();
}

void OutlineParseActions::closeScope() {
    scope();
    // The outermost scope is never popped, so a surplus close cannot empty the stack.
    if (scopes_.size() > 1)
        scopes_.pop_back();
}

// The handle is the address of the stored element, so elements must not move while handles to them
// are in use.
ParseExpr* OutlineParseActions::make(Expression made) {
    expressions_.push_back(std::move(made));
    return toHandle<ParseExpr>(&expressions_.back());
}

OutlineParseActions::Expression& OutlineParseActions::expression(ParseExpr* handle) {
    return *fromHandle<Expression>(handle);
}

bool OutlineParseActions::isTypedefName(const RWCString& name) {
    return visible(name.str(), &Scope::typedefs);
}

bool OutlineParseActions::isEnumValue(const RWCString& name) {
    return visible(name.str(), &Scope::enumerators);
}

void OutlineParseActions::addComment(const RWCString&, int, int) {}

ParseStmt* OutlineParseActions::openBlock() {
    // The scope is opened first so that the parameters land inside it. For int f(int a) { ... }
    // the name a belongs to the body's scope and disappears with it.
    openScope();
    for (const std::string& parameter : pendingParameters_)
        scope().declarations.insert(parameter);
    // Cleared so that a nested block does not declare the same parameters again.
    pendingParameters_.clear();
    return opaque<ParseStmt>();
}

void OutlineParseActions::closeBlock() {
    closeScope();
}

void OutlineParseActions::openCaseBlock() {
    openScope();
}

ParseCase* OutlineParseActions::closeCaseBlock(const ParseLabelList&) {
    closeScope();
    return opaque<ParseCase>();
}

void OutlineParseActions::addStatement(ParseStmt*) {}

// Types are not recorded: the name is dropped and an opaque handle stands for the type.
ParseType* OutlineParseActions::basicType(const RWCString&) {
    return opaque<ParseType>();
}

ParseType* OutlineParseActions::voidType() {
    return opaque<ParseType>();
}

ParseType* OutlineParseActions::typedefType(const RWCString&) {
    return opaque<ParseType>();
}

ParseType* OutlineParseActions::qualifiedType(int, int, ParseType*) {
    return opaque<ParseType>();
}

ParseType* OutlineParseActions::pointerTo(ParseType*, PointerModifier) {
    return opaque<ParseType>();
}

ParseType* OutlineParseActions::arrayOf(ParseType*, ParseExpr*) {
    return opaque<ParseType>();
}

void OutlineParseActions::declareTag(AggregateKind, const RWCString&) {}

ParseType* OutlineParseActions::defineAggregate(AggregateKind, const RWCString&, const ParseMemberList&) {
    return opaque<ParseType>();
}

ParseType* OutlineParseActions::findAggregate(AggregateKind, const RWCString&) {
    return opaque<ParseType>();
}

ParseMember* OutlineParseActions::field(const RWCString&, ParseType*) {
    return opaque<ParseMember>();
}

ParseMember* OutlineParseActions::bitField(const RWCString&, ParseType*, ParseExpr*) {
    return opaque<ParseMember>();
}

void OutlineParseActions::setFieldParameters(ParseMember*, const ParseParamList&) {}

ParseEnumerator* OutlineParseActions::enumerator(const RWCString& name, ParseExpr*) {
    // An enumerator is stored as an Expression that carries its name. defineEnum() converts the
    // handle back to the same type, so the two must change together.
    Expression named;
    named.declaredName = name.str();
    return toHandle<ParseEnumerator>(fromHandle<Expression>(make(std::move(named))));
}

ParseType* OutlineParseActions::defineEnum(const RWCString&, const ParseEnumeratorList& enumerators) {
    // Only here do the names become visible to isEnumValue().
    for (ParseEnumerator* value : enumerators)
        scope().enumerators.insert(fromHandle<Expression>(value)->declaredName);
    return opaque<ParseType>();
}

ParseType* OutlineParseActions::findEnum(const RWCString&) {
    return opaque<ParseType>();
}

ParseDef* OutlineParseActions::declareVariable(const RWCString& name, ParseType*, int) {
    scope().declarations.insert(name.str());
    return opaque<ParseDef>();
}

void OutlineParseActions::setFunctionPointerParameters(ParseDef*, const ParseParamList&) {}

void OutlineParseActions::initializeVariable(ParseDef*, ParseExpr*) {}

ParseExpr* OutlineParseActions::initializerList(const ParseExprList&) {
    return make({});
}

void OutlineParseActions::declareTypedef(const RWCString& name, ParseType*) {
    scope().typedefs.insert(name.str());
}

ParseParam* OutlineParseActions::declareParameter(const RWCString& name, ParseType*) {
    // Any reset has to happen before the name is added, or the next call of scope() would clear it
    // again.
    scope();
    // An unnamed parameter, as in void f(int), declares nothing.
    if (!name.isNull())
        pendingParameters_.push_back(name.str());
    return opaque<ParseParam>();
}

void OutlineParseActions::dropPendingParameters() {
    pendingParameters_.clear();
}

ParseDef* OutlineParseActions::declareFunction(const RWCString& name, const ParseParamList&, int) {
    scope().declarations.insert(name.str());
    // Prototypes are entered here as well; declarePrototype() takes the entry out again.
    KoCallList::instance().addFunction(name, currentFileName);
    return opaque<ParseDef>();
}

void OutlineParseActions::setFunctionResult(ParseDef*, ParseType*, int) {}

void OutlineParseActions::defineFunction(ParseDef*, ParseStmt*) {}

void OutlineParseActions::declarePrototype(ParseDef*) {
    // Removes the last entry, so it must follow its declareFunction() before another function is
    // added. The name stays declared, so later calls to it are still recorded.
    KoCallList::instance().removeLast();
    pendingParameters_.clear();
}

ParseExpr* OutlineParseActions::variable(const RWCString& name) {
    Expression reference;
    // An undeclared name still counts as a reference but keeps an empty name, so calling it
    // records nothing. Variables and parameters count as declared too, so a call through a
    // function pointer variable is recorded under that variable's name.
    if (visible(name.str(), &Scope::declarations))
        reference.declaredName = name.str();
    reference.reference = true;
    return make(std::move(reference));
}

ParseExpr* OutlineParseActions::elementAccess(ParseExpr* base, ParseExpr*) {
    const Expression& accessed = expression(base);
    // Both p[1] and (p + 1)[2] pass, while a constant base such as 5 gives null. The result has no
    // name, so calling table[0]() records no callee.
    if (!accessed.reference && !accessed.referencePlusOffset)
        return nullptr;
    return make({.reference = true});
}

ParseExpr* OutlineParseActions::dereference(ParseExpr* pointer) {
    // The index is ignored by elementAccess(), so null can be passed for it.
    return elementAccess(pointer, nullptr);
}

ParseExpr* OutlineParseActions::call(ParseExpr* function, const ParseExprList&) {
    const std::string& callee = expression(function).declaredName;
    if (!callee.empty())
        KoCallList::instance().addCall(callee);
    // The result counts as a reference, which lets f()->x and f()[0] through.
    return make({.reference = true});
}

ParseExpr* OutlineParseActions::member(ParseExpr* structure, const RWCString&, bool arrow) {
    const Expression& base = expression(structure);
    // An offset is accepted only with the arrow: (p + 1)->x passes, (p + 1).x gives null.
    if (!base.reference && !(arrow && base.referencePlusOffset))
        return nullptr;
    return make({.reference = true});
}

ParseExpr* OutlineParseActions::unary(UnaryOp, ParseExpr*) {
    return make({});
}

ParseExpr* OutlineParseActions::step(StepOp, ParseExpr* operand) {
    if (!expression(operand).reference)
        return nullptr;
    // The result stays a reference, so *p++ can be dereferenced.
    return make({.reference = true});
}

ParseExpr* OutlineParseActions::sizeOfExpression(ParseExpr*) {
    return make({});
}

ParseExpr* OutlineParseActions::sizeOfType(ParseType*) {
    return make({});
}

ParseExpr* OutlineParseActions::cast(ParseType*, ParseExpr*) {
    // The operand is not examined, so *(int*)16 is accepted although 16 alone is no reference.
    return make({.reference = true});
}

ParseExpr* OutlineParseActions::binary(BinaryOp op, ParseExpr* left, ParseExpr*) {
    // Only the left operand counts: p + 1 gets the offset flag and p + 1 - 2 keeps it, while 1 + p
    // does not. The sum is no reference itself, so it cannot be assigned to.
    const Expression& first = expression(left);
    bool offset =
        (op == BinaryOp::Add || op == BinaryOp::Minus) && (first.reference || first.referencePlusOffset);
    return make({.referencePlusOffset = offset});
}

ParseExpr* OutlineParseActions::conditional(ParseExpr*, ParseExpr*, ParseExpr*) {
    return make({});
}

ParseExpr* OutlineParseActions::assignment(std::optional<BinaryOp>, ParseExpr* left, ParseExpr*) {
    // A constant or a sum on the left gives null, for plain and compound assignments alike.
    if (!expression(left).reference)
        return nullptr;
    return make({.reference = true});
}

ParseExpr* OutlineParseActions::constant(ConstantKind, const RWCString&) {
    return make({});
}

ParseExpr* OutlineParseActions::enumConstant(const RWCString&) {
    return make({});
}

ParseExpr* OutlineParseActions::stringLiteral(const RWCString&) {
    return make({});
}

void OutlineParseActions::appendStringLiteral(ParseExpr*, const RWCString&) {}

// Statements are not kept; calls inside their expressions were already recorded when call() ran.
ParseStmt* OutlineParseActions::expressionStatement(const ParseExprList&, std::optional<int>) {
    return opaque<ParseStmt>();
}

ParseStmt* OutlineParseActions::unknownStatement(const RWCString&, std::optional<int>) {
    return opaque<ParseStmt>();
}

ParseStmt* OutlineParseActions::ifStatement(int, ParseExpr*, ParseStmt*) {
    return opaque<ParseStmt>();
}

ParseStmt* OutlineParseActions::ifElseStatement(int, int, ParseExpr*, ParseStmt*, ParseStmt*) {
    return opaque<ParseStmt>();
}

ParseStmt* OutlineParseActions::whileStatement(int, ParseExpr*, ParseStmt*) {
    return opaque<ParseStmt>();
}

ParseStmt* OutlineParseActions::doWhileStatement(int, ParseExpr*, ParseStmt*) {
    return opaque<ParseStmt>();
}

ParseStmt* OutlineParseActions::forStatement(int, ParseStmt*, ParseExpr*, ParseStmt*, ParseStmt*) {
    return opaque<ParseStmt>();
}

ParseStmt* OutlineParseActions::switchStatement(ParseExpr*, const ParseCaseList&) {
    return opaque<ParseStmt>();
}

ParseLabel* OutlineParseActions::switchLabel(int, ParseExpr*) {
    return opaque<ParseLabel>();
}

ParseStmt* OutlineParseActions::returnStatement(int, ParseExpr*) {
    return opaque<ParseStmt>();
}

ParseStmt* OutlineParseActions::breakStatement(int) {
    return opaque<ParseStmt>();
}

ParseStmt* OutlineParseActions::continueStatement(int) {
    return opaque<ParseStmt>();
}
