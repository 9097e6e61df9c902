// Every expression kind's accept calls its one visit operation; member accesses and initialiser lists
// arrive at the shared operations of their base kinds.
#include "ExpressionBuilders.h"
#include "KindNames.h"
#include "TestProgram.h"
#include "expressions/KoProduct.h"
#include "expressions/KoSum.h"
#include "model/KoVisitor.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Defines one visit operation that notes its own name; #Kind turns the macro's argument into that
// text, so name and operation cannot drift apart. With override, a kind for which KoVisitor has no
// such operation fails to compile.
#define RECORD(Kind)                                                                                         \
    void visit##Kind(Kind*) override {                                                                       \
        seen = #Kind;                                                                                        \
    }

// Remembers which operation an accept reached. Shared operations such as visitKoCall, visitKoUnary
// and visitKoExpression are recorded like the specific ones, and no override passes the node on,
// so a kind that arrives at a shared operation shows up under that operation's name.
class RecordingVisitor : public KoVisitor {
public:
    RECORD(KoCall)
    RECORD(KoSP)
    RECORD(KoCsteString)
    RECORD(KoCsteFloat)
    RECORD(KoSizeOf)
    RECORD(KoProduct)
    RECORD(KoSum)
    RECORD(KoCast)
    RECORD(KoCallFx)
    RECORD(KoCallAddress)
    RECORD(KoCallField)
    RECORD(KoCallVar)
    RECORD(KoPostMinusMinus)
    RECORD(KoPostPlusPlus)
    RECORD(KoForeMinusMinus)
    RECORD(KoForePlusPlus)
    RECORD(KoModifyingUnary)
    RECORD(KoQuestion)
    RECORD(KoAssignment)
    RECORD(KoInitList)
    RECORD(KoCste)
    RECORD(KoNotEqual)
    RECORD(KoEqual)
    RECORD(KoGreaterEq)
    RECORD(KoLowerEq)
    RECORD(KoGreater)
    RECORD(KoLower)
    RECORD(KoModulo)
    RECORD(KoMinus)
    RECORD(KoAdd)
    RECORD(KoLShift)
    RECORD(KoRShift)
    RECORD(KoOrOr)
    RECORD(KoAndAnd)
    RECORD(KoXor)
    RECORD(KoOr)
    RECORD(KoAnd)
    RECORD(KoDiv)
    RECORD(KoMult)
    RECORD(KoBinary)
    RECORD(KoUminus)
    RECORD(KoComplement)
    RECORD(KoNot)
    RECORD(KoUnary)
    RECORD(KoExpression)

    std::string seen;
};

// One kind of node: how to build it, the operation its accept must reach, and one more kind name
// it must answer to.
struct DispatchCase {
    std::function<KoExpression*(Scope&)> build;
    const char* operation;
    // Usually a base kind. For the kinds that arrive at a shared operation it is the node's own
    // kind, since the operation's name does not tell them apart.
    const char* isA;
};

