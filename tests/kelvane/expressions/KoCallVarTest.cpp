/*
 * Builds small models by hand and checks how a variable reference finds its definition by name
 * through the enclosing blocks, and how both ends of that bond are kept in step when either is
 * deleted, copied or moved. The drawing tests lay reads out in a block's grid and compare the SVG
 * they produce. The last tests swap one expression for another in the statement or return that
 * holds it. Because the parts are made with plain new, the tests end in explicit deletes, and
 * these show who owns what.
 */
#include "expressions/KoCallVar.h"
#include "ModelBuilders.h"
#include "TestProgram.h"
#include "diagram/BlockLayout.h"
#include "diagram/DrawingContext.h"
#include "diagram/KoGrid.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgWriter.h"
#include "model/KoBlock.h"
#include "model/KoDefFx.h"
#include "model/KoDefVar.h"
#include "model/KoReturn.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// Adding the definition to the block is what makes it visible to references created later. The raw
// pointer goes back to the caller, who can compare it with what a read was bound to.
KoDefVar* define(KoBlock* block, const char* name, int storageClass = KoDef::NoStorage) {
    auto* variable = new KoDefVar(testProgram(), block, name, nullptr, {}, storageClass, nullptr);
    block->addDefinition(variable);
    return variable;
}

// The block must already have a grid, and it must be the context's current block while the read is
// laid out. The current block is reset before drawing.
std::string drawnBox(DrawingContext& context, KoCallVar* read, KoBlock* block) {
    context.setCurrentBlock(block);
    NodeDrawing::layout(*read, context);
    context.setCurrentBlock(nullptr);
    // A fixed position makes the expected coordinates constants: with 100,200 the box starts at
    // 107,205.
    read->setPosition(100, 200);
    SvgWriter os(context);
    NodeDrawing::draw(*read, os);
    std::string svg = os.text();
    // Drops the first line, so the result begins at the shape. Without a newline, npos + 1 wraps
    // to 0 and the whole text is returned.
    return svg.substr(svg.find('\n') + 1);
}

} // namespace

// The inner block defines no "a", so the lookup goes out to the enclosing block. The read's scope
// stays the inner block all the same.
TEST(KoCallVar, BindsToTheVisibleDefinitionAndIsRecordedAsAUse) {
    KoBlock* outer = newBlock();
    KoBlock* inner = newBlock(outer);
    outer->addInstruction(inner);
    KoDefVar* a = define(outer, "a");
    auto* read = new KoCallVar(testProgram(), "a", inner);
    EXPECT_EQ(read->definition(), a);
    EXPECT_EQ(read->getScope(), inner);
    EXPECT_TRUE(a->uses().contains(read));
    // A clone registers as a use of its own, hence two entries; each deletion then takes out just
    // the one that belongs to it.
    auto* copy = static_cast<KoCallVar*>(read->clone());
    EXPECT_EQ(copy->definition(), a);
    EXPECT_EQ(a->uses().entries(), 2u);
    delete copy;
    EXPECT_EQ(a->uses().entries(), 1u);
    delete read;
    EXPECT_TRUE(a->uses().isEmpty());
    delete a;
    delete outer;
}

// Here the definition dies first, while a read still points to it. The read has to end with a null
// definition and go on answering with its name.
TEST(KoCallVar, DeletingTheDefinitionUnbindsItsUsesWhichKeepTheirName) {
    KoBlock* block = newBlock();
    KoDefVar* a = define(block, "a");
    auto* read = new KoCallVar(testProgram(), "a", block);
    delete a;
    EXPECT_EQ(read->definition(), nullptr);
    EXPECT_EQ(read->variableName(), "a");
    delete read;
    delete block;
}

