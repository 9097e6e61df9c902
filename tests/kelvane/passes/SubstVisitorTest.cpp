/*
 * Checks KoSubstVisitor mostly through a table of cases. Each case builds a statement in a Body
 * and names the node that holds the target, the replacement and the links expected afterwards. The
 * shared test prints the statement, lets the holder accept the visitor, then compares text, parent
 * and container. Ownership follows the outcome: once a replacement is in place the test deletes
 * the target, and after a refusal it deletes the replacement. Two tests at the end cover a
 * replacement that comes from inside its target, and a visitor without a target.
 */
#include "PassModel.h"
#include "TestProgram.h"
#include "model/KoCases.h"
#include "expressions/KoCast.h"
#include "expressions/KoInitList.h"
#include "expressions/KoMult.h"
#include "expressions/KoNot.h"
#include "expressions/KoProduct.h"
#include "expressions/KoQuestion.h"
#include "expressions/KoSizeOf.h"
#include "expressions/KoSubstVisitor.h"
#include "expressions/KoSum.h"
#include "model/KoCases.h"
#include "model/KoFor.h"
#include "model/KoIfThen.h"
#include "model/KoReturn.h"
#include "model/KoSwitch.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One replacement: the node that holds the target accepts the visitor; the statement shows the result.
struct Substitution {
    // The node whose printed text is compared; besides instructions this can be a definition, as
    // in the initialiser cases.
    KoInstruction* statement;
    // Hides the type of the holder, which may be an expression, an instruction or a definition, so
    // that one test can drive them all.
    std::function<void(KoVisitor&)> holderAccepts;
    KoExpression* target;
    KoExpression* replacement;
    KoExpression* parentAfter;     // what the replacement's parent must be once it is in place
    KoInstruction* containerAfter; // likewise its statement
};

struct SubstitutionCase {
    const char* name;
    // Runs inside the test and not when the table is set up, because the nodes belong in the Body
    // of that test.
    std::function<Substitution(Body&)> build;
    const char* textAfter; // of the statement; null when nothing may change
};

// Captures the bare pointer, so the holder must still exist when the returned function is called.
template <class Node> std::function<void(KoVisitor&)> acceptor(Node* holder) {
    return [holder](KoVisitor& visitor) { holder->accept(visitor); };
}

// The cast is unchecked: the first expression of the statement must be an assignment.
KoAssignment* firstAssignment(KoExprInstr* statement) {
    return static_cast<KoAssignment*>(statement->expressions().first());
}

// x = a + b ; with the a + b replaced by `replacement`.
Substitution rightSideOfAssignment(Body& b, KoExpression* replacement) {
    KoExprInstr* statement =
        b.statement(Body::assign(b.v("x"), new KoAdd(testProgram(), b.v("a"), b.v("b"))));
    KoAssignment* assignment = firstAssignment(statement);
    // The target is the whole sum, a direct operand of the assignment; for that reason the
    // assignment is both the holder and the parent expected afterwards.
    return {statement, acceptor(assignment), assignment->right(), replacement, assignment, statement};
}

// y = a[i] ; with a part of the access replaced.
Substitution partOfAccess(Body& b, bool subscript, KoExpression* replacement) {
    KoCallAddress* access = b.at("a", "i");
    KoExprInstr* statement = b.statement(Body::assign(b.v("y"), access));
    // The two parts follow different rules in the cases below: a sum may become the subscript,
    // giving `a[(j+1)]`, but may not take the place of the array, where another variable is
    // accepted.
    KoExpression* part = subscript ? access->index() : access->baseExpression();
    return {statement, acceptor(access), part, replacement, access, statement};
}