TEST(ExpressionDispatch, EachKindCallsItsOperation) {
    // Three rows have an operation that is not their own kind: an address-of arrives at KoUnary, a
    // member access at KoCall and an initialiser list at KoExpression. KoSum and KoProduct have
    // operations of their own and share the base kind KoSP.
    const DispatchCase cases[] = {
        {[](Scope& s) -> KoExpression* { return new KoOrOr(testProgram(), s.var("a"), s.var("b")); },
         "KoOrOr", "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoAndAnd(testProgram(), s.var("a"), s.var("b")); },
         "KoAndAnd", "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoOr(testProgram(), s.var("a"), s.var("b")); }, "KoOr",
         "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoXor(testProgram(), s.var("a"), s.var("b")); }, "KoXor",
         "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoAnd(testProgram(), s.var("a"), s.var("b")); }, "KoAnd",
         "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoNotEqual(testProgram(), s.var("a"), s.var("b")); },
         "KoNotEqual", "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoEqual(testProgram(), s.var("a"), s.var("b")); },
         "KoEqual", "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoGreaterEq(testProgram(), s.var("a"), s.var("b")); },
         "KoGreaterEq", "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoLowerEq(testProgram(), s.var("a"), s.var("b")); },
         "KoLowerEq", "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoGreater(testProgram(), s.var("a"), s.var("b")); },
         "KoGreater", "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoLower(testProgram(), s.var("a"), s.var("b")); },
         "KoLower", "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoRShift(testProgram(), s.var("a"), s.var("b")); },
         "KoRShift", "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoLShift(testProgram(), s.var("a"), s.var("b")); },
         "KoLShift", "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoMinus(testProgram(), s.var("a"), s.var("b")); },
         "KoMinus", "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoModulo(testProgram(), s.var("a"), s.var("b")); },
         "KoModulo", "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoDiv(testProgram(), s.var("a"), s.var("b")); }, "KoDiv",
         "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoMult(testProgram(), s.var("a"), s.var("b")); },
         "KoMult", "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoAdd(testProgram(), s.var("a"), s.var("b")); }, "KoAdd",
         "KoBinary"},
        {[](Scope& s) -> KoExpression* { return new KoNot(testProgram(), s.var("a")); }, "KoNot", "KoUnary"},
        {[](Scope& s) -> KoExpression* { return new KoComplement(testProgram(), s.var("a")); },
         "KoComplement", "KoUnary"},
        {[](Scope& s) -> KoExpression* { return new KoUminus(testProgram(), s.var("a")); }, "KoUminus",
         "KoUnary"},
        {[](Scope& s) -> KoExpression* { return new KoReference(testProgram(), s.var("a")); }, "KoUnary",
         "KoReference"},
        {[](Scope& s) -> KoExpression* { return new KoPostMinusMinus(testProgram(), s.var("a")); },
         "KoPostMinusMinus", "KoCall"},
        {[](Scope& s) -> KoExpression* { return new KoPostPlusPlus(testProgram(), s.var("a")); },
         "KoPostPlusPlus", "KoModifyingUnary"},
        {[](Scope& s) -> KoExpression* { return new KoForeMinusMinus(testProgram(), s.var("a")); },
         "KoForeMinusMinus", "KoCall"},
        {[](Scope& s) -> KoExpression* { return new KoForePlusPlus(testProgram(), s.var("a")); },
         "KoForePlusPlus", "KoCall"},
        {[](Scope& s) -> KoExpression* { return new KoAssignment(testProgram(), s.var("a"), s.var("b")); },
         "KoAssignment", "KoCall"},
        {[](Scope& s) -> KoExpression* { return callOf(s.var("f"), {}); }, "KoCallFx", "KoCall"},
        {[](Scope& s) -> KoExpression* { return KoCallAddress::makeElementAccess(s.var("p")); },
         "KoCallAddress", "KoCall"},
        {[](Scope& s) -> KoExpression* { return new KoCallField(testProgram(), "f", s.var("s")); }, "KoCall",
         "KoCallField"},
        {[](Scope& s) -> KoExpression* { return new KoCast(testProgram(), s.var("a"), typeNamed("int")); },
         "KoCast", "KoCall"},
        {[](Scope& s) -> KoExpression* { return new KoSizeOf(testProgram(), s.var("a")); }, "KoSizeOf",
         "KoExpression"},
        {[](Scope& s) -> KoExpression* {
             return new KoQuestion(testProgram(), s.var("c"), s.var("a"), s.var("b"));
         },
         "KoQuestion", "KoExpression"},
        {[](Scope&) -> KoExpression* { return new KoInitList(testProgram()); }, "KoExpression", "KoInitList"},
        {[](Scope&) -> KoExpression* { return new KoCste(testProgram(), 1); }, "KoCste", "KoExpression"},
        {[](Scope&) -> KoExpression* { return new KoCsteFloat(testProgram(), 1); }, "KoCsteFloat",
         "KoExpression"},
        {[](Scope&) -> KoExpression* { return new KoCsteString(testProgram(), "\"\""); }, "KoCsteString",
         "KoExpression"},
        {[](Scope&) -> KoExpression* { return new KoSum(testProgram()); }, "KoSum", "KoSP"},
        {[](Scope&) -> KoExpression* { return new KoProduct(testProgram()); }, "KoProduct", "KoSP"},
    };
    for (const DispatchCase& c : cases) {
        // Scope and visitor are made anew for each row, so a name recorded for one kind cannot
        // pass for the next. An accept that called nothing would leave the name empty and fail.
        Scope s;
        KoExpression* e = c.build(s);
        RecordingVisitor visitor;
        e->accept(visitor);
        EXPECT_EQ(visitor.seen, c.operation) << e->className();
        EXPECT_TRUE(hasKindNamed(e, c.isA)) << e->className();
        EXPECT_TRUE(isKind<KoExpression>(e));
        // The kind test must also be able to say no: an expression is reported neither as a
        // KoObject nor as a KoInstruction.
        EXPECT_FALSE(isKind<KoObject>(e));
        EXPECT_FALSE(isKind<KoInstruction>(e));
        // Deleted while its Scope still exists, since the node may refer to variables declared
        // there.
        delete e;
    }
}

