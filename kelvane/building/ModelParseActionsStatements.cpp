// Statements. The body of an if, an else and a loop is always a block; the statements of a case group
// go into the group's own block (see openCaseBlock).
#include "building/ModelParseActions.h"

#include "building/ModelParseActionsHandles.h"
#include "expressions/KoCste.h"
#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoBreak.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoContinue.h"
#include "model/KoDoWhile.h"
#include "model/KoExprInstr.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoReturn.h"
#include "model/KoSwitch.h"
#include "model/KoSwitchLabel.h"
#include "model/KoUnkown.h"
#include "model/KoWhile.h"

using namespace ModelHandles;

namespace {

// Builds statement nodes from the handles of their parts and returns them as KoInstruction
// handles. A labelled statement needs two instructions where the grammar expects one, so it
// travels as a temporary block noted in labelledGroups_. That block ends in one of two ways:
// addStatementTo empties it into the surrounding block, or bodyBlock keeps it as the body of an if
// or a loop, and both strike it from the set. Optional parts pass through the two null-keeping
// helpers.
KoExpression* expression(ParseExpr* handle) {
    return handle ? node(handle) : nullptr;
}

// A part left out of the source, such as the init of for (;;), stays null in the model.
KoInstruction* statement(ParseStmt* handle) {
    return handle ? node(handle) : nullptr;
}

} // namespace

KoBlock* ModelParseActions::bodyBlock(ParseStmt* body) {
    KoInstruction* placed = statement(body);
    if (isKind<KoBlock>(placed)) {
        // From here on the group is an ordinary block. Left in the set, it would be taken apart by
        // a later addStatementTo, as would a new block that came to lie at its address. For a
        // block that is no group the erase does nothing.
        labelledGroups_.erase(static_cast<KoBlock*>(placed));
        return static_cast<KoBlock*>(placed);
    }
    // A single statement without braces, as in if (a) b = 1;, gets a block of its own with that
    // one instruction.
    auto* block = new KoBlock(program_, currentScope(), RWTPtrDlist<KoInstruction>());
    block->addInstruction(placed);
    return block;
}

ParseStmt* ModelParseActions::expressionStatement(const ParseExprList& expressions, std::optional<int> line) {
    auto* made = new KoExprInstr(program_, currentScope(), RWTPtrDlist<KoExpression>());
    for (ParseExpr* expression : expressions)
        made->addExpression(node(expression));
    if (line)
        made->setLine(*line);
    return handle(static_cast<KoInstruction*>(made));
}

ParseStmt* ModelParseActions::unknownStatement(const RWCString& text, std::optional<int> line) {
    auto* made = new KoUnkown(program_, currentScope(), text);
    if (line)
        made->setLine(*line);
    return handle(static_cast<KoInstruction*>(made));
}

ParseStmt* ModelParseActions::labelledStatement(const RWCString& label, int line, ParseStmt* labelled) {
    auto* mark = new KoUnkown(program_, currentScope(), label);
    mark->setLine(line);
    KoInstruction* placed = statement(labelled);
    // A label with nothing after it needs no group; the mark goes out alone.
    if (!placed)
        return handle(static_cast<KoInstruction*>(mark));
    auto* group = new KoBlock(program_, currentScope(), RWTPtrDlist<KoInstruction>());
    group->addInstruction(mark);
    // Going through addStatementTo flattens stacked labels: for a: b: x = 1; the inner group of b
    // and x = 1 is emptied into the new one, which then holds a, b and x = 1 side by side.
    addStatementTo(group, placed);
    labelledGroups_.insert(group);
    return handle(static_cast<KoInstruction*>(group));
}