// A name that resolves to a function is recorded in references() instead of uses(). Both orders of
// deletion are tried: the call before the function, then the function before the call.
TEST(KoCallVar, FunctionReferencesAreRecordedInTheFunction) {
    KoBlock* block = newBlock();
    auto* function = new KoDefFx(testProgram(), "f", block, {}, KoDef::NoStorage, nullptr);
    block->addDefinition(function);
    auto* call = new KoCallVar(testProgram(), "f", block);
    EXPECT_EQ(call->definition(), function);
    EXPECT_TRUE(function->references().contains(call));
    delete call;
    EXPECT_TRUE(function->references().isEmpty());
    auto* later = new KoCallVar(testProgram(), "f", block);
    delete function;
    EXPECT_EQ(later->definition(), nullptr);
    delete later;
    delete block;
}

// With no definition to ask, the source text and the label both come from the name the read was
// created with.
TEST(KoCallVar, UndeclaredNameStaysUnboundWithItsName) {
    DrawingContext context;
    KoBlock* block = newBlock();
    KoCallVar* read = newRead("undeclared", block);
    EXPECT_EQ(read->definition(), nullptr);
    SourceText os;
    read->printSource(os);
    EXPECT_EQ(os.str(), "undeclared");
    RWCString label;
    EXPECT_EQ(read->appendLabel(label), "undeclared");
    EXPECT_EQ(NodeDrawing::name(*read, context), "S1");
    delete read;
    delete block;
}

// The storage class decides the look: an argument gets the letter V and two bars, any other
// variable here S and a plain box. Both letters draw on one counter, so V4 is followed by S5.
TEST(KoCallVar, ParameterReadsAreNamedVAndDrawnWithBars) {
    DrawingContext context;
    KoBlock* body = newBlock();
    define(body, "a", KoDef::Argument);
    define(body, "n");
    layoutBlockDiagram(*body, context); // gives the block a grid
    KoCallVar* parameter = newRead("a", body);
    KoCallVar* local = newRead("n", body);
    EXPECT_EQ(NodeDrawing::name(*parameter, context), "V4"); // the empty diagram took 1 to 3
    EXPECT_EQ(NodeDrawing::name(*local, context), "S5");
    // The box lies 7 right of and 5 below the position. The bars are inset by 4: x runs from 107 +
    // 4 = 111 to 137 - 4 = 133, and y is 205 + 4 = 209 and 226 - 4 = 222. The texts are centred at
    // 107 + 15 = 122.
    EXPECT_EQ(
        drawnBox(context, parameter, body),
        "<rect x=\"107\" y=\"205\" width=\"30\" height=\"21\" style=\"fill:white; "
        "stroke:black;stroke-width:1\"/>"
        "<line x1=\"111\" y1=\"209\" x2=\"133\" y2=\"209\" "
        "style=\"fill:none;stroke:black;stroke-width:1\"/>\n"
        "<line x1=\"111\" y1=\"222\" x2=\"133\" y2=\"222\" "
        "style=\"fill:none;stroke:black;stroke-width:1\"/>\n"
        "<text x=\"122\" y=\"219\" style=\"fill:black;font-family:MS-Mincho;font-size:8pt;font-weight:normal;"
        "font-style:normal;text-anchor:middle\">a</text>\n"
        "<text x=\"122\" y=\"237\" "
        "style=\"fill:black;font-family:MS-PMincho;font-size:8pt;font-weight:normal;"
        "font-style:normal;text-anchor:middle\">CallVar</text>\n"
        "</g>\n");
    // 95 characters reach exactly to the newline after the rectangle. In a parameter's drawing the
    // first bar follows there instead, so this comparison also shows that a local has no bars.
    EXPECT_EQ(drawnBox(context, local, body).substr(0, 95),
              "<rect x=\"107\" y=\"205\" width=\"30\" height=\"21\" "
              "style=\"fill:white; stroke:black;stroke-width:1\"/>\n");
    delete parameter;
    delete local;
    // No pointers to the two definitions were kept, so they are destroyed through the block's
    // list, after the reads bound to them.
    body->definitions().clearAndDestroy();
    delete body;
}