// The substitution puts the replacement in the slot of the target, attaches it and leaves the target
// untouched for the caller to delete.
struct SubstitutionCase {
    const char* name;
    // Returns the holder and, through the reference, the operand to be replaced. The test needs
    // both: the target to call replaceWith on, the holder to see the result.
    std::function<KoExpression*(Scope&, KoExpression*& target)> build;
    const char* after;
};

// Has no state of its own; it only ties the tests to the table's rows.
class Substitution : public ::testing::TestWithParam<SubstitutionCase> {};

// Runs one row: build the holder, put it in a statement, replace the target by the variable r,
// then check the holder's text and the links of r. The text shows that r took the right slot and
// that the other operands stayed where they were.
TEST_P(Substitution, ReplacesTheOperandInItsPlace) {
    Scope s;
    // Set by the row's builder. A new row must do so too, because replaceWith is called on it
    // without a check.
    KoExpression* target = nullptr;
    KoExpression* holder = GetParam().build(s, target);
    // Gives the holder a container before the exchange, so that the test can see the replacement
    // receive it.
    KoExprInstr* statement = s.statement(holder);
    KoCallVar* replacement = s.var("r");
    target->replaceWith(replacement);
    EXPECT_EQ(cTextOf(holder), GetParam().after);
    EXPECT_EQ(replacement->parent(), holder);
    EXPECT_EQ(replacement->container(), statement);
    // The target is no longer part of the holder, so it is not deleted with it and the test has to
    // do so.
    delete target;
}

