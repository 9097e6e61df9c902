// Deep copies: which node each kind becomes, and that a copy is a tree of its own, with its operands'
// parents and containers attached and its variable uses recorded.
#include "ExpressionBuilders.h"
#include "TestProgram.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One kind of expression with the text and class its deep copy must have. These describe the copy,
// not the original, and differ from it wherever the original assigns or steps a variable.
struct CopyCase {
    const char* name;
    // Run inside the test, so the nodes refer to variables of that test's own Scope; the table
    // itself holds no nodes.
    std::function<KoExpression*(Scope&)> build;
    const char* copyText;
    const char* copyClass;
};

// Every operand of the copy names its holder as parent, and none of the copy's nodes is one of the
// original's.
void expectOwnTree(KoExpression* copy, const RWTPtrDlist<KoCall>& originalCalls) {
    for (KoCall* call : copy->getCalls()) {
        EXPECT_FALSE(originalCalls.contains(call));
        // The copy itself can be among its own calls. It has no holder yet, so only the nodes
        // below it must have a parent.
        if (call != copy) {
            EXPECT_NE(call->parent(), nullptr);
        }
    }
}

class DeepCopy : public ::testing::TestWithParam<CopyCase> {};

// The original is placed in a statement, copied, and compared with its text from before the copy,
// which shows that copying did not alter it. Deleting the statement then takes the original with
// it, so any operand still shared with the copy would be gone when the copy is printed again.
TEST_P(DeepCopy, CopiesEachKindAsItsCopyRule) {
    Scope s;
    KoExpression* original = GetParam().build(s);
    s.statement(original);
    const std::string originalText = cTextOf(original);
    KoExpression* copy = original->deepCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(cTextOf(copy), GetParam().copyText);
    EXPECT_EQ(copy->className(), GetParam().copyClass);
    expectOwnTree(copy, original->getCalls());
    EXPECT_EQ(cTextOf(original), originalText);

    // Deleting the original leaves the copy whole.
    delete s.body->instructions().first();
    EXPECT_EQ(cTextOf(copy), GetParam().copyText);
    delete copy;
}

// A copy does not repeat side effects. An assignment becomes a copy of its left side, and an
// increment or decrement a copy of its operand, at whatever depth they stand; the other kinds here
// are copied as themselves with their operands copied by the same rule.
const CopyCase copyCases[] = {
    {"Assignment",
     [](Scope& s) -> KoExpression* {
         // Only y is left: the sum on the right does not appear in the copy.
         return new KoAssignment(testProgram(), s.var("y"),
                                 new KoAdd(testProgram(), s.var("a"), decimal("1")));
     },
     "y", "KoCallVar"},
    {"PostIncrement", [](Scope& s) -> KoExpression* { return new KoPostPlusPlus(testProgram(), s.var("i")); },
     "i", "KoCallVar"},
    {"PreDecrement",
     [](Scope& s) -> KoExpression* { return new KoForeMinusMinus(testProgram(), s.var("i")); }, "i",
     "KoCallVar"},
    {"SumWithAssignment",
     [](Scope& s) -> KoExpression* {
         // The rule applied to an operand: a+(b=2) is copied as (a+b).
         return new KoAdd(testProgram(), s.var("a"),
                          new KoAssignment(testProgram(), s.var("b"), decimal("2")));
     },
     "(a+b)", "KoAdd"},
    {"ProductWithIncrement",
     [](Scope& s) -> KoExpression* {
         return new KoMult(testProgram(), s.var("x"), new KoPostPlusPlus(testProgram(), s.var("i")));
     },
     "(x*i)", "KoMult"},
    {"Conditional",
     [](Scope& s) -> KoExpression* {
         return new KoQuestion(testProgram(), s.var("c"), s.var("x"), s.var("y"));
     },
     "(c ? x : y)", "KoQuestion"},
    {"Call",
     [](Scope& s) -> KoExpression* {
         // The call itself is copied as a call, although it may have effects; only the b-- among
         // its arguments is reduced to b.
         return callOf(s.var("f"), {s.var("a"), new KoPostMinusMinus(testProgram(), s.var("b"))});
     },
     "f(a,b)", "KoCallFx"},
    {"ElementAccess",
     [](Scope& s) -> KoExpression* {
         // The address a+(i+1) is split into the base a and the index (i+1), and the copy keeps
         // that split.
         return KoCallAddress::makeElementAccess(
             new KoAdd(testProgram(), s.var("a"), new KoAdd(testProgram(), s.var("i"), decimal("1"))));
     },
     "a[(i+1)]", "KoCallAddress"},
    {"ElementAccessOfFallback",
     [](Scope& s) -> KoExpression* {
         // An address that is no sum cannot be split, so the whole conditional is the base and the
         // index is 0.
         return KoCallAddress::makeElementAccess(
             new KoQuestion(testProgram(), s.var("c"), s.var("p"), s.var("q")));
     },
     "(c ? p : q)[0]", "KoCallAddress"},
    {"SizeOfType",
     [](Scope&) -> KoExpression* { return new KoSizeOf(testProgram(), testProgram().basicType("int")); },
     "sizeof(int)", "KoSizeOf"},
    {"SizeOfExpression",
     [](Scope& s) -> KoExpression* {
         return new KoSizeOf(testProgram(), new KoPostPlusPlus(testProgram(), s.var("x")));
     },
     "sizeof(x)", "KoSizeOf"},
    {"Cast",
     [](Scope& s) -> KoExpression* {
         return new KoCast(testProgram(), new KoAssignment(testProgram(), s.var("x"), decimal("3")),
                           typeNamed("char"));
     },
     "( char) x", "KoCast"},
    {"Negation",
     [](Scope& s) -> KoExpression* {
         return new KoUminus(testProgram(), new KoPostPlusPlus(testProgram(), s.var("x")));
     },
     "-(x)", "KoUminus"},
    {"AddressOf", [](Scope& s) -> KoExpression* { return new KoReference(testProgram(), s.var("x")); }, "&x",
     "KoReference"},
    {"MemberAccess",
     [](Scope& s) -> KoExpression* { return new KoCallField(testProgram(), "f", s.var("st")); }, "(st).f",
     "KoCallField"},
    {"InitialiserList",
     [](Scope& s) -> KoExpression* {
         return new KoInitList(testProgram(), listOf<KoExpression>({decimal("1"), s.var("x")}));
     },
     "{1,x}", "KoInitList"},
    {"Constant", [](Scope&) -> KoExpression* { return hex("0x1F"); }, "0x1F", "KoCste"},
    {"String", [](Scope&) -> KoExpression* { return new KoCsteString(testProgram(), "\"s\""); }, "\"s\"",
     "KoCsteString"},
};

