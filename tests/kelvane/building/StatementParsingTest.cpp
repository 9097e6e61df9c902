// Statements parsed into the model: every statement kind, bodies that are always blocks, case groups
// with blocks of their own, source lines, comments and nested scopes.
#include "ParsingFixture.h"

#include "expressions/KoCallVar.h"
#include "expressions/KoCste.h"
#include "model/KoBlock.h"
#include "model/KoCase.h"
#include "model/KoCases.h"
#include "model/KoComment.h"
#include "model/KoDefFx.h"
#include "model/KoDefVar.h"
#include "model/KoExprInstr.h"
#include "model/KoFile.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoIfThenElse.h"
#include "model/KoSwitch.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"
#include "model/KoWhile.h"

namespace {

// A source and the texts expected from statementTexts, one for each statement directly in the
// body; nested statements are part of the text of the statement that holds them.
struct StatementCase {
    const char* source;                  // statements of a function body
    std::vector<std::string> statements; // the body's statements as printed
};

// Variables for the statements below, declared at file level so that the bodies hold only statements.
const char* const declarations = "int a, b, c, x, y;\nint g(int v);\n";

// Makes GoogleTest show the C source of a failing case instead of the bytes of the struct.
void PrintTo(const StatementCase& c, std::ostream* os) {
    *os << c.source;
}

} // namespace

class StatementParsing : public ParsingFixture, public ::testing::WithParamInterface<StatementCase> {
protected:
    // Differs from parseBody in putting the shared declarations before the function, so that the
    // body has no definitions of its own. Null when the parse made no function f or gave it no
    // body.
    KoBlock* body(const std::string& statements) {
        KoFile* file = parse(std::string(declarations) + "void f(void)\n{\n" + statements + "\n}\n");
        KoDefFx* f = function(file, "f");
        return f ? f->body() : nullptr;
    }
};

// The block is asserted first because statementTexts reads through it; the syntax error check then
// tells a rejected source from one that was merely printed differently.
TEST_P(StatementParsing, BuildsEachStatement) {
    KoBlock* block = body(GetParam().source);
    ASSERT_TRUE(block);
    EXPECT_FALSE(syntaxErrorFlag);
    EXPECT_EQ(statementTexts(block), GetParam().statements);
}

