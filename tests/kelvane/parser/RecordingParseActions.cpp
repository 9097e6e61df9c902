/*
 * Records a parse as text: the actions build nodes that hold source-like text, and declarations,
 * comments and placed statements also leave lines in an event list, in call order. The handles
 * given to the parser are these nodes, so a later action composes its text from the nodes of
 * earlier ones and copies what they say at that moment. Blocks form a chain from scope_ outwards;
 * statements and names go into the innermost one, and lookups walk the chain. Parameter names wait
 * in pendingParameters_ until a block adopts them or they are dropped. Two flags on expression
 * nodes decide which operands can be indexed, dereferenced, stepped or assigned to; the others are
 * refused with a null handle.
 */
#include "RecordingParseActions.h"

using Node = RecordingParseActions::Node;

namespace {

// Turns a parser handle back into the node behind it. The handle must come from toHandle in this
// class, since expressions, types, statements and the rest all share the one Node type.
template <class Handle> Node* node(Handle* handle) {
    return fromHandle<Node>(handle);
}

// The text goes between the operands in binary, and in front of "=" in assignment, so LShift gives
// "<<" in one and "<<=" in the other.
const char* binaryText(BinaryOp op) {
    switch (op) {
    case BinaryOp::Mult:
        return "*";
    case BinaryOp::Div:
        return "/";
    case BinaryOp::Modulo:
        return "%";
    case BinaryOp::Add:
        return "+";
    case BinaryOp::Minus:
        return "-";
    case BinaryOp::LShift:
        return "<<";
    case BinaryOp::RShift:
        return ">>";
    case BinaryOp::Lower:
        return "<";
    case BinaryOp::Greater:
        return ">";
    case BinaryOp::LowerEq:
        return "<=";
    case BinaryOp::GreaterEq:
        return ">=";
    case BinaryOp::Equal:
        return "==";
    case BinaryOp::NotEqual:
        return "!=";
    case BinaryOp::And:
        return "&";
    case BinaryOp::Xor:
        return "^";
    case BinaryOp::Or:
        return "|";
    case BinaryOp::AndAnd:
        return "&&";
    case BinaryOp::OrOr:
        return "||";
    }
    // Reached only by a value outside the cases above; it keeps the function returning a printable
    // text.
    return "?";
}

// The word is part of the keys in a block's tags as well as of the events, so declaring and
// finding a tag must both take it from here: "struct S" and "union S" are different keys.
std::string aggregateWord(AggregateKind kind) {
    return kind == AggregateKind::Struct ? "struct" : "union";
}

} // namespace

// newBlock links the new block to the current scope_, which must still be null here: the file
// block then ends the chain that visible walks, and closeBlock has nothing further out to go to.
RecordingParseActions::RecordingParseActions() {
    file_ = newBlock();
    scope_ = file_;
}

// nodes_ owns the nodes, and nothing here removes one, so handles stay good for the life of this
// object. Growing the vector moves only the unique_ptrs, not the nodes, so references to a node's
// text also survive further calls.
Node* RecordingParseActions::make(std::string text) {
    nodes_.push_back(std::make_unique<Node>());
    nodes_.back()->text = std::move(text);
    return nodes_.back().get();
}

// Links the block to the current scope but does not enter it; the caller sets scope_ itself.
Node* RecordingParseActions::newBlock() {
    Node* block = make("");
    block->isBlock = true;
    block->enclosing = scope_;
    return block;
}

// Matches from the start of the line and keeps the recorded order. The prefix "struct " finds
// definitions, for example, but not "tag struct S" or "unknown struct S".
std::vector<std::string> RecordingParseActions::eventsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& event : events_)
        if (event.starts_with(prefix))
            found.push_back(event);
    return found;
}

