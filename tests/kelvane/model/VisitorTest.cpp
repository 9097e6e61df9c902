/*
 * Checks which operations of a visitor are called when a node accepts it, for a plain visitor and
 * for a forwarding one. A table makes one node for each case and lists the calls expected from
 * both visitors, while a recorder derived from either visitor collects the calls really made. Two
 * more tests override a single operation or none, and look at which statements arrive and at what
 * the block prints afterwards.
 */
#include "ModelBuilders.h"
#include "TestProgram.h"
#include "expressions/KoCallVar.h"
#include "model/KoBlock.h"
#include "model/KoBreak.h"
#include "model/KoComment.h"
#include "model/KoContinue.h"
#include "model/KoDefFx.h"
#include "model/KoDefVar.h"
#include "model/KoExprInstr.h"
#include "model/KoForwardingVisitor.h"
#include "model/KoReturn.h"
#include "model/KoUnkown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records every operation it reaches; with forwarding on it then passes the node on as its base does.
template <class Base> class Recorder : public Base {
public:
    // Holds the names in the order of the calls. The order is compared too, so a kind has to come
    // before its base kinds.
    std::vector<std::string> calls;

// The name is stored before the base is called, because a forwarding base calls further operations
// on this same object and these add their own names. A KoDefVar node thus gives KoDefVar, KoDef,
// KoInstruction.
#define RECORD(Kind)                                                                                         \
    void visit##Kind(Kind* node) override {                                                                  \
        calls.push_back(#Kind);                                                                              \
        Base::visit##Kind(node);                                                                             \
    }
    // KoDefFx has no entry in this list; such a node is recorded as KoDef.
    RECORD(KoUnkown)
    RECORD(KoComment)
    RECORD(KoExprInstr)
    RECORD(KoCall)
    RECORD(KoReturn)
    RECORD(KoContinue)
    RECORD(KoBreak)
    RECORD(KoDefVar)
    RECORD(KoDef)
    RECORD(KoCallVar)
    RECORD(KoBlock)
    RECORD(KoInstruction)
    RECORD(KoExpression)
#undef RECORD
};

struct Case {
    const char* kind;
    // Takes the visitor as a KoVisitor reference, so that one table serves both kinds of recorder.
    std::function<void(KoVisitor&, KoBlock*)> accept;
    std::vector<std::string> direct;    // what a plain visitor is called with
    std::vector<std::string> forwarded; // what a forwarding visitor is called with
};

// Makes the node in the block, lets the visitor visit it and deletes it again.
template <class Make> std::function<void(KoVisitor&, KoBlock*)> accepting(Make make) {
    // The builder is captured by copy because the returned function outlives this call. The block
    // is only handed to the builder; the node is not added to it here, so deleting the node leaves
    // no entry of it in the block's list.
    return [make](KoVisitor& visitor, KoBlock* block) {
        auto* node = make(block);
        node->accept(visitor);
        delete node;
    };
}