// The expected texts follow the model's printer, not the source. Operations come out in
// parentheses, so x++ is "(((x))++)", and statements inside a block are followed by " ;", while
// those directly in the body have none. A single statement gains braces, and an else belongs to
// the nearest if. Empty statements leave nothing: ";;" gives an empty list and "if (a) ;" an empty
// block. A label is a statement of its own, so "foo: x = 1;" gives two entries.
INSTANTIATE_TEST_SUITE_P(
    Statements, StatementParsing,
    ::testing::Values(StatementCase{"x = 1, y = 2;", {"(x = 1),(y = 2)"}},
                      StatementCase{"if (c) x = 1; else { y = 2; }",
                                    {"if (c) { (x = 1) ; } else{ (y = 2) ; }"}},
                      StatementCase{"if (a) if (b) x = 1; else x = 2;",
                                    {"if (a) { if (b) { (x = 1) ; } else{ (x = 2) ; } }"}},
                      StatementCase{"if (a) ;", {"if (a) { }"}},
                      StatementCase{"while (c);", {"while(c) { }"}},
                      StatementCase{"while (x < 3) { x++; }", {"while((x<3)) { (((x))++) ; }"}},
                      StatementCase{"do x--; while (x);", {"do{ (((x)--)) ; } while(x)"}},
                      StatementCase{"for (;;) break;", {"for(; 1; ) { break ; }"}},
                      StatementCase{"for (a = 0, b = 1; a < 3; a++, b++) continue;",
                                    {"for((a = 0),(b = 1); (a<3); (((a))++),(((b))++)) { continue ; }"}},
                      StatementCase{"switch (x) { case 1: case 2: g(a); break; default: }",
                                    {"switch(x) { case 1: case 2: { (g(a)) ; break ; } default: { } }"}},
                      StatementCase{"switch (x) { }", {"switch(x) { }"}},
                      StatementCase{"switch (x) { case 1: }", {"switch(x) { case 1: { } }"}},
                      StatementCase{"foo: x = 1; goto foo;", {"foo:", "(x = 1)", "goto foo"}},
                      StatementCase{";;", {}}, StatementCase{"return;", {"return"}},
                      StatementCase{"{ x = 1; { y = 2; } }", {"{ (x = 1) ; { (y = 2) ; } }"}},
                      StatementCase{"asm { mov a, b } ;\nx = 1;", {"asm { mov a, b } ;", "(x = 1)"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

class StatementModel : public ParsingFixture {};

// Code that walks the model can rely on a branch being a block, whether or not the source had
// braces.
TEST_F(StatementModel, IfBodiesAreAlwaysBlocks) {
    KoBlock* block = parseBody("int c, x, y;\nif (c) x = 1; else { y = 2; }");
    ASSERT_EQ(block->instructions().entries(), 1u);
    ASSERT_TRUE(isKind<KoIfThenElse>(block->instructions().first()));
    auto* branch = static_cast<KoIfThenElse*>(block->instructions().first());
    EXPECT_EQ(branch->container(), block);
    // The single statement got a block of its own, the compound statement is its own block.
    ASSERT_EQ(branch->thenBlock()->className(), KoBlock::staticClassName);
    ASSERT_EQ(branch->thenBlock()->instructions().entries(), 1u);
    EXPECT_TRUE(isKind<KoExprInstr>(branch->thenBlock()->instructions().first()));
    // The braces of the else branch are not wrapped a second time: its first instruction is the
    // assignment itself, not an inner block.
    ASSERT_EQ(branch->elseBlock()->instructions().entries(), 1u);
    EXPECT_EQ(printed(branch->elseBlock()->instructions().first()), "(y = 2)");
}

TEST_F(StatementModel, ForLoopWithoutPartsTestsTheConstantOne) {
    KoBlock* block = parseBody("for (;;) ;");
    ASSERT_EQ(block->instructions().entries(), 1u);
    auto* loop = static_cast<KoFor*>(block->instructions().first());
    // The cast above is unchecked, so nothing may be read through `loop` before this assertion has
    // passed.
    ASSERT_TRUE(isKind<KoFor>(loop));
    // Missing first and last parts stay null, so code using them has to test for that, whereas a
    // missing condition is replaced by a constant.
    EXPECT_EQ(loop->init(), nullptr);
    EXPECT_EQ(loop->step(), nullptr);
    ASSERT_TRUE(loop->condition() && isKind<KoCste>(loop->condition()));
    EXPECT_EQ(static_cast<KoCste*>(loop->condition())->value(), 1);
    // Even a lone semicolon gives the loop a body, which is an empty block and not null.
    ASSERT_NE(loop->body(), nullptr);
    EXPECT_TRUE(loop->body()->instructions().isEmpty());
}

// Labels that follow one another share a group: "case 1: case 2:" is one group with two labels and
// two statements, and "default:" is a second group with one label and an empty block.
TEST_F(StatementModel, CaseGroupsHaveBlocksOfTheirOwn) {
    KoBlock* block = parseBody("int x, y;\n"
                               "switch (x) { case 1: case 2: y = 1; break; default: }\n"
                               "y = 3;");
    // The switch and "y = 3" are the two statements; those inside the cases belong to the blocks
    // of their groups and are not counted here.
    ASSERT_EQ(block->instructions().entries(), 2u);
    ASSERT_TRUE(isKind<KoSwitch>(block->instructions().first()));
    auto* choice = static_cast<KoSwitch*>(block->instructions().first());
    const auto& groups = choice->cases()->caseGroups();
    ASSERT_EQ(groups.entries(), 2u);
    EXPECT_EQ(groups.first()->labels()->labels().entries(), 2u);
    EXPECT_EQ(groups.first()->body()->instructions().entries(), 2u);
    ASSERT_EQ(groups.last()->labels()->labels().entries(), 1u);
    EXPECT_TRUE(groups.last()->labels()->labels().first()->isDefault());
    EXPECT_TRUE(groups.last()->body()->instructions().isEmpty());
    // The statement after the switch is back in the block that holds it.
    EXPECT_EQ(printed(block->instructions().last()), "(y = 3)");
}

TEST_F(StatementModel, StatementLinesAreThoseOfTheirKeywordsAndSemicolons) {
    // Lines are the scanner's 0-based count: the body's first statement stands on line 3.
    KoBlock* block = parseBody("int x;\n"
                               "x = 1;\n"
                               "if (x)\n"
                               "  x = 2;\n"
                               "else\n"
                               "  x = 3;\n"
                               "while (x)\n"
                               "  break;\n"
                               "return\n"
                               ";");
    std::vector<int> lines;
    for (KoInstruction* statement : block->instructions())
        lines.push_back(statement->getLine());
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 8, 11}));
    auto* branch = static_cast<KoIfThenElse*>(block->instructions().at(1));
    // The else has a line of its own, because the statement's line is that of the if.
    EXPECT_EQ(branch->elseLine(), 6);
    EXPECT_EQ(branch->thenBlock()->instructions().first()->getLine(), 5);
    auto* loop = static_cast<KoWhile*>(block->instructions().at(2));
    EXPECT_EQ(loop->body()->instructions().first()->getLine(), 9);
}

// Comments are instructions of the model, so they take up places in a block's list and shift the
// index of what follows.
TEST_F(StatementModel, CommentsStayInTheBlockTheyAreWrittenIn) {
    KoFile* file = parse("/* file */\n"
                         "int x;\n"
                         "void f(void)\n"
                         "{\n"
                         "    /* first */\n"
                         "    x = 1; /* after */\n"
                         "    if (x) {\n"
                         "        /* inner */\n"
                         "        x = 2;\n"
                         "    }\n"
                         "    switch (x) {\n"
                         "    case 1: /* in case */\n"
                         "        break;\n"
                         "    }\n"
                         "}\n");
    // Only the comment is listed: the variable and the function are definitions of the file, not
    // instructions.
    EXPECT_EQ(statementTexts(file), (std::vector<std::string>{"/* file */"}));
    KoBlock* body = function(file, "f")->body();
    // A comment after a statement on the same line becomes the next instruction. One written after
    // a case label goes into the block of that case group, and one inside braces into the block
    // they form.
    EXPECT_EQ(statementTexts(body),
              (std::vector<std::string>{"/* first */", "(x = 1)", "/* after */",
                                        "if (x) { /* inner */ ; (x = 2) ; }",
                                        "switch(x) { case 1: { /* in case */ ; break ; } }"}));
    auto* comment = static_cast<KoComment*>(body->instructions().at(2));
    ASSERT_TRUE(isKind<KoComment>(comment));
    EXPECT_EQ(comment->startsLine(), 2);
    EXPECT_EQ(comment->block(), body);
}

// Both variables have the same name, so only the block a lookup starts from tells them apart.
TEST_F(StatementModel, InnerBlocksScopeTheirDefinitions) {
    KoBlock* block = parseBody("int x;\n"
                               "x = 1;\n"
                               "{ int x; x = 2; }\n"
                               "x = 3;");
    KoDefVar* outer = variable(block, "x");
    ASSERT_TRUE(outer);
    // The nested braces are the second instruction, after "x = 1"; the declaration of x is a
    // definition and takes no place in the list.
    auto* inner = static_cast<KoBlock*>(block->instructions().at(1));
    ASSERT_TRUE(isKind<KoBlock>(inner));
    KoDefVar* shadowing = variable(inner, "x");
    ASSERT_TRUE(shadowing);
    EXPECT_EQ(inner->container(), block);
    // Each reference is bound to the definition visible where it is written.
    EXPECT_EQ(outer->uses().entries(), 2u);
    // The inner x is used once, in "x = 2". The outer one is used twice, in "x = 1" before the
    // inner block and in "x = 3" after it, which shows that the outer scope is restored when the
    // block closes. Declarations do not count as uses.
    EXPECT_EQ(shadowing->uses().entries(), 1u);
}
