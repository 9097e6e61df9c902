// Control statements built in code as the parser builds them: every branch and body a block whose
// container is the block that holds the statement.
#pragma once

#include "ModelBuilders.h"
#include "TestProgram.h"
#include "expressions/KoAdd.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoCste.h"
#include "expressions/KoMult.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoDoWhile.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoSwitch.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"
#include "model/KoUnkown.h"
#include "model/KoWhile.h"

#include <initializer_list>
#include <string>
#include <utility>

// Makes a new node on each call. An expression records a single container, so call this once for
// each place where the variable appears instead of reusing a node.
inline KoCallVar* var(const char* name, KoBlock* block) {
    return new KoCallVar(testProgram(), name, block);
}

inline KoCste* num(int value) {
    return new KoCste(testProgram(), value);
}

// The statement name = value.
inline KoExprInstr* assign(KoBlock* block, const char* name, KoExpression* value) {
    return newExpressionStatement(block, {new KoAssignment(testProgram(), var(name, block), value)});
}

// The statement out = out * 10 + digit, which records the order in which statements ran.
inline KoExprInstr* appendDigit(KoBlock* block, KoExpression* digit) {
    return assign(block, "out",
                  new KoAdd(testProgram(), new KoMult(testProgram(), var("out", block), num(10)), digit));
}

// A block inside `outer` holding the given statements.
inline KoBlock* newBody(KoBlock* outer, std::initializer_list<KoInstruction*> statements) {
    // The statements may have been built for another block, often the outer one. Adding them here
    // makes this body their container.
    KoBlock* body = newBlock(outer);
    for (KoInstruction* statement : statements)
        body->addInstruction(statement);
    return body;
}

// The block takes the statement over and deletes it with itself; the returned pointer is for
// inspection and must not outlive the block.
inline KoIfThen* addIf(KoBlock* block, int line, KoExpression* condition, KoBlock* thenBlock) {
    auto* statement = new KoIfThen(testProgram(), line, condition, thenBlock, block);
    block->addInstruction(statement);
    return statement;
}

// An else-if is built by putting the second if into a block of its own and passing that block as
// elseBlock. The statement's own line is ifLine; elseLine is kept separately.
inline KoIfThenElse* addIfElse(KoBlock* block, int ifLine, int elseLine, KoExpression* condition,
                               KoBlock* thenBlock, KoBlock* elseBlock) {
    auto* statement =
        new KoIfThenElse(testProgram(), ifLine, elseLine, condition, thenBlock, elseBlock, block);
    block->addInstruction(statement);
    return statement;
}

// Works for loop classes whose constructor takes line, condition, body and block, such as KoWhile
// and KoDoWhile. Loop can't be deduced from the arguments, so the caller names it.
template <class Loop> Loop* addLoop(KoBlock* block, int line, KoExpression* condition, KoBlock* body) {
    auto* loop = new Loop(testProgram(), line, condition, body, block);
    block->addInstruction(loop);
    return loop;
}

// init and step may be null and then print as nothing. The callers express an endless loop with
// the condition num(1), not with a null condition.
inline KoFor* addFor(KoBlock* block, int line, KoInstruction* init, KoExpression* condition,
                     KoInstruction* step, KoBlock* body) {
    auto* loop = new KoFor(testProgram(), line, init, condition, step, body, block);
    block->addInstruction(loop);
    return loop;
}

// One case group: (line, value) pairs, a null value for default, then the group's statements.
struct CaseGroupSpec {
    std::initializer_list<std::pair<int, KoExpression*>> labels;
    KoBlock* body;
};

inline KoCase* newCaseGroup(const CaseGroupSpec& spec) {
    auto* labels = new KoSwitchLabels(testProgram());
    for (const auto& [line, value] : spec.labels)
        labels->add(new KoSwitchLabel(testProgram(), line, value));
    return new KoCase(testProgram(), labels, spec.body);
}

// The groups are collected in a KoCases first, because the switch is constructed around the
// finished list. An empty list of groups gives a switch with empty braces. The constructor takes
// no line, so it is set afterwards.
inline KoSwitch* addSwitch(KoBlock* block, int line, KoExpression* selector,
                           std::initializer_list<CaseGroupSpec> groups) {
    auto* cases = new KoCases(testProgram(), block);
    for (const CaseGroupSpec& group : groups)
        cases->add(newCaseGroup(group));
    auto* statement = new KoSwitch(testProgram(), selector, cases, block);
    statement->setLine(line);
    block->addInstruction(statement);
    return statement;
}