// The row's name ends the test's name, so gtest requires it to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, DeepCopy, ::testing::ValuesIn(copyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeepCopyAttachment, OperandsNameTheirCopyAsParentAndKeepTheirContainer) {
    Scope s;
    auto* original = new KoAdd(testProgram(), s.var("a"), new KoMult(testProgram(), s.var("b"), s.var("c")));
    KoExprInstr* statement = s.statement(original);
    auto* copy = static_cast<KoBinary*>(original->deepCopy());
    EXPECT_EQ(copy->left()->parent(), copy);
    EXPECT_EQ(copy->right()->parent(), copy);
    auto* product = static_cast<KoBinary*>(copy->right());
    EXPECT_EQ(product->left()->parent(), product);
    // Two levels down, the copied c already belongs to the original's statement, although the copy
    // itself has not been placed in it.
    EXPECT_EQ(product->right()->container(), statement);
    delete copy;
}

TEST(DeepCopyAttachment, EveryCopiedReferenceIsOneMoreUseOfItsVariable) {
    Scope s;
    KoDefVar* x = declare(s.body, "x");
    // Two uses of x, one on each side. The assignment is copied as its left side, so the copy is
    // x+x and adds two more: 2 becomes 4. Deleting the copy must take back exactly its own two,
    // and deleting the original the rest. The original is in no statement here, so the test
    // deletes it.
    auto* original =
        new KoAdd(testProgram(), s.var("x"), new KoAssignment(testProgram(), s.var("x"), decimal("1")));
    EXPECT_EQ(x->uses().entries(), 2u);
    KoExpression* copy = original->deepCopy();
    EXPECT_EQ(x->uses().entries(), 4u);
    delete copy;
    EXPECT_EQ(x->uses().entries(), 2u);
    delete original;
    EXPECT_TRUE(x->uses().isEmpty());
}

TEST(DeepCopyAttachment, CallCopiedIsLeftUnchanged) {
    Scope s;
    KoCallFx* call = callOf(s.var("f"), {s.var("a"), s.var("b")});
    // Remembered so that the test can tell that the call still holds the same argument node, with
    // the call as its parent, and not one moved to the copy or replaced.
    KoExpression* first = call->arguments().first();
    KoExpression* copy = call->deepCopy();
    EXPECT_EQ(call->arguments().first(), first);
    EXPECT_EQ(first->parent(), call);
    // From here on the copy must live from its own function and arguments.
    delete call;
    EXPECT_EQ(cTextOf(copy), "f(a,b)");
    delete copy;
}

} // namespace
