// Element accesses made from pointer expressions: the regrouped forms, and the fallback that keeps any
// other pointer expression whole as the base.
#include "ExpressionBuilders.h"
#include "TestProgram.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds pointer expressions, hands them to makeElementAccess and checks the text, base class and
// parent links of the access that comes back. A table supplies the pointer forms, and one
// parameterised test also compares the program's instance counts before and after the call.
// Separate tests cover a null pointer, how an access finds its definition and scope, and how
// clones and deletions change a variable's use list. The trees share the test program, so each
// test deletes what it made before its scope goes away.
struct AccessCase {
    const char* name;
    std::function<KoExpression*(Scope&)> pointer;
    const char* cText;
    const char* baseClass;
};

class ElementAccess : public ::testing::TestWithParam<AccessCase> {};

// The operator nodes the operands came from are deleted, so no stray operator is left in the instance
// lists that passes walk.
TEST_P(ElementAccess, IsBuiltFromThePointerExpression) {
    Scope s;
    KoExpression* pointer = GetParam().pointer(s);
    // Counted once the pointer is built, so its own operator nodes are in the baseline. For
    // (p+i)+j that is two binaries, and one is left afterwards, the i+j of the index.
    const size_t binariesBefore = testProgram().list<KoBinary>().entries();
    const size_t expressionsBefore = testProgram().list<KoExpression>().entries();
    KoCallAddress* access = KoCallAddress::makeElementAccess(pointer);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(cTextOf(access), GetParam().cText);
    EXPECT_EQ(access->baseExpression()->className(), GetParam().baseClass);
    EXPECT_EQ(access->baseExpression()->parent(), access);
    EXPECT_EQ(access->index()->parent(), access);
    EXPECT_LE(testProgram().list<KoBinary>().entries(), binariesBefore);
    // The allowance of two covers the access and an index made for it, as when p becomes p[0].
    EXPECT_LE(testProgram().list<KoExpression>().entries(), expressionsBefore + 2);
    // The operands now belong to the access, so the pointer must not be deleted as well.
    delete access;
}

const AccessCase accessCases[] = {
    {"Dereference", [](Scope& s) -> KoExpression* { return s.var("p"); }, "p[0]", "KoCallVar"},
    {"Subscript", [](Scope& s) -> KoExpression* { return new KoAdd(testProgram(), s.var("p"), s.var("i")); },
     "p[i]", "KoCallVar"},
    {"SumOfOffsets",
     [](Scope& s) -> KoExpression* {
         // The leftmost operand p becomes the base, and the two offsets are joined into a new sum
         // for the index.
         return new KoAdd(testProgram(), new KoAdd(testProgram(), s.var("p"), s.var("i")), s.var("j"));
     },
     "p[(i+j)]", "KoCallVar"},
    {"OffsetMinusOffset",
     [](Scope& s) -> KoExpression* {
         return new KoMinus(testProgram(), new KoAdd(testProgram(), s.var("p"), s.var("i")), s.var("j"));
     },
     "p[(i-j)]", "KoCallVar"},
    {"NegativeOffset",
     [](Scope& s) -> KoExpression* { return new KoMinus(testProgram(), s.var("p"), s.var("i")); }, "p[-(i)]",
     "KoCallVar"},
    {"ThreeOffsets",
     [](Scope& s) -> KoExpression* {
         // Operators keep their order and sign while p is taken out: ((p+i)-j)+k leaves (i-j)+k.
         return new KoAdd(
             testProgram(),
             new KoMinus(testProgram(), new KoAdd(testProgram(), s.var("p"), s.var("i")), s.var("j")),
             s.var("k"));
     },
     "p[((i-j)+k)]", "KoCallVar"},
    {"NestedSubscript",
     [](Scope& s) -> KoExpression* {
         // The left operand is already an access, so it stays whole as the base. Merging i and j
         // into one index would address another element.
         return new KoAdd(testProgram(),
                          KoCallAddress::makeElementAccess(new KoAdd(testProgram(), s.var("a"), s.var("i"))),
                          s.var("j"));
     },
     "a[i][j]", "KoCallAddress"},
    {"IndexFirst", [](Scope& s) -> KoExpression* { return new KoAdd(testProgram(), s.var("i"), s.var("p")); },
     "i[p]", "KoCallVar"},
    {"Call", [](Scope& s) -> KoExpression* { return callOf(s.var("f"), {}); }, "f()[0]", "KoCallFx"},
    // A sum whose leftmost operand is no reference is split into base and index, so that the access
    // prints as it reads back.
    {"ConstantFirst",
     [](Scope& s) -> KoExpression* { return new KoAdd(testProgram(), decimal("1"), s.var("p")); }, "(1)[p]",
     "KoCste"},
    {"AddressOfWithOffset",
     [](Scope& s) -> KoExpression* {
         // The sum is still split here, but its base is the address expression, not x, and needs
         // brackets in the text.
         return new KoAdd(testProgram(), new KoReference(testProgram(), s.var("x")), decimal("3"));
     },
     "(&x)[3]", "KoReference"},
    {"AddressOf", [](Scope& s) -> KoExpression* { return new KoReference(testProgram(), s.var("x")); },
     "(&x)[0]", "KoReference"},
    {"Conditional",
     [](Scope& s) -> KoExpression* {
         return new KoQuestion(testProgram(), s.var("c"), s.var("p"), s.var("q"));
     },
     "(c ? p : q)[0]", "KoQuestion"},
    {"Product", [](Scope& s) -> KoExpression* { return new KoMult(testProgram(), s.var("p"), decimal("2")); },
     "(p*2)[0]", "KoMult"},
    {"Cast",
     [](Scope& s) -> KoExpression* {
         // Without the brackets, [0] would apply to v before the cast does.
         return new KoCast(testProgram(), s.var("v"), new KoPointer(testProgram(), typeNamed("int")));
     },
     "(( int*) v)[0]", "KoCast"},
    {"String", [](Scope&) -> KoExpression* { return new KoCsteString(testProgram(), "\"ab\""); },
     "(\"ab\")[0]", "KoCsteString"},
};

