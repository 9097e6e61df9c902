/*
 * Checks how a block prints, looks up names, replaces statements, clones itself and cleans up. Its
 * two lists are owned differently: deleting a block deletes the statements in it, while
 * definitions outlive it and are deleted by the tests. Statements and definitions also take
 * themselves out of their block when deleted first, so either order of deletion works. Nodes are
 * created on the heap within the test program, whose node lists can be counted to see what a
 * deletion removed.
 */
#include "model/KoBlock.h"
#include "TestProgram.h"
#include "expressions/KoCallVar.h"
#include "model/KoBreak.h"
#include "model/KoContinue.h"
#include "model/KoDefVar.h"
#include "model/KoReturn.h"
#include "model/KoUnkown.h"
#include "ModelBuilders.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string source(KoInstruction* statement) {
    SourceText os;
    statement->printSource(os);
    return os.str();
}

// Lists a new variable in the block and returns it. The caller must delete it, because deleting
// the block leaves its definitions alive.
KoDefVar* define(KoBlock* block, const char* name) {
    auto* variable = new KoDefVar(testProgram(), block, name, nullptr, {}, 0, nullptr);
    block->addDefinition(variable);
    return variable;
}

} // namespace

TEST(KoBlock, PrintsItsStatementsOnePerLineBetweenBraces) {
    KoBlock* empty = newBlock();
    EXPECT_EQ(source(empty), "{\n}\n");
    delete empty;

    KoBlock* block = newBlock();
    block->addInstruction(newExpressionStatement(block, {new KoCallVar(testProgram(), "x", block)}));
    KoBlock* nested = newBlock(block);
    nested->addInstruction(new KoBreak(testProgram(), nested));
    block->addInstruction(nested);
    block->addInstruction(new KoReturn(testProgram(), block, nullptr));
    block->addInstruction(new KoUnkown(testProgram(), block, "goto out"));
    // The blank line after the nested block arises because a block's own text already ends in a
    // line break and the outer block adds another. A nested block gets no semicolon, unlike the
    // other statements.
    EXPECT_EQ(source(block), "{\n(x) ;\n{\nbreak ;\n}\n\nreturn ;\ngoto out ;\n}\n");
    delete block;
}

// The search begins in the block it is called on, so the inner i hides the outer one, and only
// then moves outward.
TEST(KoBlock, LookupWalksOutwardAndStopsAtTheStopBlock) {
    KoBlock* outer = newBlock();
    KoBlock* inner = newBlock(outer);
    outer->addInstruction(inner);
    KoDefVar* outerI = define(outer, "i");
    KoDefVar* outerN = define(outer, "n");
    KoDefVar* innerI = define(inner, "i");
    EXPECT_EQ(inner->findDefinition("i", nullptr), innerI);
    EXPECT_EQ(inner->findDefinition("n", nullptr), outerN);
    EXPECT_EQ(outer->findDefinition("i", nullptr), outerI);
    EXPECT_EQ(inner->findDefinition("n", inner), nullptr);
    // The stop block itself is not searched: n is declared in outer, yet naming outer as the stop
    // gives null.
    EXPECT_EQ(inner->findDefinition("n", outer), nullptr);
    EXPECT_EQ(inner->findDefinition("I", nullptr), nullptr);
    // The definitions are deleted one by one, whereas inner is a statement of outer and goes with
    // it.
    delete innerI;
    delete outerI;
    delete outerN;
    delete outer;
}

// A replacement without declarations is dissolved: its statements move to the place of the old
// one, in order. Three statements less one plus two makes four, with the new ones at positions 1
// and 2.
TEST(KoBlock, SplicedStatementsStayWhenTheEmptiedReplacementIsDeleted) {
    KoBlock* target = newBlock();
    auto* before = new KoBreak(testProgram(), target);
    auto* old = new KoContinue(testProgram(), target);
    auto* after = new KoBreak(testProgram(), target);
    for (KoInstruction* s : std::initializer_list<KoInstruction*>{before, old, after})
        target->addInstruction(s);
    KoBlock* replacement = newBlock();
    auto* first = new KoUnkown(testProgram(), replacement, "a");
    auto* second = new KoUnkown(testProgram(), replacement, "b");
    replacement->addInstruction(first);
    replacement->addInstruction(second);

    EXPECT_TRUE(target->replaceInstruction(old, replacement));
    EXPECT_EQ(target->instructions().entries(), 4u);
    EXPECT_EQ(target->instructions().at(1), first);
    EXPECT_EQ(target->instructions().at(2), second);
    // A moved statement must name its new block as container, not the replacement it came from.
    EXPECT_EQ(first->container(), target);
    EXPECT_TRUE(replacement->instructions().isEmpty());
    // The moved statements belong to target now. Had the replacement kept them in its list, this
    // would delete them and the printing below would read freed nodes.
    delete replacement;
    delete old;
    EXPECT_EQ(source(target), "{\nbreak ;\na ;\nb ;\nbreak ;\n}\n");
    EXPECT_FALSE(target->replaceInstruction(old, newBlock()));
    delete target;
}

