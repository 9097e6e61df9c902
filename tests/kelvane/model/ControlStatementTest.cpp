// Identity, containers, copies and ownership of the control statements.
#include "KindNames.h"
#include "ControlBuilders.h"
#include "TestProgram.h"
#include "diagram/KoIfChainGrouper.h"
#include "model/KoIfElseIfElse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Looks the pointer up in the shared program's list for T. The tests also call it after a delete,
// so it must not read the object. T chooses the list: a condition is looked up as KoExpression
// whatever its actual class.
template <class T> bool isLive(T* object) {
    return testProgram().list<T>().contains(object);
}

} // namespace

// Each row pairs an object with names its kind test must accept and names it must reject. The
// rejected ones are near relatives, such as KoWhile for KoDoWhile, so a test that merely accepts
// any loop would fail.
TEST(ControlStatement, ClassTestsAnswerForTheClassAndItsStatementBases) {
    struct Expectation {
        KoObject* node;
        std::vector<std::string> is;
        std::vector<std::string> isNot;
    };
    KoBlock* block = newBlock();
    // Used by two rows, once as the object under test and once as the labels of a KoCase.
    auto* labels = new KoSwitchLabels(testProgram());
    const std::vector<Expectation> table = {
        {addIf(block, 1, var("a", block), newBlock(block)),
         {"KoIfThen", "KoConditional", "KoInstruction"},
         {"KoIfThenElse", "KoObject"}},
        {addIfElse(block, 1, 2, var("a", block), newBlock(block), newBlock(block)),
         {"KoIfThenElse", "KoConditional", "KoInstruction"},
         {"KoIfThen", "KoObject"}},
        {addFor(block, 1, nullptr, num(1), nullptr, newBlock(block)),
         {"KoFor", "KoLoop", "KoInstruction"},
         {"KoWhile", "KoObject"}},
        {addLoop<KoWhile>(block, 1, var("n", block), newBlock(block)),
         {"KoWhile", "KoLoop", "KoInstruction"},
         {"KoDoWhile"}},
        {addLoop<KoDoWhile>(block, 1, var("n", block), newBlock(block)),
         {"KoDoWhile", "KoLoop", "KoInstruction"},
         {"KoWhile"}},
        {addSwitch(block, 1, var("k", block), {}), {"KoSwitch", "KoInstruction"}, {"KoObject"}},
        {new KoCases(testProgram(), block), {"KoCases", "KoInstruction"}, {"KoSwitch"}},
        {new KoIfElseIfElse(testProgram(), block), {"KoIfElseIfElse", "KoInstruction"}, {"KoConditional"}},
        {labels, {"KoObject"}, {"KoInstruction"}},
        {new KoSwitchLabel(testProgram(), 1, nullptr), {"KoObject"}, {"KoInstruction"}},
        {new KoCase(testProgram(), labels, newBlock(block)), {"KoObject"}, {"KoInstruction"}},
    };
    for (const Expectation& e : table) {
        for (const std::string& name : e.is)
            EXPECT_TRUE(hasKindNamed(e.node, name)) << e.node->className() << " is " << name;
        for (const std::string& name : e.isNot)
            EXPECT_FALSE(hasKindNamed(e.node, name)) << e.node->className() << " is not " << name;
    }
    // The labels class reports the name of the root class, while the statement rows above reject
    // that name even though they are KoObject pointers.
    EXPECT_EQ(labels->className(), "KoObject");
}