INSTANTIATE_TEST_SUITE_P(PointerForms, ElementAccess, ::testing::ValuesIn(accessCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ElementAccessOfNothing, IsNull) {
    EXPECT_EQ(KoCallAddress::makeElementAccess(nullptr), nullptr);
}

// A fallback access still answers for the variable it reaches only when its base is a reference.
TEST(ElementAccessScope, ComesFromAReferenceBaseOnly) {
    Scope s;
    // Gives the references named p a definition to resolve to.
    KoDefVar* p = declare(s.body, "p");
    KoCallAddress* access =
        KoCallAddress::makeElementAccess(new KoAdd(testProgram(), s.var("p"), decimal("1")));
    EXPECT_EQ(access->getDefinition(), p);
    EXPECT_EQ(access->getScope(), s.body);
    // The base here is an address-of node, so base() is null while the base expression still holds
    // &p. Callers of base() have to allow for that.
    KoCallAddress* fallback = KoCallAddress::makeElementAccess(new KoReference(testProgram(), s.var("p")));
    EXPECT_EQ(fallback->base(), nullptr);
    EXPECT_EQ(fallback->getDefinition(), nullptr);
    // The lookup passes from the field through p[0] to p.
    auto* field = new KoCallField(testProgram(), "f", KoCallAddress::makeElementAccess(s.var("p")));
    EXPECT_EQ(field->getDefinition(), p);
    delete access;
    delete fallback;
    delete field;
}

// Using a as both base and index makes each tree account for two uses, so the counts show whether
// both operands are registered and removed.
TEST(ElementAccessOwnership, CloneOwnsCopiesAndDeletingRemovesUses) {
    Scope s;
    KoDefVar* a = declare(s.body, "a");
    KoCallAddress* access =
        KoCallAddress::makeElementAccess(new KoAdd(testProgram(), s.var("a"), s.var("a")));
    EXPECT_EQ(a->uses().entries(), 2u);
    auto* copy = static_cast<KoCallAddress*>(access->clone());
    // Two uses from the original and two from the copy.
    EXPECT_EQ(a->uses().entries(), 4u);
    EXPECT_NE(copy->baseExpression(), access->baseExpression());
    EXPECT_EQ(copy->baseExpression()->parent(), copy);
    delete access;
    EXPECT_EQ(a->uses().entries(), 2u);
    // Printed after the original is gone, which shows that the copy does not rely on its operands.
    EXPECT_EQ(cTextOf(copy), "a[a]");
    delete copy;
    EXPECT_TRUE(a->uses().isEmpty());
}

} // namespace
