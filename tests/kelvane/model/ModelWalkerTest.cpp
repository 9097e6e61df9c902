// The order in which the walker enters and leaves statements and expressions, and what leaving a node's
// parts out skips.
#include "ControlBuilders.h"
#include "TestProgram.h"
#include "expressions/KoCallFx.h"
#include "model/KoModelWalker.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Records a variable or constant by its text, any other node by its class, and a statement it leaves as
// "/" and its class. Leaves out the parts of the nodes of class `pruned`.
class RecordingWalker : public KoModelWalker {
public:
    using KoModelWalker::Skip;

    // valueFirst and skip go to the base class, which then decides on order and parts by itself,
    // while pruned works through the results of enter(). The values of Skip are bits and can be
    // joined with |.
    explicit RecordingWalker(std::string pruned = "", bool valueFirst = false, unsigned skip = Skip::None)
        : KoModelWalker(Parts::Live, valueFirst ? Order::ValueFirst : Order::Evaluation, skip),
          pruned_(std::move(pruned)) {}

    std::vector<std::string> seen;

private:
    // Records the statement before comparing, so a pruned one still appears in seen. Returning
    // false makes the walker pass over its parts.
    bool enter(KoInstruction* statement) override {
        seen.emplace_back(statement->className());
        return statement->className() != pruned_;
    }
    bool enter(KoExpression* expression) override {
        // The comparison below uses the recorded text, so a variable or constant is matched by
        // that text and not by its class. Nothing is recorded on leaving an expression, so seen
        // shows the nesting of statements but not of expressions.
        SourceText text;
        if (isAnyKind<KoCallVar, KoCste>(expression))
            expression->printSource(text);
        else
            text << expression->className();
        seen.push_back(text.str());
        return text.str() != pruned_;
    }
    void leave(KoInstruction* statement) override {
        seen.push_back("/" + std::string(statement->className()));
    }

    std::string pruned_;
};

} // namespace

namespace {

// A for loop whose body holds an if-else, then a switch with one labelled case group.
KoBlock* loopAndSwitch() {
    KoBlock* block = newBlock();
    addFor(block, 1, assign(block, "i", num(0)), var("n", block),
           assign(block, "i", new KoAdd(testProgram(), var("i", block), num(1))), newBody(block, {}));
    // The for is the first statement of the block, so the cast holds. Its body is fetched because
    // the if-else has to be built with that body as its block. The else block stays empty and
    // shows up as KoBlock followed at once by /KoBlock.
    KoBlock* body = static_cast<KoFor*>(block->instructions().first())->body();
    addIfElse(body, 2, 3, var("a", body), newBody(body, {assign(body, "b", num(1))}), newBlock(body));
    addSwitch(block, 4, var("k", block), {{{{5, num(7)}}, newBody(block, {assign(block, "c", num(3))})}});
    return block;
}

} // namespace

// A for is walked as init, condition, step, body: i = i + 1 is seen before the if-else although it
// runs after it. In an assignment the target comes before the value, and in a switch the label
// before the case body.
TEST(KoModelWalker, EntersEachNodeBeforeItsPartsInEvaluationOrder) {
    KoBlock* block = loopAndSwitch();
    RecordingWalker walker;
    walker.walk(block);
    // clang-format off
    const std::vector<std::string> expected = {
        "KoBlock", "KoFor",
        "KoExprInstr", "KoAssignment", "i", "0", "/KoExprInstr",               // init
        "n",                                                                   // condition
        "KoExprInstr", "KoAssignment", "i", "KoAdd", "i", "1", "/KoExprInstr", // step
        "KoBlock", "KoIfThenElse", "a",                                        // body
        "KoBlock", "KoExprInstr", "KoAssignment", "b", "1", "/KoExprInstr", "/KoBlock",
        "KoBlock", "/KoBlock",
        "/KoIfThenElse", "/KoBlock", "/KoFor",
        "KoSwitch", "k", "7",                                                  // selector, label
        "KoBlock", "KoExprInstr", "KoAssignment", "c", "3", "/KoExprInstr", "/KoBlock", "/KoSwitch",
        "/KoBlock",
    };
    // clang-format on
    EXPECT_EQ(walker.seen, expected);
    delete block;
}

