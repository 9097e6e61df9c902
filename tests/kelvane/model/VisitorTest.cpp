#include "model/KoBlock.h"
#include "model/KoBreak.h"
#include "expressions/KoCallVar.h"
#include "model/KoComment.h"
#include "model/KoContinue.h"
#include "model/KoDefFx.h"
#include "model/KoDefVar.h"
#include "model/KoExprInstr.h"
#include "model/KoForwardingVisitor.h"
#include "model/KoReturn.h"
#include "model/KoUnkown.h"
#include "ModelBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records every operation it reaches; with forwarding on it then passes the node on as its base does.
template <class Base> class Recorder : public Base {
public:
    std::vector<std::string> calls;

#define RECORD(Kind)                                                                                         \
    void visit##Kind(Kind* node) override {                                                                  \
        calls.push_back(#Kind);                                                                              \
        Base::visit##Kind(node);                                                                             \
    }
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
    std::function<void(KoVisitor&, KoBlock*)> accept;
    std::vector<std::string> direct;
    std::vector<std::string> forwarded;
};

template <class T> void acceptAndDelete(T* node, KoVisitor& visitor) {
    node->accept(visitor);
    delete node;
}

std::vector<Case> cases() {
    using V = std::vector<std::string>;
    return {
        {"KoInstruction", [](KoVisitor& v, KoBlock* b) { acceptAndDelete(new KoInstruction(b), v); },
         V{"KoInstruction"}, V{"KoInstruction"}},
        {"KoUnkown", [](KoVisitor& v, KoBlock* b) { acceptAndDelete(new KoUnkown(b, "x"), v); },
         V{"KoUnkown"}, V{"KoUnkown"}},
        {"KoComment", [](KoVisitor& v, KoBlock* b) { acceptAndDelete(new KoComment(b, "c", 0, 1), v); },
         V{"KoComment"}, V{"KoComment", "KoInstruction"}},
        {"KoExprInstr", [](KoVisitor& v, KoBlock* b) { acceptAndDelete(newExpressionStatement(b, {}), v); },
         V{"KoExprInstr"}, V{"KoExprInstr", "KoInstruction"}},
        {"KoReturn", [](KoVisitor& v, KoBlock* b) { acceptAndDelete(new KoReturn(b, nullptr), v); },
         V{"KoReturn"}, V{"KoReturn", "KoInstruction"}},
        {"KoContinue", [](KoVisitor& v, KoBlock* b) { acceptAndDelete(new KoContinue(b), v); },
         V{"KoContinue"}, V{"KoContinue", "KoInstruction"}},
        {"KoBreak", [](KoVisitor& v, KoBlock* b) { acceptAndDelete(new KoBreak(b), v); }, V{"KoBreak"},
         V{"KoBreak", "KoInstruction"}},
        {"KoBlock", [](KoVisitor& v, KoBlock* b) { acceptAndDelete(newBlock(b), v); }, V{"KoBlock"},
         V{"KoBlock", "KoInstruction"}},
        {"KoDef", [](KoVisitor& v, KoBlock* b) { acceptAndDelete(new KoDef(b, "d", 0), v); }, V{"KoDef"},
         V{"KoDef", "KoInstruction"}},
        {"KoDefVar",
         [](KoVisitor& v, KoBlock* b) { acceptAndDelete(new KoDefVar(b, "d", nullptr, {}, 0, nullptr), v); },
         V{"KoDefVar"}, V{"KoDefVar", "KoDef", "KoInstruction"}},
        {"KoDefFx", [](KoVisitor& v, KoBlock* b) { acceptAndDelete(new KoDefFx("f", b, {}, 0, nullptr), v); },
         V{"KoDef"}, V{"KoDef", "KoInstruction"}},
        {"KoExpression", [](KoVisitor& v, KoBlock*) { acceptAndDelete(new KoExpression, v); },
         V{"KoExpression"}, V{"KoExpression"}},
        {"KoCall", [](KoVisitor& v, KoBlock*) { acceptAndDelete(new KoCall, v); }, V{"KoCall"},
         V{"KoCall", "KoExpression"}},
        {"KoCallVar", [](KoVisitor& v, KoBlock* b) { acceptAndDelete(new KoCallVar("x", b), v); },
         V{"KoCallVar"}, V{"KoCallVar", "KoCall", "KoExpression"}},
    };
}

} // namespace

TEST(KoVisitor, AcceptCallsExactlyTheOperationOfTheNodesClass) {
    KoBlock* block = newBlock();
    for (const Case& c : cases()) {
        Recorder<KoVisitor> visitor;
        c.accept(visitor, block);
        EXPECT_EQ(visitor.calls, c.direct) << c.kind;
    }
    delete block;
}

TEST(KoForwardingVisitor, PassesEachKindUpToItsBaseKinds) {
    KoBlock* block = newBlock();
    for (const Case& c : cases()) {
        Recorder<KoForwardingVisitor> visitor;
        c.accept(visitor, block);
        EXPECT_EQ(visitor.calls, c.forwarded) << c.kind;
    }
    delete block;
}

TEST(KoForwardingVisitor, OverridingOnlyTheStatementBaseSeesEveryStatementButAnUnreadableOne) {
    struct Statements : KoForwardingVisitor {
        std::vector<std::string> seen;
        void visitKoInstruction(KoInstruction* statement) override {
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
    auto* ret = new KoReturn(block, newRead("x", block));
    block->addInstruction(ret);
    block->accept(plain);
    block->accept(forwarding);
    ret->accept(forwarding);
    std::ostringstream os;
    block->printSource(os);
    EXPECT_EQ(os.str(), "{\nreturn(x) ;\n}\n");
    KoExpression* value = ret->expression();
    delete block;
    delete value;
}
