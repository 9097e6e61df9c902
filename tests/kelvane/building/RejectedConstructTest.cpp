// What the model cannot hold and what the grammar cannot read: reported as syntax errors, replaced by
// placeholders, never a crash, and nothing half-built left in the model.
#include "ParsingFixture.h"
#include "TestProgram.h"

#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoDefFx.h"
#include "model/KoDefVar.h"
#include "model/KoField.h"
#include "model/KoFile.h"
#include "model/KoPointer.h"
#include "model/KoQualifiedType.h"
#include "model/KoTaggedStructure.h"
#include "model/KoUnkown.h"

namespace {

// Live expressions that belong to no statement and no other expression.
size_t looseExpressions() {
    // Callers compare this count before and after a parse; a rise means that an abandoned
    // expression is still alive.
    size_t loose = 0;
    for (KoExpression* expression : testProgram().list<KoExpression>())
        if (!expression->container() && !expression->parent())
            ++loose;
    return loose;
}

// Takes up exactly two lines, which the line number expected below depends on, and declares the
// names the rejected statements use.
const char* const declarations = "int a, b, c, d, x, *p;\nint f(int v);\n";

} // namespace

class RejectedConstruct : public ParsingFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(RejectedConstruct, IsASyntaxErrorInItsOwnLine) {
    size_t looseBefore = looseExpressions();
    KoFile* file =
        parse(std::string(declarations) + "void t(void)\n{\n  a = 1;\n  " + GetParam() + "\n  b = 2;\n}\n");
    EXPECT_TRUE(syntaxErrorFlag);
    EXPECT_EQ(errorLines(), (std::vector<int>{6}));
    KoBlock* body = function(file, "t")->body();
    ASSERT_EQ(body->instructions().entries(), 3u);
    EXPECT_TRUE(isKind<KoUnkown>(body->instructions().at(1)));
    EXPECT_EQ(statementTexts(body), (std::vector<std::string>{"(a = 1)", "", "(b = 2)"}));
    EXPECT_EQ(looseExpressions(), looseBefore);
}