// Three reads of "x": one with its own box, one that repeats the first, and one made by the bare
// constructor. Only the first may take a cell.
TEST(KoCallVar, ReadWithoutItsOwnBoxIsNeitherPlacedNorDrawn) {
    DrawingContext context;
    KoBlock* block = newBlock();
    layoutBlockDiagram(*block, context);
    context.setCurrentBlock(block);
    KoCallVar* first = newRead("x", block);
    KoCallVar* again = newRepeatedRead("x", block, first);
    auto* unmerged = new KoCallVar(testProgram(), "x", block);
    NodeDrawing::layout(*first, context);
    NodeDrawing::layout(*again, context);
    NodeDrawing::layout(*unmerged, context);
    context.setCurrentBlock(nullptr);
    // One row with the first read at its start shows that the other two layout calls left it in
    // place.
    EXPECT_EQ(context.gridOf(block)->rowCount(), 1);
    EXPECT_EQ(context.gridOf(block)->row(0).nodeAt(0), first);
    SvgWriter os(context);
    NodeDrawing::draw(*again, os);
    NodeDrawing::draw(*unmerged, os);
    EXPECT_EQ(os.text(), "");
    EXPECT_FALSE(again->isAssignmentTarget());
    delete first;
    delete again;
    delete unmerged;
    delete block;
}

// The read is created in one block and then put into a statement of another that defines the same
// name. Its use entry must move along with the binding.
TEST(KoCallVar, MovingToAnotherStatementBindsToTheDefinitionVisibleThere) {
    KoBlock* first = newBlock();
    KoBlock* second = newBlock();
    KoDefVar* a1 = define(first, "a");
    KoDefVar* a2 = define(second, "a");
    auto* read = new KoCallVar(testProgram(), "a", first);
    auto* statement = newExpressionStatement(second, {read});
    second->addInstruction(statement);
    EXPECT_EQ(read->container(), statement);
    EXPECT_EQ(read->definition(), a2);
    EXPECT_FALSE(a1->uses().contains(read));
    EXPECT_TRUE(a2->uses().contains(read));
    // The scope is still the block given to the constructor, so after a move it can differ from
    // the block whose definition is bound.
    EXPECT_EQ(read->getScope(), first);
    delete second;
    delete a1;
    delete a2;
    delete first;
}

// A statement handed to its block again (as each enclosing statement is put into its own) looks its
// names up again only when something could change what they mean; each such change must still be seen.
TEST(KoCallVar, HandedOnAgainItBindsToWhatItsScopesNowDefine) {
    // What a case may change: inner sits in outer, while other is a separate block with an "a" of
    // its own, held in inOther.
    struct Scopes {
        KoBlock* outer;
        KoBlock* inner;
        KoBlock* other;
        KoDefVar* inOther;
    };
    struct ChangeCase {
        const char* name;
        // Changes the scopes; returns the definition the read must then be bound to (null: the outer one).
        std::function<KoDefVar*(Scopes&)> change;
    };
    const ChangeCase cases[] = {
        {"nothing changed", [](Scopes&) -> KoDefVar* { return nullptr; }},
        {"a definition added to the inner block", [](Scopes& s) { return define(s.inner, "a"); }},
        {"a definition put in front through the list",
         [](Scopes& s) {
             // Prepending to the list bypasses addDefinition(), so the change must be noticed
             // without that call.
             auto* a = new KoDefVar(testProgram(), s.inner, "a", nullptr, {}, KoDef::NoStorage, nullptr);
             s.inner->definitions().prepend(a);
             return a;
         }},
        {"the inner block moved into another block",
         [](Scopes& s) {
             // No definition is touched here; only the way outwards from the inner block changes,
             // and it now meets the other block's "a".
             s.inner->setContainer(s.other);
             return s.inOther;
         }},
    };
    for (const ChangeCase& c : cases) {
        Scopes s{newBlock(), nullptr, newBlock(), nullptr};
        s.inner = newBlock(s.outer);
        s.outer->addInstruction(s.inner);
        KoDefVar* a = define(s.outer, "a");
        s.inOther = define(s.other, "a");
        auto* read = new KoCallVar(testProgram(), "a", s.inner);
        s.inner->addInstruction(newExpressionStatement(s.inner, {read}));
        ASSERT_EQ(read->definition(), a) << c.name;
        KoDefVar* expected = c.change(s);
        if (!expected)
            expected = a;
        // Setting the container the block already has is the handing-on under test. In the moved
        // case container() is already the other block.
        s.inner->setContainer(s.inner->container());
        EXPECT_EQ(read->definition(), expected) << c.name;
        // Exactly one entry shows that binding again does not record the same read twice, even
        // when nothing changed.
        EXPECT_EQ(expected->uses().entries(), 1u) << c.name;
        EXPECT_EQ(a->uses().contains(read), expected == a) << c.name;
        // The inner block was added to outer's instructions, so it is taken out before it is
        // deleted; outer is deleted further down and must not meet it again.
        s.outer->instructions().remove(s.inner);
        delete s.inner;
        for (KoDefVar* definition : {a, s.inOther})
            delete definition;
        // Only a definition created by the case itself is left to delete. The other two are
        // already gone, and just their pointer values are compared.
        if (expected != a && expected != s.inOther)
            delete expected;
        delete s.outer;
        delete s.other;
    }
}