// Joins the statements with single spaces and descends into nested blocks, whose own text is
// empty: statements "a;" and a block holding "b;" give "{a; {b;}}". The result is a copy, so
// statements added to the block later do not show in it.
std::string RecordingParseActions::blockText(const Node* block) const {
    std::string text = "{";
    for (size_t i = 0; i < block->statements.size(); ++i)
        text += (i ? " " : "") + (block->statements[i]->isBlock ? blockText(block->statements[i])
                                                                : block->statements[i]->text);
    return text + "}";
}

// Bodies of if, else and loops are always blocks; a single statement gets a block of its own.
std::string RecordingParseActions::bodyText(Node* statement) const {
    // An absent body reads the same as an empty block.
    if (!statement)
        return "{}";
    if (statement->isBlock)
        return blockText(statement);
    return "{" + statement->text + "}";
}

// The separator goes between items only, so an empty list gives an empty text. The items must not
// be null.
template <class Handle>
std::string RecordingParseActions::listText(const std::vector<Handle*>& items,
                                            const std::string& separator) const {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i ? separator : "") + node(items[i])->text;
    return text;
}

// The member pointer chooses which of a block's sets to search: typedefs, enumerators or tags. The
// walk goes from the innermost open block to the file block, so names of a closed block are no
// longer found.
bool RecordingParseActions::visible(const std::string& name, std::set<std::string> Node::*names) const {
    for (const Node* block = scope_; block; block = block->enclosing)
        if ((block->*names).count(name))
            return true;
    return false;
}

bool RecordingParseActions::isTypedefName(const RWCString& name) {
    return visible(name.str(), &Node::typedefs);
}

bool RecordingParseActions::isEnumValue(const RWCString& name) {
    return visible(name.str(), &Node::enumerators);
}

// The comment goes straight into the current block, not through addStatement, so it leaves a
// "comment" event but no "stmt" one. It still shows in the text of the block around it.
void RecordingParseActions::addComment(const RWCString& text, int kind, int line) {
    events_.push_back("comment " + std::to_string(kind) + "@" + std::to_string(line) + " " + text.str());
    Node* comment = make("/*" + text.str() + "*/");
    comment->line = line;
    scope_->statements.push_back(comment);
}

// The new block becomes the scope but is not yet a statement of the one around it; that takes a
// later addStatement, or its use as a body.
ParseStmt* RecordingParseActions::openBlock() {
    Node* block = newBlock();
    scope_ = block;
    // The first block opened after a parameter list takes the waiting names, so parameters a and b
    // give "adopt a, b". Clearing them keeps blocks nested in the body from adopting them again.
    if (!pendingParameters_.empty()) {
        std::string names;
        for (const std::string& name : pendingParameters_)
            names += (names.empty() ? "" : ", ") + name;
        events_.push_back("adopt " + names);
        pendingParameters_.clear();
    }
    return toHandle<ParseStmt>(block);
}

// Stays at the file block when there is nothing further out, so scope_ is never null after a
// surplus close.
void RecordingParseActions::closeBlock() {
    if (scope_->enclosing)
        scope_ = scope_->enclosing;
}

// Unlike openBlock, this adopts no parameters and returns no handle: closeCaseBlock finds the
// block through scope_, so inner blocks must be closed before it.
void RecordingParseActions::openCaseBlock() {
    scope_ = newBlock();
}

ParseCase* RecordingParseActions::closeCaseBlock(const ParseLabelList& labels) {
    // The text is taken before scope_ moves outwards, while it is still the case block. Labels 1
    // and 2 over a break give "case 1: case 2: {break;}".
    Node* group = make(listText(labels, " ") + " " + blockText(scope_));
    if (scope_->enclosing)
        scope_ = scope_->enclosing;
    return toHandle<ParseCase>(group);
}

void RecordingParseActions::addStatement(ParseStmt* statement) {
    Node* placed = node(statement);
    std::string text = placed->isBlock ? blockText(placed) : placed->text;
    events_.push_back("stmt " + text + (placed->line >= 0 ? " @" + std::to_string(placed->line) : ""));
    scope_->statements.push_back(placed);
}