TEST(ControlStatement, BranchesAndBodiesShareTheStatementsContainer) {
    KoBlock* first = newBlock();
    KoBlock* second = newBlock();
    KoExpression* condition = var("a", first);
    // Built for first but not added to it, so the checks below can tell a container set by
    // addInstruction from one left by the constructor.
    auto* statement =
        new KoIfThenElse(testProgram(), 1, 2, condition, newBlock(first), newBlock(first), first);
    auto* loop = new KoFor(testProgram(), 3, assign(first, "i", num(0)), var("i", first),
                           assign(first, "i", num(1)), newBlock(first), first);
    KoExpression* selector = var("k", first);
    auto* cases = new KoCases(testProgram(), first);
    cases->add(newCaseGroup({{{5, num(1)}}, newBlock(first)}));
    auto* switchStatement = new KoSwitch(testProgram(), selector, cases, first);

    // Adding a statement must carry its parts along: every block, init and step that named first
    // has to name second afterwards.
    second->addInstruction(statement);
    second->addInstruction(loop);
    second->addInstruction(switchStatement);

    EXPECT_EQ(statement->container(), second);
    EXPECT_EQ(statement->thenBlock()->container(), second);
    EXPECT_EQ(statement->elseBlock()->container(), second);
    // An expression belongs to the statement that evaluates it, not to a block, so moving the
    // statement leaves this link as it is.
    EXPECT_EQ(condition->container(), statement);
    EXPECT_EQ(loop->container(), second);
    EXPECT_EQ(loop->body()->container(), second);
    // init and step are statements, so they follow the block like the body does, while the loop's
    // condition has the loop as its container.
    EXPECT_EQ(loop->init()->container(), second);
    EXPECT_EQ(loop->step()->container(), second);
    EXPECT_EQ(loop->condition()->container(), loop);
    // A switch answers null for container() even inside a block. Code that needs the block of a
    // switch has to ask enclosingBlock().
    EXPECT_EQ(switchStatement->container(), nullptr);
    EXPECT_EQ(switchStatement->enclosingBlock(), second);
    EXPECT_EQ(selector->container(), switchStatement);
    EXPECT_EQ(cases->enclosingBlock(), second);
    // The move reaches through the switch and its list of cases down to the body of each group.
    EXPECT_EQ(cases->caseGroups().first()->body()->container(), second);
    delete first;
    delete second;
}

TEST(ControlStatement, IfElseLineIsTheLineOfItsIfKeyword) {
    KoBlock* block = newBlock();
    // The two lines differ so that the check can tell which of them getLine returns; 12 is the if
    // and 14 the else.
    KoIfThenElse* statement = addIfElse(block, 12, 14, var("a", block), newBlock(block), newBlock(block));
    EXPECT_EQ(statement->getLine(), 12);
    EXPECT_EQ(addIf(block, 20, var("a", block), newBlock(block))->getLine(), 20);
    delete block;
}

TEST(ControlStatement, CopiedIfOwnsItsPartsAndSharesTheChain) {
    KoBlock* block = newBlock();
    KoIfThenElse* source = addIfElse(block, 1, 2, var("a", block), newBlock(block), newBlock(block));
    // The grouper gives the if its chain. It has to run before the copy is made, and the assertion
    // after it makes sure that the later comparison of chains isn't between two nulls.
    KoIfChainGrouper grouper;
    grouper.walk(block);
    ASSERT_NE(source->chain(), nullptr);

    auto* copy = static_cast<KoIfThenElse*>(source->clone());
    EXPECT_NE(copy->condition(), source->condition());
    EXPECT_EQ(copy->condition()->container(), copy);
    EXPECT_NE(copy->thenBlock(), source->thenBlock());
    EXPECT_NE(copy->elseBlock(), source->elseBlock());
    // The chain is the exception: the condition and both blocks are new objects, but the copy
    // points to the same chain as its source.
    EXPECT_EQ(copy->chain(), source->chain());
    EXPECT_EQ(copy->getLine(), 1);
    EXPECT_EQ(copy->elseLine(), 2);

    // The pointers are taken before the delete because the copy can't be asked for them
    // afterwards.
    KoExpression* condition = copy->condition();
    KoBlock* thenBlock = copy->thenBlock();
    KoIfElseIfElse* chain = copy->chain();
    delete copy;
    EXPECT_FALSE(isLive<KoExpression>(condition));
    EXPECT_FALSE(isLive<KoBlock>(thenBlock));
    // The source still refers to the chain, so deleting one member must leave it alive.
    EXPECT_TRUE(isLive<KoIfElseIfElse>(chain));
    delete block;
}