// Builds `for (i = 0; i < n; i++)` with an empty body. One case casts the init part back to
// KoExprInstr, so it must stay an expression statement.
KoFor* countingLoop(Body& b) {
    auto* loop = new KoFor(testProgram(), 1, b.loose(Body::assign(b.v("i"), Body::number(0))),
                           new KoLower(testProgram(), b.v("i"), b.v("n")),
                           b.loose(new KoPostPlusPlus(testProgram(), b.v("i"))),
                           new KoBlock(testProgram(), b.block, {}), b.block);
    b.block->addInstruction(loop);
    return loop;
}

// int d = { a[0], 2 } ; as the parser builds an initialised declarator.
KoDefVar* initialisedWithList(Body& b, KoInitList* list) {
    // The list is entered twice, as the initialiser and as the right side of the initialization of
    // d. Setting the container ties the list to the definition, which is also the container the
    // element case expects for its replacement.
    KoDefVar* definition = Body::declare(b.block, "d");
    definition->setInitializer(list);
    definition->setInitialization(b.v("d"), list);
    list->setContainer(definition);
    return definition;
}

// Each name becomes part of a GoogleTest name, so it must be unique in the table and use only
// letters, digits and underscores.
const SubstitutionCase substitutionCases[] = {
    {"right_side_of_an_assignment", [](Body& b) { return rightSideOfAssignment(b, Body::number(7)); },
     "(x = 7)"},
    {"subscript_by_a_sum",
     [](Body& b) { return partOfAccess(b, true, new KoAdd(testProgram(), b.v("j"), Body::number(1))); },
     "(y = a[(j+1)])"},
    {"array_by_a_sum_is_refused",
     [](Body& b) { return partOfAccess(b, false, new KoAdd(testProgram(), b.v("j"), Body::number(1))); },
     nullptr},
    {"array_by_another_array", [](Body& b) { return partOfAccess(b, false, b.v("b")); }, "(y = b[i])"},
    {"second_argument_of_a_call",
     [](Body& b) {
         KoCallFx* call = b.call("f", {b.v("x"), b.v("y"), b.v("z")});
         KoExprInstr* statement = b.statement(call);
         // Positions count from 0, so at(1) is y; x and z must keep their places around the new k.
         return Substitution{statement, acceptor(call), call->arguments().at(1), b.v("k"), call, statement};
     },
     "(f(x,k,z))"},
    {"condition_of_a_for_loop",
     [](Body& b) {
         KoFor* loop = countingLoop(b);
         // The condition stands at the top of its statement with no expression above it, so the
         // replacement gets a null parent and has only the loop as its container.
         return Substitution{loop, acceptor(loop), loop->condition(), b.v("k"), nullptr, loop};
     },
     "for((i = 0); k; (((i))++))\n{\n}\n"},
    {"initialisation_of_a_for_loop_through_the_loop",
     [](Body& b) {
         KoFor* loop = countingLoop(b);
         // The target is the 0 of `i = 0`, which lies inside the init statement. Accepting the
         // visitor on the loop must not reach that deep, so the text stays and k stays unattached.
         KoExpression* zero = firstAssignment(static_cast<KoExprInstr*>(loop->init()))->right();
         return Substitution{loop, acceptor(loop), zero, b.v("k"), nullptr, loop};
     },
     nullptr},
    {"only_expression_of_a_statement",
     [](Body& b) {
         KoExprInstr* statement = b.statement(b.v("x"));
         // An expression that is a statement's direct entry has no parent, so only the container
         // is set on the new y.
         return Substitution{
             statement, acceptor(statement), statement->expressions().first(), b.v("y"), nullptr, statement};
     },
     "(y)"},
    {"element_of_an_initialiser_list",
     [](Body& b) {
         auto* list = new KoInitList(testProgram(),
                                     listOf<KoExpression>({b.at("a", Body::number(0)), Body::number(2)}));
         // The list is the holder and so the new parent, while the definition around it is the
         // container and the text compared.
         KoDefVar* definition = initialisedWithList(b, list);
         return Substitution{definition, acceptor(list), list->elementList().first(),
                             b.v("s"),   list,           definition};
     },
     "  int d = {s,2}"},
    {"condition_of_an_if",
     [](Body& b) {
         auto* statement =
             new KoIfThen(testProgram(), 1, b.v("x"), new KoBlock(testProgram(), b.block, {}), b.block);
         b.block->addInstruction(statement);
         return Substitution{statement, acceptor(statement), statement->condition(), b.v("y"), nullptr,
                             statement};
     },
     "if (y)\n{\n}\n"},
    {"operand_of_an_increment",
     [](Body& b) {
         auto* increment = new KoPostPlusPlus(testProgram(), b.v("x"));
         KoExprInstr* statement = b.statement(increment);
         return Substitution{statement, acceptor(increment), increment->operand(),
                             b.v("y"),  increment,           statement};
     },
     "(((y))++)"},
    {"operand_of_an_increment_by_a_constant_is_refused",
     [](Body& b) {
         auto* increment = new KoPostPlusPlus(testProgram(), b.v("x"));
         KoExprInstr* statement = b.statement(increment);
         // A constant cannot be incremented in C, so the visitor must refuse to build `1++`.
         return Substitution{statement,       acceptor(increment), increment->operand(),
                             Body::number(1), increment,           statement};
     },
     nullptr},
    {"target_of_an_assignment_by_a_constant_is_refused",
     [](Body& b) {
         KoExprInstr* statement = b.statement(Body::assign(b.v("x"), b.v("y")));
         KoAssignment* assignment = firstAssignment(statement);
         // The left side of an assignment must be something that can be written to. `1 = y` is
         // therefore refused, whereas the next case may put z there.
         return Substitution{statement,       acceptor(assignment), assignment->left(),
                             Body::number(1), assignment,           statement};
     },
     nullptr},
    {"target_of_an_assignment_by_a_reference",
     [](Body& b) {
         KoExprInstr* statement = b.statement(Body::assign(b.v("x"), b.v("y")));
         KoAssignment* assignment = firstAssignment(statement);
         return Substitution{statement, acceptor(assignment), assignment->left(),
                             b.v("z"),  assignment,           statement};
     },
     "(z = y)"},
    {"operand_of_sizeof",
     [](Body& b) {
         // The operand is a whole product, `x * 2`, and the replacement is a new x rather than the
         // one inside that product, so the target can be deleted in one piece.
         auto* size = new KoSizeOf(testProgram(), new KoMult(testProgram(), b.v("x"), Body::number(2)));
         KoExprInstr* statement = b.statement(Body::assign(b.v("y"), size));
         return Substitution{statement, acceptor(size), size->operand(), b.v("x"), size, statement};
     },
     "(y = sizeof(x))"},
    {"returned_value",
     [](Body& b) {
         auto* statement = new KoReturn(testProgram(), b.block, new KoAdd(testProgram(), b.v("x"), b.v("y")));
         b.block->addInstruction(statement);
         // Like a condition, a returned value has no expression above it: null parent, and the
         // return as container.
         return Substitution{statement, acceptor(statement), statement->expression(), b.v("z"), nullptr,
                             statement};
     },
     "return(z)"},
    {"selector_of_a_switch",
     [](Body& b) {
         // The list of cases is empty because only the selector matters; the expected text shows
         // bare braces.
         auto* statement =
             new KoSwitch(testProgram(), b.v("k"), new KoCases(testProgram(), b.block), b.block);
         b.block->addInstruction(statement);
         return Substitution{statement, acceptor(statement), statement->selector(), b.v("m"), nullptr,
                             statement};
     },
     "switch(m)\n{\n}\n"},
    {"initialiser_of_a_definition",
     [](Body& b) {
         auto* definition = new KoDefVar(testProgram(), b.block, "d", testProgram().basicType("int"), {},
                                         KoDef::NoStorage, b.v("x"));
         b.block->addDefinition(definition);
         // The initialiser was given to the constructor alone, so the new value has no parent
         // expression. The next case differs in exactly this.
         return Substitution{definition, acceptor(definition), definition->initializer(), b.v("y"), nullptr,
                             definition};
     },
     "  int d = y"},
    {"initialiser_of_an_initialised_definition",
     [](Body& b) {
         auto* list = new KoInitList(testProgram(), listOf<KoExpression>({Body::number(1)}));
         KoDefVar* definition = initialisedWithList(b, list);
         // With an initialization present, the new value must hang below that node. The pointer is
         // fetched before the visit, so the case also requires the visitor to keep the node and
         // change only its right side.
         return Substitution{
             definition, acceptor(definition), list, b.v("y"), definition->getInitialization(), definition};
     },
     "  int d = y"},
    {"operand_of_a_negation",
     [](Body& b) {
         auto* negation = new KoNot(testProgram(), b.v("x"));
         KoExprInstr* statement = b.statement(negation);
         return Substitution{statement, acceptor(negation), negation->operand(),
                             b.v("y"),  negation,           statement};
     },
     "(!(y))"},
    {"else_of_a_conditional_expression",
     [](Body& b) {
         auto* question = new KoQuestion(testProgram(), b.v("c"), b.v("x"), b.v("y"));
         KoExprInstr* statement = b.statement(question);
         // Only the last of the three parts is the target; the condition c and the x must remain
         // as they were.
         return Substitution{statement, acceptor(question), question->elseExpression(),
                             b.v("z"),  question,           statement};
     },
     "((c ? x : z))"},
    {"operand_of_a_cast",
     [](Body& b) {
         auto* cast = new KoCast(testProgram(), b.v("x"), testProgram().basicType("char"));
         KoExprInstr* statement = b.statement(cast);
         // The cast keeps its type and only its operand is exchanged, so `(char) x` becomes
         // `(char) y`.
         return Substitution{statement, acceptor(cast), cast->operand(), b.v("y"), cast, statement};
     },
     "((char) y)"},
    {"structure_of_a_member_access",
     [](Body& b) {
         KoCallField* access = b.field("s", "f");
         KoExprInstr* statement = b.statement(access);
         return Substitution{statement, acceptor(access), access->structureExpression(),
                             b.v("t"),  access,           statement};
     },
     "((t).f)"},
    {"structure_of_a_member_access_by_a_sum_is_refused",
     [](Body& b) {
         KoCallField* access = b.field("s", "f");
         KoExprInstr* statement = b.statement(access);
         // In C a sum has no members, so it cannot stand before the dot; a plain variable can, as
         // the case above shows.
         return Substitution{statement,
                             acceptor(access),
                             access->structureExpression(),
                             new KoAdd(testProgram(), b.v("s"), b.v("t")),
                             access,
                             statement};
     },
     nullptr},
    {"subtracted_term_of_a_sum_keeps_its_sign",
     [](Body& b) {
         auto* sum = new KoSum(testProgram());
         KoCallVar* y = b.v("y");
         sum->addTerm(b.v("x"), 1);
         // A sum stores a sign with each term, so this is x - y. The new term must take over the
         // -1 of the old one: a term simply added with 1 would print as x + z.
         sum->addTerm(y, -1);
         KoExprInstr* statement = b.statement(sum);
         return Substitution{statement, acceptor(sum), y, b.v("z"), sum, statement};
     },
     "((x)-(z))"},
    {"divisor_of_a_product_keeps_its_exponent",
     [](Body& b) {
         auto* product = new KoProduct(testProgram());
         KoCallVar* y = b.v("y");
         product->addTerm(b.v("x"), 1);
         // The exponent -1 makes y a divisor, and z must inherit it to give x / z and not x * z.
         product->addTerm(y, -1);
         KoExprInstr* statement = b.statement(product);
         return Substitution{statement, acceptor(product), y, b.v("z"), product, statement};
     },
     "((x)/(z))"},
    {"a_node_without_the_target",
     [](Body& b) {
         KoExprInstr* statement =
             b.statement(Body::assign(b.v("x"), new KoAdd(testProgram(), b.v("a"), b.v("b"))));
         KoAssignment* assignment = firstAssignment(statement);
         // The target is a new a that no node holds; the a inside the sum is a different node.
         // Finding no match, the visitor must leave both the statement and z alone.
         return Substitution{statement, acceptor(assignment), b.v("a"), b.v("z"), assignment, statement};
     },
     nullptr},
};

