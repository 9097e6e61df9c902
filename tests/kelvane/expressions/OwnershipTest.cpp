// What each expression owns, what its copies share, and which references it reports.
#include "ExpressionBuilders.h"
#include "TestProgram.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A sizeof copy has an operand of its own: a shared operand could name only one of them as parent.
TEST(SizeOfOwnership, CopyHasItsOwnOperand) {
    Scope s;
    KoDefVar* x = declare(s.body, "x");
    auto* size = new KoSizeOf(testProgram(), s.var("x"));
    auto* copy = static_cast<KoSizeOf*>(size->clone());
    EXPECT_NE(copy->operand(), size->operand());
    EXPECT_EQ(copy->operand()->parent(), copy);
    EXPECT_EQ(size->operand()->parent(), size);
    // Deleting the original first proves the copy independent: its operand still prints, and of
    // the two uses of x exactly one is left.
    delete size;
    EXPECT_EQ(cTextOf(copy), "sizeof(x)");
    EXPECT_EQ(x->uses().entries(), 1u);
    delete copy;
    EXPECT_TRUE(x->uses().isEmpty());
}

// The two parts are treated differently on copying: both casts point to the same type object, but
// each has its own operand with itself as parent.
TEST(CastOwnership, SharesAndHoldsTheTypeAndOwnsTheOperand) {
    Scope s;
    KoQualifiedType* type = typeNamed("char");
    auto* cast = new KoCast(testProgram(), s.var("x"), type);
    EXPECT_GE(type->holders(), 1);
    auto* copy = static_cast<KoCast*>(cast->clone());
    EXPECT_EQ(copy->type(), type);
    EXPECT_NE(copy->operand(), cast->operand());
    EXPECT_EQ(copy->operand()->parent(), copy);
    delete cast;
    // Gives up the test's hold after the original cast is gone. The type must survive on the
    // copy's hold alone, as printing the copy needs its name.
    KoType::release(type);
    EXPECT_EQ(cTextOf(copy), "( char) x");
    delete copy;
}

TEST(CallOwnership, DeletingACallDeletesItsArgumentsAndItsName) {
    Scope s;
    KoDefVar* a = declare(s.body, "a");
    KoDefVar* f = declare(s.body, "f");
    auto* call = callOf(s.var("f"), {s.var("a"), new KoAdd(testProgram(), s.var("a"), decimal("1"))});
    EXPECT_EQ(call->calledExpression()->parent(), call);
    EXPECT_EQ(call->arguments().last()->parent(), call);
    // One use is the plain argument, the other lies inside the addition. A single delete of the
    // call must reach both, and the called name f as well.
    EXPECT_EQ(a->uses().entries(), 2u);
    delete call;
    EXPECT_TRUE(a->uses().isEmpty());
    EXPECT_TRUE(f->uses().isEmpty());
}

// One expression to build in a fresh scope, and the C texts of the references it must report. An
// empty list means it reports none.
struct CallsCase {
    const char* name;
    std::function<KoExpression*(Scope&)> build;
    std::vector<std::string> calls;
};

// The references an expression reports, in order.
TEST(ExpressionCalls, ListTheReferencesInOrder) {
    // A cast and an increment are each reported as one reference with the operand inside its text.
    // A negation only passes on what its operand reports, and sizeof reports nothing even though
    // its operand is a variable.
    const CallsCase cases[] = {
        {"binary",
         [](Scope& s) -> KoExpression* { return new KoAdd(testProgram(), s.var("x"), s.var("y")); },
         {"x", "y"}},
        {"constant operand",
         [](Scope& s) -> KoExpression* { return new KoAdd(testProgram(), s.var("x"), decimal("1")); },
         {"x"}},
        {"conditional",
         [](Scope& s) -> KoExpression* {
             // The same variable stands in both branches and is listed twice: entries stand for
             // references, not for distinct variables.
             return new KoQuestion(testProgram(), s.var("c"), s.var("x"), s.var("x"));
         },
         {"c", "x", "x"}},
        {"cast",
         [](Scope& s) -> KoExpression* { return new KoCast(testProgram(), s.var("x"), typeNamed("int")); },
         {"( int) x"}},
        {"sizeof", [](Scope& s) -> KoExpression* { return new KoSizeOf(testProgram(), s.var("x")); }, {}},
        {"increment",
         [](Scope& s) -> KoExpression* { return new KoPostPlusPlus(testProgram(), s.var("x")); },
         {"((x))++"}},
        {"negation",
         [](Scope& s) -> KoExpression* { return new KoUminus(testProgram(), s.var("x")); },
         {"x"}},
        {"initialiser list",
         [](Scope& s) -> KoExpression* {
             // The constant between the two variables leaves no gap in the list.
             return new KoInitList(testProgram(),
                                   listOf<KoExpression>({s.var("a"), decimal("2"), s.var("b")}));
         },
         {"a", "b"}},
        {"constant", [](Scope&) -> KoExpression* { return decimal("3"); }, {}},
    };
    for (const CallsCase& c : cases) {
        Scope s;
        KoExpression* e = c.build(s);
        std::vector<std::string> calls;
        for (KoCall* call : e->getCalls())
            calls.push_back(cTextOf(call));
        EXPECT_EQ(calls, c.calls) << c.name;
        delete e;
    }
}

TEST(IncrementScope, ComesFromTheModifiedVariable) {
    Scope s;
    KoDefVar* a = declare(s.body, "a");
    // The increment modifies the element at a + 1, not a plain variable. Definition and scope must
    // be found through the element access and the addition, down to a.
    auto* increment = new KoPostPlusPlus(
        testProgram(), KoCallAddress::makeElementAccess(new KoAdd(testProgram(), s.var("a"), decimal("1"))));
    EXPECT_EQ(increment->getDefinition(), a);
    EXPECT_EQ(increment->getScope(), s.body);
    delete increment;
}

} // namespace