ParseType* RecordingParseActions::basicType(const RWCString& name) {
    return toHandle<ParseType>(make(name.str()));
}

ParseType* RecordingParseActions::voidType() {
    return toHandle<ParseType>(make("void"));
}

ParseType* RecordingParseActions::typedefType(const RWCString& name) {
    return toHandle<ParseType>(make(name.str()));
}

// The order of the words is fixed whatever the order in the source: both bits set on int give
// "const volatile int". The second argument leaves no trace in the text.
ParseType* RecordingParseActions::qualifiedType(int qualifiers, int, ParseType* type) {
    std::string text;
    if (qualifiers & QualifierCode::Const)
        text += "const ";
    if (qualifiers & QualifierCode::Volatile)
        text += "volatile ";
    return toHandle<ParseType>(make(text + node(type)->text));
}

// The star follows the pointee, so a pointer to a far pointer to char reads "char far**". A
// modifier other than Near or Far gives the plain star.
ParseType* RecordingParseActions::pointerTo(ParseType* pointee, PointerModifier modifier) {
    const char* star = modifier == PointerModifier::Near  ? " near*"
                       : modifier == PointerModifier::Far ? " far*"
                                                          : "*";
    return toHandle<ParseType>(make(node(pointee)->text + star));
}

// A null dimension stands for an open array and gives "[]".
ParseType* RecordingParseActions::arrayOf(ParseType* element, ParseExpr* dimension) {
    return toHandle<ParseType>(
        make(node(element)->text + "[" + (dimension ? node(dimension)->text : "") + "]"));
}

// Makes the tag known before its members are, so a findAggregate from here on, even inside the
// definition, does not report it as unknown.
void RecordingParseActions::declareTag(AggregateKind kind, const RWCString& tag) {
    events_.push_back("tag " + aggregateWord(kind) + " " + tag.str());
    scope_->tags.insert(aggregateWord(kind) + " " + tag.str());
}

// The event lists the members in either case: "struct P {int x; int y}".
ParseType* RecordingParseActions::defineAggregate(AggregateKind kind, const RWCString& tag,
                                                  const ParseMemberList& members) {
    std::string name = aggregateWord(kind) + (tag.isNull() ? "" : " " + tag.str());
    events_.push_back(name + " {" + listText(members, "; ") + "}");
    if (!tag.isNull())
        scope_->tags.insert(name);
    // A tagged type is named by its tag alone from here on. Without a tag there is no name to
    // refer to, so the type's text carries the members.
    return toHandle<ParseType>(make(tag.isNull() ? name + " {" + listText(members, "; ") + "}" : name));
}

// An unknown tag is only reported, not added to the scope: the caller still gets a usable type,
// and each further lookup reports it again.
ParseType* RecordingParseActions::findAggregate(AggregateKind kind, const RWCString& tag) {
    std::string name = aggregateWord(kind) + " " + tag.str();
    if (!visible(name, &Node::tags))
        events_.push_back("unknown " + name);
    return toHandle<ParseType>(make(name));
}

ParseMember* RecordingParseActions::field(const RWCString& name, ParseType* type) {
    return toHandle<ParseMember>(make(node(type)->text + " " + name.str()));
}

// A null name is an unnamed bit field, written "int : 3" rather than "int x : 3".
ParseMember* RecordingParseActions::bitField(const RWCString& name, ParseType* type, ParseExpr* width) {
    return toHandle<ParseMember>(
        make(node(type)->text + (name.isNull() ? "" : " " + name.str()) + " : " + node(width)->text));
}

// Extends the member's own text, so it must run before defineAggregate copies that text into its
// event.
void RecordingParseActions::setFieldParameters(ParseMember* field, const ParseParamList& parameters) {
    node(field)->text += "(" + listText(parameters, ", ") + ")";
}

ParseEnumerator* RecordingParseActions::enumerator(const RWCString& name, ParseExpr* value) {
    return toHandle<ParseEnumerator>(make(name.str() + (value ? " = " + node(value)->text : "")));
}

