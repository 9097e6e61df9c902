/*
 * Checks the ordered set of references that the passes' analyses collect. What counts as one
 * element is decided by the comparator a set is given, so the tests build sets on the plain or the
 * exact one and compare the printed elements in order. setOf inserts the references and hands each
 * to the fixture's body, which must outlive the sets because they only point at them.
 */
#include "passes/KoCallSet.h"
#include "passes/KoExactComparator.h"
#include "PassModel.h"

#include <gtest/gtest.h>

namespace {

// The comparators have no state: one of each serves every test here.
const KoComparator plainComparator;
// Tells a[i] from a[j], which the plain comparator treats as one element.
const KoExactComparator exactComparator;

class CallSets : public testing::Test {
protected:
    // A set on the comparator holding the references in order, inserted one by one.
    KoCallSet setOf(const KoComparator& comparator, std::initializer_list<KoCall*> references) {
        // The set keeps the comparator's address, so the comparator must live at least as long as
        // the set.
        KoCallSet set(&comparator);
        for (KoCall* reference : references) {
            set.insert(reference);
            // Done even for a reference the set turned down as a duplicate, since that one needs
            // an owner too.
            body.statement(reference); // the body owns it
        }
        return set;
    }
    KoCallSet plainSetOf(std::initializer_list<KoCall*> references) {
        return setOf(plainComparator, references);
    }

    Body body;
};

TEST_F(CallSets, TheComparatorDecidesWhichReferencesAreOneElement) {
    // The second x repeats the first, and a[j] counts as a[i] here, so two of the four remain.
    KoCallSet plain = plainSetOf({body.v("x"), body.at("a", "i"), body.v("x"), body.at("a", "j")});
    EXPECT_EQ(cTexts(plain.calls()), "x a[i]");
    KoCallSet exact =
        setOf(exactComparator, {body.v("x"), body.at("a", "i"), body.v("x"), body.at("a", "j")});
    EXPECT_EQ(cTexts(exact.calls()), "x a[i] a[j]");
}

TEST_F(CallSets, AlgebraKeepsTheOrderOfTheLeftSet) {
    KoCallSet xy = plainSetOf({body.v("x"), body.v("y")});
    KoCallSet yz = plainSetOf({body.v("y"), body.v("z")});
    EXPECT_EQ(cTexts((xy - yz).calls()), "x");
    EXPECT_EQ(cTexts((xy * yz).calls()), "y");
    EXPECT_EQ(cTexts((plainSetOf({body.v("x")}) + plainSetOf({body.v("y"), body.v("x")})).calls()), "x y");
    KoCallSet zyx = plainSetOf({body.v("z"), body.v("y"), body.v("x")});
    // The result follows the left operand: z y x cut down to the elements of x y gives y x, not x
    // y.
    EXPECT_EQ(cTexts((zyx * xy).calls()), "y x");
    EXPECT_EQ(cTexts(xy.calls()), "x y") << "the operators leave their operands alone";
}

TEST_F(CallSets, CompoundOperatorsChangeTheSetAndReturnIt) {
    KoCallSet set = plainSetOf({body.v("x"), body.v("y")});
    KoCallSet yz = plainSetOf({body.v("y"), body.v("z")});
    // Comparing addresses shows that the operator returns the set itself and not a copy.
    EXPECT_EQ(&(set += yz), &set);
    EXPECT_EQ(cTexts(set.calls()), "x y z");
    EXPECT_EQ(&(set -= plainSetOf({body.v("x")})), &set);
    EXPECT_EQ(cTexts(set.calls()), "y z");
    EXPECT_EQ(&(set *= plainSetOf({body.v("z"), body.v("x")})), &set);
    EXPECT_EQ(cTexts(set.calls()), "z");
}

TEST_F(CallSets, IntersectionWithOneReferenceKeepsOnlyItsElement) {
    KoCallSet set = plainSetOf({body.v("x"), body.v("y"), body.v("z")});
    KoCallVar* y = body.v("y");
    body.statement(y);
    set.intersect(y);
    EXPECT_EQ(cTexts(set.calls()), "y");
    KoCallVar* x = body.v("x");
    body.statement(x);
    // The set holds only y by now, so intersecting it with x leaves nothing.
    set.intersect(x);
    EXPECT_TRUE(set.isEmpty());
}

TEST_F(CallSets, RemoveTakesOutOneSameElement) {
    KoCallSet set = plainSetOf({body.at("a", "i"), body.v("x")});
    KoCallAddress* otherElement = body.at("a", "j");
    body.statement(otherElement);
    set.remove(otherElement);
    EXPECT_EQ(cTexts(set.calls()), "x") << "on the plain comparator a[j] is the element a[i]";
}

TEST_F(CallSets, ACopyIsOnTheSameComparator) {
    KoCallSet exact = setOf(exactComparator, {body.at("a", "i")});
    KoCallSet copy(exact);
    EXPECT_EQ(copy.comparator(), &exactComparator);
    KoCallAddress* otherElement = body.at("a", "j");
    body.statement(otherElement);
    // A copy that had fallen back on the plain comparator would refuse a[j] as a repeat of a[i].
    // The last check shows that the insertion does not reach the original.
    copy.insert(otherElement);
    EXPECT_EQ(cTexts(copy.calls()), "a[i] a[j]");
    EXPECT_EQ(cTexts(exact.calls()), "a[i]");
}

// contains tells whether a reference clashes with the set: the same array through another subscript.
TEST_F(CallSets, AnElementOfTheSameArrayWithAnotherSubscriptClashes) {
    KoCallAddress* aj = body.at("a", "j");
    KoCallVar* x = body.v("x");
    body.statement({aj, x});
    // False is the answer for a clash. True means only that there is none, so it also comes back
    // for a reference the set does not hold and for an empty set, as the checks below show.
    EXPECT_FALSE(plainSetOf({body.at("a", "i")}).contains(aj));
    EXPECT_TRUE(plainSetOf({body.at("a", "j")}).contains(aj));
    EXPECT_TRUE(plainSetOf({body.at("b", "i")}).contains(aj));
    EXPECT_TRUE(setOf(exactComparator, {body.at("a", "i")}).contains(x));
    EXPECT_TRUE(plainSetOf({}).contains(x));
}

TEST_F(CallSets, ContainsAllFailsOnTheFirstClash) {
    KoCallSet set = plainSetOf({body.at("a", "i"), body.v("x")});
    EXPECT_TRUE(set.containsAll(plainSetOf({})));
    // y is not in the set, but it clashes with nothing there, so the answer is still true. In the
    // next check a[k] clashes with a[i].
    EXPECT_TRUE(set.containsAll(plainSetOf({body.v("y"), body.at("a", "i")})));
    EXPECT_FALSE(set.containsAll(plainSetOf({body.v("y"), body.at("a", "k")})));
}

TEST_F(CallSets, PrintFramesTheElementsTexts) {
    testing::internal::CaptureStdout();
    // An empty set still prints its frame; elements stand between the two lines, each indented by
    // four blanks.
    plainSetOf({}).print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "KoCallSet Begin\nKoCallSet End\n");
    testing::internal::CaptureStdout();
    plainSetOf({body.v("x"), body.at("a", "i")}).print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "KoCallSet Begin\n    x\n    a[i]\nKoCallSet End\n");
}

} // namespace