TEST(KoCallVar, ReferenceInAReturnIsLookedUpFromWhereItWasWritten) {
    KoBlock* block = newBlock();
    KoDefVar* a = define(block, "a");
    auto* read = new KoCallVar(testProgram(), "a", block);
    auto* ret = new KoReturn(testProgram(), block, read);
    block->addInstruction(ret);
    EXPECT_EQ(read->definition(), a);
    EXPECT_EQ(read->getLine(), 0);
    // The read has been given no line of its own; the one set on the return shows through it.
    ret->setLine(12);
    EXPECT_EQ(read->getLine(), 12);
    delete block;
    // A returned value is not deleted along with the block, so the test deletes it, and does so
    // before the definition it is bound to.
    delete read;
    delete a;
}

// Neither x nor y was put into a statement, so there is no slot in which to put y. The call must
// report this and leave y without a container.
TEST(ReplaceWith, ExpressionWithoutPlaceIsLeftAloneWithAWarning) {
    KoBlock* block = newBlock();
    KoCallVar x(testProgram(), "x", block);
    KoCallVar y(testProgram(), "y", block);
    testing::internal::CaptureStderr();
    x.replaceWith(&y);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: The expression: xhas no container\n");
    EXPECT_EQ(y.container(), nullptr);
    delete block;
}

TEST(ReplaceWith, TopExpressionOfAStatementIsReplacedInPlace) {
    KoBlock* block = newBlock();
    auto* a = new KoCallVar(testProgram(), "a", block);
    auto* x = new KoCallVar(testProgram(), "x", block);
    auto* statement = newExpressionStatement(block, {a, x});
    block->addInstruction(statement);
    auto* y = new KoCallVar(testProgram(), "y", block);
    // x is the second of two expressions, and y has to take that same position: "(a),(x)" becomes
    // "(a),(y)".
    x->replaceWith(y);
    SourceText os;
    statement->printSource(os);
    EXPECT_EQ(os.str(), "(a),(y)");
    EXPECT_EQ(y->container(), statement);
    // A parent is an enclosing expression. At the top of a statement there is none, and only the
    // container is set.
    EXPECT_EQ(y->parent(), nullptr);
    delete x; // the caller's to delete; the statement no longer holds it
    delete block;
}

TEST(ReplaceWith, ReturnedValueIsReplaced) {
    KoBlock* block = newBlock();
    auto* x = new KoCallVar(testProgram(), "x", block);
    auto* ret = new KoReturn(testProgram(), block, x);
    block->addInstruction(ret);
    auto* y = new KoCallVar(testProgram(), "y", block);
    x->replaceWith(y);
    EXPECT_EQ(ret->expression(), y);
    EXPECT_EQ(y->container(), ret);
    auto* z = new KoCallVar(testProgram(), "z", block);
    x->replaceWith(z); // x no longer stands anywhere in the return
    EXPECT_EQ(ret->expression(), y);
    EXPECT_EQ(z->container(), nullptr);
    // The block goes first, and y is still the test's to delete afterwards although the return
    // held it.
    delete block;
    delete x;
    delete y;
    delete z;
}