// The tag and the enumerators go into the current block, so they disappear from lookups when it
// closes. Without a tag the type reads just "enum", with the values only in the event.
ParseType* RecordingParseActions::defineEnum(const RWCString& tag, const ParseEnumeratorList& enumerators) {
    std::string name = "enum" + (tag.isNull() ? "" : " " + tag.str());
    events_.push_back(name + " {" + listText(enumerators, ", ") + "}");
    for (ParseEnumerator* value : enumerators) {
        // The enumerator's name is recovered from its text, up to the first space: "A = 1" gives
        // "A". Without a value there is no space, find returns npos and substr takes the whole
        // text.
        const std::string& text = node(value)->text;
        scope_->enumerators.insert(text.substr(0, text.find(' ')));
    }
    if (!tag.isNull())
        scope_->tags.insert(name);
    return toHandle<ParseType>(make(name));
}

ParseType* RecordingParseActions::findEnum(const RWCString& tag) {
    std::string name = "enum " + tag.str();
    if (!visible(name, &Node::tags))
        events_.push_back("unknown " + name);
    return toHandle<ParseType>(make(name));
}

// The returned node holds only the name, which is what the later "fnptr" and "init" events print;
// the type and storage class appear in this event alone.
ParseDef* RecordingParseActions::declareVariable(const RWCString& name, ParseType* type, int storageClass) {
    events_.push_back("var " + name.str() + " : " + node(type)->text + " sc" + std::to_string(storageClass));
    return toHandle<ParseDef>(make(name.str()));
}

void RecordingParseActions::setFunctionPointerParameters(ParseDef* variable,
                                                         const ParseParamList& parameters) {
    events_.push_back("fnptr " + node(variable)->text + "(" + listText(parameters, ", ") + ")");
}

void RecordingParseActions::initializeVariable(ParseDef* variable, ParseExpr* initializer, int) {
    events_.push_back("init " + node(variable)->text + " = " + node(initializer)->text);
}

ParseExpr* RecordingParseActions::initializerList(const ParseExprList& elements) {
    return toHandle<ParseExpr>(make("{" + listText(elements, ", ") + "}"));
}

// From this call until the current block closes, isTypedefName answers true for the name.
void RecordingParseActions::declareTypedef(const RWCString& name, ParseType* type) {
    events_.push_back("typedef " + name.str() + " : " + node(type)->text);
    scope_->typedefs.insert(name.str());
}

// The name is also queued for the body that may follow. It stays queued until openBlock,
// declarePrototype or dropPendingParameters empties the list.
ParseParam* RecordingParseActions::declareParameter(const RWCString& name, ParseType* type) {
    pendingParameters_.push_back(name.str());
    return toHandle<ParseParam>(make(node(type)->text + (name.isNull() ? "" : " " + name.str())));
}

// For parameter lists with no body of their own; otherwise the next block opened would adopt their
// names.
void RecordingParseActions::dropPendingParameters() {
    pendingParameters_.clear();
}

// First of the events about a function: "function f(int a) sc0" is followed by setFunctionResult's
// "result f : int sc0" and then "define" or "prototype", all tied together by the name in the
// returned node.
ParseDef* RecordingParseActions::declareFunction(const RWCString& name, const ParseParamList& parameters,
                                                 int storageClass) {
    events_.push_back("function " + name.str() + "(" + listText(parameters, ", ") + ") sc" +
                      std::to_string(storageClass));
    return toHandle<ParseDef>(make(name.str()));
}

void RecordingParseActions::setFunctionResult(ParseDef* function, ParseType* resultType, int storageClass) {
    events_.push_back("result " + node(function)->text + " : " + node(resultType)->text + " sc" +
                      std::to_string(storageClass));
}