class Substitutions : public testing::TestWithParam<SubstitutionCase> {};

// Runs one case from build to clean-up, with separate endings for a refusal and a replacement.
TEST_P(Substitutions, PutTheReplacementInTheTargetsPlace) {
    Body body;
    Substitution s = GetParam().build(body);
    // Taken before the visit, because a refused case has no expected text of its own and is
    // compared with this one.
    std::string textBefore = cText(s.statement);
    // The replacement comes first and the target second. Both have the same pointer type, so the
    // compiler would not notice them swapped.
    KoSubstVisitor substitution(s.replacement, s.target);
    s.holderAccepts(substitution);

    // For a refusal the parent and container stored in the case are not read.
    if (!GetParam().textAfter) {
        EXPECT_EQ(cText(s.statement), textBefore);
        // A refused replacement must have no links into the tree; it still belongs to the caller,
        // who deletes it here.
        EXPECT_EQ(s.replacement->parent(), nullptr);
        EXPECT_EQ(s.replacement->container(), nullptr);
        delete s.replacement;
        return;
    }
    EXPECT_EQ(cText(s.statement), GetParam().textAfter);
    EXPECT_EQ(s.replacement->parent(), s.parentAfter);
    EXPECT_EQ(s.replacement->container(), s.containerAfter);
    // The target no longer belongs to its holder: the caller may delete it.
    delete s.target;
    // Printing again after the delete shows that the tree no longer reaches into the old target.
    EXPECT_EQ(cText(s.statement), GetParam().textAfter);
}