// Moving single statements out of a block that declares something would take them out of the scope
// of t. The replacement therefore stays together and becomes one nested statement, with its
// continue still inside.
TEST(KoBlock, ReplacementThatDeclaresIsInsertedWhole) {
    KoBlock* target = newBlock();
    auto* old = new KoBreak(testProgram(), target);
    target->addInstruction(old);
    KoBlock* replacement = newBlock();
    KoDefVar* local = define(replacement, "t");
    replacement->addInstruction(new KoContinue(testProgram(), replacement));
    EXPECT_TRUE(replacement->hasDeclarations());
    EXPECT_TRUE(target->replaceInstruction(old, replacement));
    EXPECT_EQ(target->instructions().first(), replacement);
    EXPECT_EQ(replacement->container(), target);
    EXPECT_EQ(replacement->instructions().entries(), 1u);
    // Replacing only takes the old statement out of the list, so the caller still has to delete
    // it.
    delete old;
    delete local;
    delete target;
}

TEST(KoBlock, ReplaceStatementPutsTheNewOneInPlace) {
    KoBlock* block = newBlock();
    auto* old = new KoBreak(testProgram(), block);
    block->addInstruction(old);
    // Created without a block, so the block it names afterwards can only come from
    // replaceStatement.
    auto* replacement = new KoContinue(testProgram(), nullptr);
    EXPECT_TRUE(block->replaceStatement(old, replacement));
    EXPECT_EQ(block->instructions().first(), replacement);
    EXPECT_EQ(replacement->block(), block);
    // The old statement is no longer listed, so there is no place to put the new one and the call
    // reports false.
    EXPECT_FALSE(block->replaceStatement(old, replacement));
    delete old;
    delete block;
}

// Cloned statements name the copy as their block, but the definition is the same object in both
// blocks. It has only one scope, which moves to the copy on cloning and must return when the copy
// goes.
TEST(KoBlock, CopyClonesStatementsAndSharesDefinitions) {
    KoBlock* block = newBlock();
    KoDefVar* variable = define(block, "v");
    variable->setContainer(block);
    auto* brk = new KoBreak(testProgram(), block);
    block->addInstruction(brk);
    auto* copy = static_cast<KoBlock*>(block->clone());
    ASSERT_EQ(copy->instructions().entries(), 1u);
    EXPECT_NE(copy->instructions().first(), brk);
    EXPECT_EQ(static_cast<KoBreak*>(copy->instructions().first())->block(), copy);
    EXPECT_EQ(copy->definitions().first(), variable);
    EXPECT_EQ(variable->scope(), copy);
    // Deleting the copy gives the shared definition back to the block that still lists it.
    delete copy;
    EXPECT_EQ(variable->scope(), block);
    EXPECT_EQ(block->findDefinition("v", nullptr), variable);
    delete variable;
    // Deleting the definition takes it off the block's list, so the block is not left with a
    // dangling entry.
    EXPECT_TRUE(block->definitions().isEmpty());
    delete block;
}

// A branch a pass drops takes its statements along; a definition no other block lists goes out of the
// program with them, and the variables its initialiser read must not keep it among their uses.
TEST(KoBlock, ADefinitionLeftInNoBlockStopsCountingWhatItsInitialiserReads) {
    KoBlock* outer = newBlock();
    KoDefVar* read = define(outer, "v");
    read->setContainer(outer);
    KoBlock* branch = newBlock(outer);
    outer->addInstruction(branch);
    KoDefVar* pointer = define(branch, "p");
    pointer->setContainer(branch);
    // The name is looked up from branch outward and found in outer, which gives v its one use.
    pointer->setInitializer(new KoCallVar(testProgram(), "v", branch));
    pointer->setContainer(branch);
    ASSERT_EQ(read->uses().entries(), 1u);

    // A copy shares the definition: deleting it leaves the definition to the branch, initialiser and all.
    delete branch->clone();
    EXPECT_EQ(pointer->scope(), branch);
    EXPECT_EQ(read->uses().entries(), 1u);

    delete branch;
    // The branch was the last block to list p. Its initialiser is dropped with it, which ends the
    // use of v, but p itself remains and is deleted below.
    EXPECT_TRUE(read->uses().isEmpty());
    EXPECT_EQ(pointer->initializer(), nullptr);
    delete pointer;
    delete read;
    delete outer;
}

TEST(KoBlock, DeletingABlockDeletesItsStatements) {
    KoBlock* block = newBlock();
    auto* brk = new KoBreak(testProgram(), block);
    block->addInstruction(brk);
    // A null statement is ignored, so the count stays at one.
    block->addInstruction(nullptr);
    EXPECT_EQ(block->instructions().entries(), 1u);
    // Compared as a difference, so breaks left in the program by other tests do not matter.
    size_t breaks = testProgram().list<KoBreak>().entries();
    delete block;
    EXPECT_EQ(testProgram().list<KoBreak>().entries(), breaks - 1);
}

// Each statement must leave the list when deleted, or deleting the block afterwards would delete
// it a second time.
TEST(KoBlock, DeletingAStatementTakesItOutOfItsBlock) {
    KoBlock* block = newBlock();
    auto* nested = newBlock(block);
    auto* text = new KoUnkown(testProgram(), block, "x");
    block->addInstruction(nested);
    block->addInstruction(text);
    delete nested;
    delete text;
    EXPECT_TRUE(block->instructions().isEmpty());
    delete block;
}

// The parameter is created without a block, so both its scope and its being found by name come
// from adoptDefinitions.
TEST(KoBlock, AdoptedDefinitionsNameTheBlockAsScope) {
    KoBlock* body = newBlock();
    auto* parameter = new KoDefVar(testProgram(), nullptr, "p", nullptr, {}, KoDef::Argument, nullptr);
    body->adoptDefinitions(listOf<KoDef>({parameter}));
    EXPECT_EQ(parameter->scope(), body);
    EXPECT_EQ(body->findDefinition("p", nullptr), parameter);
    delete parameter;
    delete body;
}