// The body must be a block with its statements already in it, since blockText reads only the
// statement list. The function is recorded as an event and does not become a statement of the file
// block.
void RecordingParseActions::defineFunction(ParseDef* function, ParseStmt* body) {
    events_.push_back("define " + node(function)->text + " " + blockText(node(body)));
}

void RecordingParseActions::declarePrototype(ParseDef* function) {
    events_.push_back("prototype " + node(function)->text);
    // A prototype has no body to adopt its parameters, so they must not wait for the next
    // function's block.
    pendingParameters_.clear();
}

ParseExpr* RecordingParseActions::variable(const RWCString& name) {
    Node* reference = make(name.str());
    reference->reference = true;
    return toHandle<ParseExpr>(reference);
}

// Accepts a reference, or a reference with something added or subtracted, as the base; null
// refuses the rest, such as a constant. The result is a reference again, so a[1][2] can be built
// step by step.
ParseExpr* RecordingParseActions::elementAccess(ParseExpr* base, ParseExpr* index) {
    if (!node(base)->reference && !node(base)->referencePlusOffset)
        return nullptr;
    Node* access = make(node(base)->text + "[" + node(index)->text + "]");
    access->reference = true;
    return toHandle<ParseExpr>(access);
}

// Has the same condition as elementAccess: with p a variable, the node "(p + 1)" passes and gives
// "(*(p + 1))".
ParseExpr* RecordingParseActions::dereference(ParseExpr* pointer) {
    if (!node(pointer)->reference && !node(pointer)->referencePlusOffset)
        return nullptr;
    Node* access = make("(*" + node(pointer)->text + ")");
    access->reference = true;
    return toHandle<ParseExpr>(access);
}

// Marks the result as a reference so that it can be the base of a further access, as in f(1)[2] or
// f(1)->x.
ParseExpr* RecordingParseActions::call(ParseExpr* function, const ParseExprList& arguments) {
    Node* result = make(node(function)->text + "(" + listText(arguments, ", ") + ")");
    result->reference = true;
    return toHandle<ParseExpr>(result);
}

ParseExpr* RecordingParseActions::member(ParseExpr* structure, const RWCString& name, bool arrow) {
    Node* base = node(structure);
    // The dot needs a plain reference, while the arrow also takes one with an offset: (p + 1)->x
    // is built, (p + 1).x is refused.
    if (!base->reference && !(arrow && base->referencePlusOffset))
        return nullptr;
    Node* access = make(base->text + (arrow ? "->" : ".") + name.str());
    access->reference = true;
    return toHandle<ParseExpr>(access);
}

// An operator other than the three tested is written as "!". The result is not marked as a
// reference, so step and assignment refuse it as their operand.
ParseExpr* RecordingParseActions::unary(UnaryOp op, ParseExpr* operand) {
    const char* sign = op == UnaryOp::AddressOf    ? "&"
                       : op == UnaryOp::Minus      ? "-"
                       : op == UnaryOp::Complement ? "~"
                                                   : "!";
    return toHandle<ParseExpr>(make(std::string("(") + sign + node(operand)->text + ")"));
}

// Needs a plain reference; an offset one such as p + 1 is refused. The result is marked as a
// reference so that it can be used as a pointer: *p++ becomes "(*(p++))".
ParseExpr* RecordingParseActions::step(StepOp op, ParseExpr* operand) {
    if (!node(operand)->reference)
        return nullptr;
    const std::string& text = node(operand)->text;
    std::string result;
    switch (op) {
    case StepOp::PreIncrement:
        result = "(++" + text + ")";
        break;
    case StepOp::PreDecrement:
        result = "(--" + text + ")";
        break;
    case StepOp::PostIncrement:
        result = "(" + text + "++)";
        break;
    case StepOp::PostDecrement:
        result = "(" + text + "--)";
        break;
    }
    Node* stepped = make(result);
    stepped->reference = true;
    return toHandle<ParseExpr>(stepped);
}