// Builds the table anew at each call. Its order matters to the test of the statement base, which
// lists what it has seen across all cases.
std::vector<Case> cases() {
    using V = std::vector<std::string>;
    // A forwarded list climbs from the node's kind to KoInstruction or KoExpression. KoUnkown is
    // the exception and ends at itself.
    return {
        {"KoInstruction", accepting([](KoBlock* b) { return new KoInstruction(testProgram(), b); }),
         V{"KoInstruction"}, V{"KoInstruction"}},
        {"KoUnkown", accepting([](KoBlock* b) { return new KoUnkown(testProgram(), b, "x"); }), V{"KoUnkown"},
         V{"KoUnkown"}},
        {"KoComment", accepting([](KoBlock* b) { return new KoComment(testProgram(), b, "c", 0, 1); }),
         V{"KoComment"}, V{"KoComment", "KoInstruction"}},
        {"KoExprInstr", accepting([](KoBlock* b) { return newExpressionStatement(b, {}); }), V{"KoExprInstr"},
         V{"KoExprInstr", "KoInstruction"}},
        {"KoReturn", accepting([](KoBlock* b) { return new KoReturn(testProgram(), b, nullptr); }),
         V{"KoReturn"}, V{"KoReturn", "KoInstruction"}},
        {"KoContinue", accepting([](KoBlock* b) { return new KoContinue(testProgram(), b); }),
         V{"KoContinue"}, V{"KoContinue", "KoInstruction"}},
        {"KoBreak", accepting([](KoBlock* b) { return new KoBreak(testProgram(), b); }), V{"KoBreak"},
         V{"KoBreak", "KoInstruction"}},
        {"KoBlock", accepting([](KoBlock* b) { return newBlock(b); }), V{"KoBlock"},
         V{"KoBlock", "KoInstruction"}},
        {"KoDef", accepting([](KoBlock* b) { return new KoDef(testProgram(), b, "d", 0); }), V{"KoDef"},
         V{"KoDef", "KoInstruction"}},
        {"KoDefVar",
         accepting([](KoBlock* b) { return new KoDefVar(testProgram(), b, "d", nullptr, {}, 0, nullptr); }),
         V{"KoDefVar"}, V{"KoDefVar", "KoDef", "KoInstruction"}},
        {"KoDefFx", accepting([](KoBlock* b) { return new KoDefFx(testProgram(), "f", b, {}, 0, nullptr); }),
         V{"KoDef"}, V{"KoDef", "KoInstruction"}},
        {"KoExpression", accepting([](KoBlock*) { return new KoExpression(testProgram()); }),
         V{"KoExpression"}, V{"KoExpression"}},
        {"KoCall", accepting([](KoBlock*) { return new KoCall(testProgram()); }), V{"KoCall"},
         V{"KoCall", "KoExpression"}},
        {"KoCallVar", accepting([](KoBlock* b) { return new KoCallVar(testProgram(), "x", b); }),
         V{"KoCallVar"}, V{"KoCallVar", "KoCall", "KoExpression"}},
    };
}

// Lets a recording visitor of the given kind visit every case and compares its calls with the expected ones.
template <class Visitor> void expectCalls(std::vector<std::string> Case::*expected) {
    KoBlock* block = newBlock();
    for (const Case& c : cases()) {
        // A new recorder for each case keeps the calls of earlier nodes out of the comparison.
        Recorder<Visitor> visitor;
        c.accept(visitor, block);
        // The pointer to member selects the direct or the forwarded list of the case.
        EXPECT_EQ(visitor.calls, c.*expected) << c.kind;
    }
    delete block;
}

} // namespace

TEST(KoVisitor, AcceptCallsExactlyTheOperationOfTheNodesClass) {
    expectCalls<KoVisitor>(&Case::direct);
}

TEST(KoForwardingVisitor, PassesEachKindUpToItsBaseKinds) {
    expectCalls<KoForwardingVisitor>(&Case::forwarded);
}

TEST(KoForwardingVisitor, OverridingOnlyTheStatementBaseSeesEveryStatementButAnUnreadableOne) {
    struct Statements : KoForwardingVisitor {
        std::vector<std::string> seen;
        void visitKoInstruction(KoInstruction* statement) override {
            // The name is asked of the node and not taken from the operation, so KoDefFx shows up
            // under its own name although its call came by way of KoDef. Expressions end in
            // KoExpression and do not arrive here.
            seen.emplace_back(statement->className());
        }
    } visitor;
    KoBlock* block = newBlock();
    for (const Case& c : cases())
        c.accept(visitor, block);
    EXPECT_EQ(visitor.seen,
              (std::vector<std::string>{"KoInstruction", "KoComment", "KoExprInstr", "KoReturn", "KoContinue",
                                        "KoBreak", "KoBlock", "KoDef", "KoDefVar", "KoDefFx"}));
    delete block;
}

TEST(KoVisitor, VisitorOverridingNothingLeavesTheModelAlone) {
    KoVisitor plain;
    KoForwardingVisitor forwarding;
    KoBlock* block = newBlock();
    auto* ret = new KoReturn(testProgram(), block, newRead("x", block));
    block->addInstruction(ret);
    block->accept(plain);
    block->accept(forwarding);
    // Visits the return directly too, so the test covers it whether or not visiting the block goes
    // on to its statements.
    ret->accept(forwarding);
    SourceText os;
    block->printSource(os);
    EXPECT_EQ(os.str(), "{\nreturn(x) ;\n}\n");
    // Has to be fetched before the block is deleted: the return is left to the block, and its
    // value is deleted separately.
    KoExpression* value = ret->expression();
    delete block;
    delete value;
}