// For i = i + 1 the walk gives KoAdd, i, 1 and then the target i, so the operands of the sum keep
// their order. Label 7 moves behind its case body, while the selector and the conditions stay in
// front.
TEST(KoModelWalker, ValueFirstTakesValuesBeforeTargetsAndCaseBodiesBeforeLabels) {
    KoBlock* block = loopAndSwitch();
    RecordingWalker walker("", true);
    walker.walk(block);
    // clang-format off
    const std::vector<std::string> expected = {
        "KoBlock", "KoFor",
        "KoExprInstr", "KoAssignment", "0", "i", "/KoExprInstr",
        "n",
        "KoExprInstr", "KoAssignment", "KoAdd", "i", "1", "i", "/KoExprInstr",
        "KoBlock", "KoIfThenElse", "a",
        "KoBlock", "KoExprInstr", "KoAssignment", "1", "b", "/KoExprInstr", "/KoBlock",
        "KoBlock", "/KoBlock",
        "/KoIfThenElse", "/KoBlock", "/KoFor",
        "KoSwitch", "k",
        "KoBlock", "KoExprInstr", "KoAssignment", "3", "c", "/KoExprInstr", "/KoBlock", "7", "/KoSwitch",
        "/KoBlock",
    };
    // clang-format on
    EXPECT_EQ(walker.seen, expected);
    delete block;
}

TEST(KoModelWalker, LeavesOutThePartsOfANodeItIsToldToAndGoesOn) {
    KoBlock* block = newBlock();
    block->addInstruction(assign(block, "x", new KoAdd(testProgram(), var("a", block), num(1))));
    addIf(block, 2, var("c", block), newBody(block, {assign(block, "y", num(2))}));
    RecordingWalker skipSum("KoAdd");
    // KoAdd itself is recorded, its operands a and 1 are not, and the walk goes on with
    // /KoExprInstr.
    skipSum.walk(block);
    EXPECT_EQ(skipSum.seen, (std::vector<std::string>{"KoBlock", "KoExprInstr", "KoAssignment", "x", "KoAdd",
                                                      "/KoExprInstr", "KoIfThen", "c", "KoBlock",
                                                      "KoExprInstr", "KoAssignment", "y", "2", "/KoExprInstr",
                                                      "/KoBlock", "/KoIfThen", "/KoBlock"}));
    // A statement left unentered is not left either.
    RecordingWalker skipIf("KoIfThen");
    skipIf.walk(block);
    EXPECT_EQ(skipIf.seen, (std::vector<std::string>{"KoBlock", "KoExprInstr", "KoAssignment", "x", "KoAdd",
                                                     "a", "1", "/KoExprInstr", "KoIfThen", "/KoBlock"}));
    delete block;
}

TEST(KoModelWalker, LeavesOutThePartsItIsToldToSkipWhereverTheyOccur) {
    using Skip = RecordingWalker::Skip;
    KoBlock* block = loopAndSwitch();
    // Adds the call f(9), which gives CalledExpression something to leave out; the argument 9 must
    // remain.
    block->addInstruction(
        newExpressionStatement(block, {new KoCallFx(testProgram(), var("f", block), listOf<KoExpression>({num(9)}))}));
    RecordingWalker all;
    all.walk(block);
    // Unlike a pruned node, a skipped part is not entered at all, so its own entry is missing too.
    // AssignedValue takes out 0, the whole sum i + 1, and the 1 and 3 assigned to b and c, but no
    // target.
    const struct {
        unsigned skip;
        std::vector<std::string> missing; // from the full walk, in order
    } cases[] = {
        {Skip::IfCondition, {"a"}},
        {Skip::LoopCondition, {"n"}},
        {Skip::Selector, {"k"}},
        {Skip::CaseLabel, {"7"}},
        {Skip::AssignedValue, {"0", "KoAdd", "i", "1", "1", "3"}},
        {Skip::CalledExpression, {"f"}},
        {Skip::IfCondition | Skip::Selector, {"a", "k"}},
    };
    for (const auto& c : cases) {
        RecordingWalker walker("", false, c.skip);
        walker.walk(block);
        // Lines the shortened walk up with the full one: at moves on when the entries agree, and
        // an entry of the full walk without a partner is noted as missing. For Selector, k meets 7
        // and is noted, then 7 meets 7.
        std::vector<std::string> missing;
        size_t at = 0;
        for (const std::string& seen : all.seen)
            if (at < walker.seen.size() && walker.seen[at] == seen)
                ++at;
            else
                missing.push_back(seen);
        // Having used up the shortened walk shows that it holds nothing extra and nothing out of
        // order.
        EXPECT_EQ(at, walker.seen.size()) << c.skip;
        EXPECT_EQ(missing, c.missing) << c.skip;
    }
    delete block;
}