TEST(ControlStatement, CopiedLoopOwnsItsPartsAndDeletesThemAll) {
    KoBlock* block = newBlock();
    // init and step are given here, unlike in an endless loop, so that the copy has all four parts
    // to duplicate and delete.
    KoFor* source = addFor(block, 1, assign(block, "i", num(0)), var("i", block), assign(block, "i", num(1)),
                           newBlock(block));
    auto* copy = static_cast<KoFor*>(source->clone());
    EXPECT_NE(copy->condition(), source->condition());
    EXPECT_NE(copy->body(), source->body());
    EXPECT_NE(copy->init(), source->init());
    EXPECT_NE(copy->step(), source->step());
    EXPECT_EQ(copy->getLine(), 1);

    KoExpression* condition = copy->condition();
    KoBlock* body = copy->body();
    KoInstruction* init = copy->init();
    KoInstruction* step = copy->step();
    delete copy;
    EXPECT_FALSE(isLive<KoExpression>(condition));
    EXPECT_FALSE(isLive<KoBlock>(body));
    EXPECT_FALSE(isLive<KoInstruction>(init));
    EXPECT_FALSE(isLive<KoInstruction>(step));
    // The source must survive its copy, which together with the checks above shows that no part
    // was deleted through a shared pointer.
    EXPECT_TRUE(isLive<KoFor>(source));
    delete block;
}

// A copy shares the expression and the groups. Deleting it must not leave the shared expression naming
// a statement that is gone, and the last switch takes its parts along.
TEST(ControlStatement, CopiedSwitchSharesItsPartsAndTheLastSwitchDeletesThem) {
    KoBlock* block = newBlock();
    KoExpression* selector = var("k", block);
    KoExpression* value = num(1);
    KoBlock* group = newBody(block, {assign(block, "x", num(2))});
    // The label value and the group's block are kept in variables so that their life can be
    // followed after the switch is gone.
    KoSwitch* source = addSwitch(block, 7, selector, {{{{8, value}}, group}});
    auto* copy = static_cast<KoSwitch*>(source->clone());
    EXPECT_EQ(copy->selector(), selector);
    EXPECT_EQ(copy->cases(), source->cases());
    EXPECT_EQ(copy->getLine(), 7);
    // The shared expression can name only one container, and making the copy moves it to the newer
    // switch.
    EXPECT_EQ(selector->container(), copy);

    delete copy;
    // Deleting the copy hands the expression back to the remaining switch, and neither it nor the
    // group is deleted while that switch still uses them.
    EXPECT_EQ(selector->container(), source);
    EXPECT_TRUE(isLive<KoExpression>(selector));
    EXPECT_TRUE(isLive<KoBlock>(group));

    // Deleting the block deletes the last switch using these parts, so now the expression, the
    // label value and the group's block must all go.
    delete block;
    EXPECT_FALSE(isLive<KoExpression>(selector));
    EXPECT_FALSE(isLive<KoExpression>(value));
    EXPECT_FALSE(isLive<KoBlock>(group));
}

TEST(ControlStatement, DeletedSwitchLeavesItsBlock) {
    KoBlock* block = newBlock();
    KoSwitch* statement = addSwitch(block, 1, var("k", block), {});
    // Deleted while its block still lists it. The switch has to take itself out of the list, or
    // deleting the block afterwards would reach an object that is already gone.
    delete statement;
    EXPECT_TRUE(block->instructions().isEmpty());
    delete block;
}

TEST(ControlStatement, SwitchTableRowsCountHeadExpressionLabelsAndStatementRows) {
    KoBlock* block = newBlock();
    // A switch without groups still takes two rows, one for the head and one for the expression.
    EXPECT_EQ(addSwitch(block, 1, var("k", block), {})->tableRows(), 2);
    KoSwitch* statement =
        addSwitch(block, 1, var("k", block),
                  {{{{2, num(1)}, {3, num(2)}}, newBlock(block)}, {{{4, nullptr}}, newBlock(block)}});
    // Each group adds a row for each label plus two more, even with an empty body. Here that is 2
    // for the switch, 4 for the group with two labels and 3 for default, 9 in all.
    EXPECT_EQ(statement->tableRows(), 2 + (2 + 2) + (1 + 2));
    delete block;
}