// Adds one statement to a block, splicing in the contents if it is a labelled group. A block
// written with braces is not in the set and stays nested.
void ModelParseActions::addStatementTo(KoBlock* block, KoInstruction* placed) {
    auto group = placed && isKind<KoBlock>(placed) ? labelledGroups_.find(static_cast<KoBlock*>(placed))
                                                   : labelledGroups_.end();
    if (group == labelledGroups_.end()) {
        block->addInstruction(placed);
        return;
    }
    // The pointer is copied out first because the erase ends the iterator's life, and the entry
    // goes before the block is deleted so that the set never holds a dead address.
    KoBlock* held = *group;
    labelledGroups_.erase(group);
    // Taking from the front keeps the source order, and removeFirst gives null once the list is
    // empty. The instructions have left the group by the time it is deleted.
    while (KoInstruction* each = held->instructions().removeFirst())
        block->addInstruction(each);
    delete held;
}

ParseStmt* ModelParseActions::ifStatement(int ifLine, ParseExpr* condition, ParseStmt* thenPart) {
    KoBlock* thenBlock = bodyBlock(thenPart);
    return handle(static_cast<KoInstruction*>(
        new KoIfThen(program_, ifLine, node(condition), thenBlock, currentScope())));
}

ParseStmt* ModelParseActions::ifElseStatement(int ifLine, int elseLine, ParseExpr* condition,
                                              ParseStmt* thenPart, ParseStmt* elsePart) {
    KoBlock* thenBlock = bodyBlock(thenPart);
    KoBlock* elseBlock = bodyBlock(elsePart);
    return handle(static_cast<KoInstruction*>(
        new KoIfThenElse(program_, ifLine, elseLine, node(condition), thenBlock, elseBlock, currentScope())));
}

ParseStmt* ModelParseActions::whileStatement(int whileLine, ParseExpr* condition, ParseStmt* body) {
    KoBlock* block = bodyBlock(body);
    return handle(static_cast<KoInstruction*>(
        new KoWhile(program_, whileLine, node(condition), block, currentScope())));
}

ParseStmt* ModelParseActions::doWhileStatement(int doLine, ParseExpr* condition, ParseStmt* body) {
    KoBlock* block = bodyBlock(body);
    return handle(
        static_cast<KoInstruction*>(new KoDoWhile(program_, doLine, node(condition), block, currentScope())));
}

ParseStmt* ModelParseActions::forStatement(int forLine, ParseStmt* init, ParseExpr* condition,
                                           ParseStmt* step, ParseStmt* body) {
    KoBlock* block = bodyBlock(body);
    // for (;;) loops while the constant 1 holds.
    KoExpression* test = condition ? node(condition) : new KoCste(program_, 1);
    // A missing init or step is passed on as null, unlike the condition, which is given a
    // constant.
    return handle(static_cast<KoInstruction*>(
        new KoFor(program_, forLine, statement(init), test, statement(step), block, currentScope())));
}

ParseStmt* ModelParseActions::switchStatement(ParseExpr* selector, const ParseCaseList& cases) {
    auto* groups = new KoCases(program_, currentScope());
    for (ParseCase* group : cases)
        groups->add(node(group));
    return handle(
        static_cast<KoInstruction*>(new KoSwitch(program_, node(selector), groups, currentScope())));
}

// A default label has no value and so carries a null expression.
ParseLabel* ModelParseActions::switchLabel(int line, ParseExpr* value) {
    return handle(new KoSwitchLabel(program_, line, expression(value)));
}

// A plain return; has a null value in its node.
ParseStmt* ModelParseActions::returnStatement(int line, ParseExpr* value) {
    auto* made = new KoReturn(program_, currentScope(), expression(value));
    made->setLine(line);
    return handle(static_cast<KoInstruction*>(made));
}

ParseStmt* ModelParseActions::breakStatement(int line) {
    auto* made = new KoBreak(program_, currentScope());
    made->setLine(line);
    return handle(static_cast<KoInstruction*>(made));
}

ParseStmt* ModelParseActions::continueStatement(int line) {
    auto* made = new KoContinue(program_, currentScope());
    made->setLine(line);
    return handle(static_cast<KoInstruction*>(made));
}