// The "+" in front of the operand shows the promoted flag: "sizeof(+c)" against "sizeof(c)".
ParseExpr* RecordingParseActions::sizeOfExpression(ParseExpr* operand, bool promoted) {
    return toHandle<ParseExpr>(
        make("sizeof(" + std::string(promoted ? "+" : "") + node(operand)->text + ")"));
}

// The word "type" tells this apart from sizeOfExpression, as otherwise a type and a variable of
// the same name would read alike.
ParseExpr* RecordingParseActions::sizeOfType(ParseType* type) {
    return toHandle<ParseExpr>(make("sizeof(type " + node(type)->text + ")"));
}

// The result is a reference whatever the operand was, so a member access through a cast pointer is
// accepted.
ParseExpr* RecordingParseActions::cast(ParseType* type, ParseExpr* operand) {
    Node* result = make("((" + node(type)->text + ")" + node(operand)->text + ")");
    result->reference = true;
    return toHandle<ParseExpr>(result);
}

// The parentheses make the grouping visible, so a test can check precedence: a + b * c gives "(a +
// (b * c))".
ParseExpr* RecordingParseActions::binary(BinaryOp op, ParseExpr* left, ParseExpr* right) {
    Node* result = make("(" + node(left)->text + " " + binaryText(op) + " " + node(right)->text + ")");
    // Only the left operand counts: p + 1 gets the mark and 1 + p does not. The mark carries on
    // through a chain, so p + 1 - 2 still has it.
    if (op == BinaryOp::Add || op == BinaryOp::Minus)
        result->referencePlusOffset = node(left)->reference || node(left)->referencePlusOffset;
    return toHandle<ParseExpr>(result);
}

ParseExpr* RecordingParseActions::conditional(ParseExpr* condition, ParseExpr* whenTrue,
                                              ParseExpr* whenFalse) {
    return toHandle<ParseExpr>(make("(" + node(condition)->text + " ? " + node(whenTrue)->text + " : " +
                                    node(whenFalse)->text + ")"));
}

// Without an operator this is a plain "="; with Add it gives "(a += 1)". The target must be a
// reference, and the result is one too, which lets an assignment serve as the base of an access.
ParseExpr* RecordingParseActions::assignment(std::optional<BinaryOp> op, ParseExpr* left, ParseExpr* right) {
    if (!node(left)->reference)
        return nullptr;
    std::string sign = op ? std::string(binaryText(*op)) + "=" : "=";
    Node* result = make("(" + node(left)->text + " " + sign + " " + node(right)->text + ")");
    result->reference = true;
    return toHandle<ParseExpr>(result);
}

ParseExpr* RecordingParseActions::constant(ConstantKind, const RWCString& text) {
    return toHandle<ParseExpr>(make(text.str()));
}

// The prefix shows that the name was taken as an enumerator; variable would give the bare name.
ParseExpr* RecordingParseActions::enumConstant(const RWCString& name) {
    return toHandle<ParseExpr>(make("enum:" + name.str()));
}

ParseExpr* RecordingParseActions::stringLiteral(const RWCString& text) {
    return toHandle<ParseExpr>(make(text.str()));
}

// Changes the literal in place, so all pieces must be joined before an expression copies its text.
void RecordingParseActions::appendStringLiteral(ParseExpr* literal, const RWCString& text) {
    node(literal)->text += text.str();
}

// A missing line also leaves out the semicolon, giving "a, b" instead of "a, b;". That form fits
// the header of a for, where forStatement writes the separators itself.
ParseStmt* RecordingParseActions::expressionStatement(const ParseExprList& expressions,
                                                      std::optional<int> line) {
    Node* statement = make(listText(expressions, ", ") + (line ? ";" : ""));
    statement->line = line.value_or(-1);
    return toHandle<ParseStmt>(statement);
}

ParseStmt* RecordingParseActions::unknownStatement(const RWCString& text, std::optional<int> line) {
    Node* statement = make("<" + text.str() + ">;");
    statement->line = line.value_or(-1);
    return toHandle<ParseStmt>(statement);
}