// Each case assigns to, increments or decrements something that is not a reference, such as a sum,
// a constant or an address. A case must fit on one line and use only the names declared above.
INSTANTIATE_TEST_SUITE_P(NonReferenceOperands, RejectedConstruct,
                         ::testing::Values("a + b = c;", "5 = x;", "(a + b)++;", "--(a * 2);",
                                           "a ? b : c = d;", "f(a) + 1 -= 2;", "-x = 1;", "&x = p;",
                                           "!a++ = 1;"),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

class SyntaxErrorModel : public ParsingFixture {};

// Recovery goes on past the broken statement: "y = 2" is swallowed together with "x = ;", and "z"
// is the first statement read again. The placeholder's line is 0-based, so 3 is the same line as
// the 4 in the error list.
TEST_F(SyntaxErrorModel, BrokenStatementBecomesOnePlaceholder) {
    KoBlock* body = parseBody("int a, x, y, z;\na = 1; x = ; y = 2; z;");
    EXPECT_EQ(errorLines(), (std::vector<int>{4}));
    EXPECT_EQ(statementTexts(body), (std::vector<std::string>{"(a = 1)", "", "(z)"}));
    EXPECT_EQ(body->instructions().at(1)->getLine(), 3);
}

// The assembler block is kept as a KoUnkown with its text, while the one standing for the syntax
// error has a null text. "y = 1" disappears into that second placeholder, hence two statements and
// not three.
TEST_F(SyntaxErrorModel, PlaceholderHoldsNoTextOfAnAssemblerBlock) {
    KoBlock* body = parseBody("int x, y;\nasm { mov a, b } ;\nx = ;\ny = 1;");
    ASSERT_EQ(body->instructions().entries(), 2u);
    ASSERT_TRUE(isKind<KoUnkown>(body->instructions().first()));
    EXPECT_EQ(static_cast<KoUnkown*>(body->instructions().first())->text().strip(), "asm { mov a, b } ;");
    ASSERT_TRUE(isKind<KoUnkown>(body->instructions().last()));
    EXPECT_TRUE(static_cast<KoUnkown*>(body->instructions().last())->text().isNull());
}

// At this point a declaration may still come, so the error leaves no placeholder and, unlike an
// error after a first statement, does not take the next statement with it.
TEST_F(SyntaxErrorModel, ErrorAtTheStartOfABlockIsABrokenDeclaration) {
    KoBlock* body = parseBody("x = ; y = 1;");
    EXPECT_EQ(errorLines(), (std::vector<int>{3}));
    EXPECT_EQ(statementTexts(body), (std::vector<std::string>{"(y = 1)"}));
}

TEST_F(SyntaxErrorModel, BrokenInitializerKeepsTheDefinition) {
    KoFile* file = parse("int x = ;\nint y;\n");
    EXPECT_EQ(errorLines(), (std::vector<int>{1}));
    ASSERT_NE(variable(file, "x"), nullptr);
    EXPECT_EQ(variable(file, "x")->initializer(), nullptr);
    EXPECT_NE(variable(file, "y"), nullptr);
}

// Two files in a row break off, one inside a function body and one inside a structure, and the
// third must parse as if they had never been read. The header of f was complete, so f exists, but
// without a body.
TEST_F(SyntaxErrorModel, FileEndingInsideADeclarationLeavesTheNextFileUntouched) {
    KoFile* first = parse("typedef int T;\nvoid f(void)\n{\n  if (1) {\n", "first.c");
    EXPECT_EQ(result, Parser::Abandoned);
    ASSERT_NE(function(first, "f"), nullptr);
    EXPECT_EQ(function(first, "f")->body(), nullptr);
    parse("struct open { int a;\n", "second.c");
    // Both sources end in a newline, so the end of the file is found on the line after the last: 5
    // for four lines, 2 for one. The list keeps the errors of both parses.
    EXPECT_EQ(errorLines(), (std::vector<int>{5, 2}));

    // Nothing of the files before is visible: T is an identifier, and the tag "open" is a structure of
    // its own, complete.
    KoFile* third = parse("int T;\nstruct open { struct open *self; } o;\n", "third.c");
    EXPECT_EQ(result, Parser::Accepted);
    EXPECT_NE(variable(third, "T"), nullptr);
    ASSERT_EQ(third->structures().entries(), 1u);
    KoTaggedStructure* open = third->structures().first();
    ASSERT_EQ(open->fields().entries(), 1u);
    auto* self = static_cast<KoPointer*>(open->fields().first()->type());
    // The member must lead back to this very structure object, not to the unfinished one of
    // second.c.
    EXPECT_EQ(static_cast<KoQualifiedType*>(self->pointee())->type(), open);
}

TEST_F(SyntaxErrorModel, TagsNameNothingAcrossFiles) {
    KoFile* first = parse("struct later *p;\n", "first.c");
    KoFile* second = parse("struct later { int z; };\nstruct later *q;\n", "second.c");
    // Unwraps pointer, then qualified type, then the type itself. The casts are unchecked, so it
    // is only for pointers to a tagged structure.
    auto pointee = [](KoDefVar* pointer) {
        return static_cast<KoQualifiedType*>(static_cast<KoPointer*>(pointer->type())->pointee())->type();
    };
    ASSERT_EQ(second->structures().entries(), 1u);
    EXPECT_EQ(pointee(variable(second, "q")), second->structures().first());
    EXPECT_NE(pointee(variable(first, "p")), second->structures().first());
}

TEST_F(SyntaxErrorModel, BrokenMemberListLeavesLaterStructuresSound) {
    KoFile* file = parse("struct s { int a; x y z; };\nstruct t { int b; struct t *next; };\n");
    EXPECT_TRUE(syntaxErrorFlag);
    KoTaggedStructure* t = nullptr;
    // Searched by tag, so that the test does not depend on what is left of the broken structure s
    // in the list.
    for (KoTaggedStructure* structure : file->structures())
        if (structure->tag() == "t")
            t = structure;
    ASSERT_TRUE(t);
    EXPECT_EQ(collapseBlanks(t->definitionText()), "struct t { int b; struct t* next; }");
}

// The parse counts as accepted although an error was reported, so `result` alone does not show
// that a source was free of errors. The recovery also takes "int y;" with it, which leaves the
// file empty.
TEST_F(SyntaxErrorModel, FileStartingWithABraceDefinesNothing) {
    KoFile* file = parse("{ int x; }\nint y;\n");
    EXPECT_EQ(result, Parser::Accepted);
    EXPECT_EQ(errorLines(), (std::vector<int>{1}));
    EXPECT_TRUE(file->definitions().isEmpty());
    EXPECT_TRUE(file->instructions().isEmpty());
}