INSTANTIATE_TEST_SUITE_P(Substitution, Substitutions, testing::ValuesIn(substitutionCases),
                         [](const testing::TestParamInfo<SubstitutionCase>& info) {
                             // Used as it stands, without any conversion, which is why the names
                             // in the table are already valid test names.
                             return info.param.name;
                         });

// Replaces `!x` by its own operand, the step a pass takes when it drops an operator and keeps what
// was under it.
TEST(Substitution, AReplacementFromAnOperandLosesItsOldParentAtTheTopOfAStatement) {
    Body body;
    auto* negation = new KoNot(testProgram(), body.v("x"));
    KoExprInstr* statement = body.statement(negation);
    KoExpression* operand = negation->operand();
    // Takes x out of the negation first, so that the two are separate trees when the visitor swaps
    // them and the negation can be deleted alone.
    negation->setOperand(nullptr);
    KoSubstVisitor substitution(operand, negation);
    statement->accept(substitution);
    // The old parent of x was the negation. Left in place, that link would dangle after the delete
    // below.
    EXPECT_EQ(operand->parent(), nullptr);
    EXPECT_EQ(cText(statement), "(x)");
    delete negation;
}

TEST(Substitution, WithoutATargetNothingIsReplaced) {
    Body body;
    // A return without a value has a null expression. A visitor that only compared that slot with
    // its target would find null equal to null and turn the statement into `return y`.
    auto* statement = new KoReturn(testProgram(), body.block, nullptr);
    body.block->addInstruction(statement);
    KoCallVar* y = body.v("y");
    KoSubstVisitor substitution(y, nullptr);
    statement->accept(substitution);
    EXPECT_EQ(statement->expression(), nullptr);
    EXPECT_EQ(y->container(), nullptr);
    // Nothing took y over, so the test still has to delete it.
    delete y;
}

} // namespace