// The statement may be null, which leaves the label alone. Label L before x = 1 gives "<L>; (x =
// 1);", and the node takes the label's line.
ParseStmt* RecordingParseActions::labelledStatement(const RWCString& label, int line, ParseStmt* statement) {
    std::string text = "<" + label.str() + ">;";
    if (Node* placed = node(statement))
        text += " " + (placed->isBlock ? blockText(placed) : placed->text);
    Node* labelled = make(text);
    labelled->line = line;
    return toHandle<ParseStmt>(labelled);
}

ParseStmt* RecordingParseActions::ifStatement(int ifLine, ParseExpr* condition, ParseStmt* thenPart) {
    Node* statement = make("if (" + node(condition)->text + ") " + bodyText(node(thenPart)));
    statement->line = ifLine;
    return toHandle<ParseStmt>(statement);
}

// A node has room for one line, which is that of the if, so the else line goes into the text: "if
// (a) {x;} else@5 {y;}".
ParseStmt* RecordingParseActions::ifElseStatement(int ifLine, int elseLine, ParseExpr* condition,
                                                  ParseStmt* thenPart, ParseStmt* elsePart) {
    Node* statement = make("if (" + node(condition)->text + ") " + bodyText(node(thenPart)) + " else@" +
                           std::to_string(elseLine) + " " + bodyText(node(elsePart)));
    statement->line = ifLine;
    return toHandle<ParseStmt>(statement);
}

ParseStmt* RecordingParseActions::whileStatement(int whileLine, ParseExpr* condition, ParseStmt* body) {
    Node* statement = make("while (" + node(condition)->text + ") " + bodyText(node(body)));
    statement->line = whileLine;
    return toHandle<ParseStmt>(statement);
}

ParseStmt* RecordingParseActions::doWhileStatement(int doLine, ParseExpr* condition, ParseStmt* body) {
    Node* statement = make("do " + bodyText(node(body)) + " while (" + node(condition)->text + ");");
    statement->line = doLine;
    return toHandle<ParseStmt>(statement);
}

// Each part of the header may be null and leaves its place empty, so a loop without any reads "for
// (; ; ) {}".
ParseStmt* RecordingParseActions::forStatement(int forLine, ParseStmt* init, ParseExpr* condition,
                                               ParseStmt* step, ParseStmt* body) {
    Node* statement =
        make("for (" + (init ? node(init)->text : "") + "; " + (condition ? node(condition)->text : "") +
             "; " + (step ? node(step)->text : "") + ") " + bodyText(node(body)));
    statement->line = forLine;
    return toHandle<ParseStmt>(statement);
}

// The cases come complete from closeCaseBlock, with labels and statements in their text, so they
// are only joined here.
ParseStmt* RecordingParseActions::switchStatement(ParseExpr* selector, const ParseCaseList& cases) {
    return toHandle<ParseStmt>(make("switch (" + node(selector)->text + ") {" + listText(cases, " ") + "}"));
}

// A null value means default. The line stays on the label's node, as closeCaseBlock copies only
// the text.
ParseLabel* RecordingParseActions::switchLabel(int line, ParseExpr* value) {
    Node* label = make(value ? "case " + node(value)->text + ":" : "default:");
    label->line = line;
    return toHandle<ParseLabel>(label);
}

// A null value gives the bare "return;".
ParseStmt* RecordingParseActions::returnStatement(int line, ParseExpr* value) {
    Node* statement = make(value ? "return " + node(value)->text + ";" : "return;");
    statement->line = line;
    return toHandle<ParseStmt>(statement);
}

ParseStmt* RecordingParseActions::breakStatement(int line) {
    Node* statement = make("break;");
    statement->line = line;
    return toHandle<ParseStmt>(statement);
}

ParseStmt* RecordingParseActions::continueStatement(int line) {
    Node* statement = make("continue;");
    statement->line = line;
    return toHandle<ParseStmt>(statement);
}