// One row for each kind of slot an operand can stand in here. The form t = s.var(...) inside an
// argument list does two things at once: it hands the new node to the holder and records it as the
// target.
const SubstitutionCase substitutionCases[] = {
    {"BinaryLeft",
     [](Scope& s, KoExpression*& t) -> KoExpression* {
         // The left slot of a binary; the next row takes the right one, so a replacement put on
         // the wrong side shows as (a+r) or (r<b).
         return new KoAdd(testProgram(), t = s.var("a"), s.var("b"));
     },
     "(r+b)"},
    {"BinaryRight",
     [](Scope& s, KoExpression*& t) -> KoExpression* {
         return new KoLower(testProgram(), s.var("a"), t = s.var("b"));
     },
     "(a<r)"},
    {"Unary",
     [](Scope& s, KoExpression*& t) -> KoExpression* { return new KoNot(testProgram(), t = s.var("a")); },
     "!(r)"},
    {"AddressOf",
     [](Scope& s, KoExpression*& t) -> KoExpression* {
         return new KoReference(testProgram(), t = s.var("a"));
     },
     "&r"},
    {"ConditionalElse",
     [](Scope& s, KoExpression*& t) -> KoExpression* {
         // The last of three operands: the condition c and the first branch a must stay as they
         // are.
         return new KoQuestion(testProgram(), s.var("c"), s.var("a"), t = s.var("b"));
     },
     "(c ? a : r)"},
    {"AssignmentRight",
     [](Scope& s, KoExpression*& t) -> KoExpression* {
         return new KoAssignment(testProgram(), s.var("x"), t = s.var("b"));
     },
     "x = r"},
    {"AssignmentLeft",
     [](Scope& s, KoExpression*& t) -> KoExpression* {
         // Kept in a variable first so that the constructor gets the pointer in its own type; the
         // expression t = ... would have the type KoExpression*.
         auto* left = s.var("x");
         t = left;
         return new KoAssignment(testProgram(), left, s.var("b"));
     },
     "r = b"},
    {"Increment",
     [](Scope& s, KoExpression*& t) -> KoExpression* {
         // The operand keeps its own pointer type here too, as on the left of the assignment
         // above.
         auto* operand = s.var("i");
         t = operand;
         return new KoPostPlusPlus(testProgram(), operand);
     },
     "((r))++"},
    {"Cast",
     [](Scope& s, KoExpression*& t) -> KoExpression* {
         return new KoCast(testProgram(), t = s.var("a"), typeNamed("int"));
     },
     "( int) r"},
    {"SizeOf",
     [](Scope& s, KoExpression*& t) -> KoExpression* { return new KoSizeOf(testProgram(), t = s.var("a")); },
     "sizeof(r)"},
    {"Index",
     [](Scope& s, KoExpression*& t) -> KoExpression* {
         // The access splits the address a+i into base and index, so the target is asked of the
         // finished access and not noted while building. Replacing the index leaves a as the base.
         auto* access = KoCallAddress::makeElementAccess(new KoAdd(testProgram(), s.var("a"), s.var("i")));
         t = access->index();
         return access;
     },
     "a[r]"},
    {"Base",
     [](Scope& s, KoExpression*& t) -> KoExpression* {
         // The same access with its other part replaced: r becomes the base and the index i stays.
         auto* access = KoCallAddress::makeElementAccess(new KoAdd(testProgram(), s.var("a"), s.var("i")));
         t = access->baseExpression();
         return access;
     },
     "r[i]"},
    {"Structure",
     [](Scope& s, KoExpression*& t) -> KoExpression* {
         return new KoCallField(testProgram(), "f", t = s.var("st"));
     },
     "(r).f"},
    {"Argument",
     [](Scope& s, KoExpression*& t) -> KoExpression* {
         // The middle one of three arguments, so the text f(a,r,c) shows that r took its position
         // in the list and was not put at an end.
         return callOf(s.var("f"), {s.var("a"), t = s.var("b"), s.var("c")});
     },
     "f(a,r,c)"},
    {"InitialiserElement",
     [](Scope& s, KoExpression*& t) -> KoExpression* {
         // A list element is replaced in its position as well, with the constant before it left
         // alone.
         return new KoInitList(testProgram(), listOf<KoExpression>({decimal("1"), t = s.var("b")}));
     },
     "{1,r}"},
    {"SumTerm",
     [](Scope& s, KoExpression*& t) -> KoExpression* {
         // Each term has a sign, 1 for a and -1 for b. Replacing b must keep the sign that belongs
         // to its place, so the text is (a)-(r) and not a sum of the two.
         auto* sum = new KoSum(testProgram());
         sum->addTerm(s.var("a"), 1);
         sum->addTerm(t = s.var("b"), -1);
         return sum;
     },
     "(a)-(r)"},
};

// As with the deep copies, the row's name becomes part of the test's name and must be unique.
INSTANTIATE_TEST_SUITE_P(EveryHolder, Substitution, ::testing::ValuesIn(substitutionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
