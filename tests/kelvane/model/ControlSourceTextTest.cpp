// The C text of each control statement, exactly as the optimised source holds it.
#include "ControlBuilders.h"
#include "TestProgram.h"
#include "expressions/KoLower.h"
#include "model/KoBreak.h"
#include "model/KoIfElseIfElse.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// build adds the statement to the given block and returns it. text is what the statement prints by
// itself, without the ending that the enclosing block would add.
struct TextCase {
    const char* name;
    std::function<KoInstruction*(KoBlock*)> build;
    const char* text;
};

SourceText& operator<<(SourceText& os, const TextCase& test) {
    return os << test.name;
}

KoBlock* bodyOf(KoBlock* outer, KoInstruction* statement) {
    return newBody(outer, {statement});
}

const TextCase textCases[] = {
    {"if_then", [](KoBlock* f) { return addIf(f, 1, var("a", f), bodyOf(f, assign(f, "x", num(1)))); },
     "if (a)\n{\n(x = 1) ;\n}\n"},
    {"if_then_else_writes_else_right_before_the_block",
     [](KoBlock* f) {
         // The else is followed directly by the brace, unlike the if, whose brace starts a new
         // line.
         return addIfElse(f, 1, 2, var("a", f), bodyOf(f, assign(f, "x", num(1))),
                          bodyOf(f, assign(f, "x", num(2))));
     },
     "if (a)\n{\n(x = 1) ;\n}\nelse{\n(x = 2) ;\n}\n"},
    {"for",
     [](KoBlock* f) {
         // The same kind of assignment prints as "(i = 0)" in the header and as "(x = i) ;" with a
         // newline in the body: the ending comes from the block that lists a statement, not from
         // the statement.
         return addFor(f, 1, assign(f, "i", num(0)), new KoLower(testProgram(), var("i", f), var("n", f)),
                       assign(f, "i", new KoAdd(testProgram(), var("i", f), num(1))),
                       bodyOf(f, assign(f, "x", var("i", f))));
     },
     "for((i = 0); (i<n); (i = (i+1)))\n{\n(x = i) ;\n}\n"},
    {"for_ever_shows_the_constant_condition",
     [](KoBlock* f) {
         // The missing init and step leave only their separators, while the condition is printed
         // as the 1 it was built from.
         return addFor(f, 1, nullptr, num(1), nullptr, bodyOf(f, new KoBreak(testProgram(), f)));
     },
     "for(; 1; )\n{\nbreak ;\n}\n"},
    {"while", [](KoBlock* f) { return addLoop<KoWhile>(f, 1, var("n", f), newBlock(f)); },
     "while(n)\n{\n}\n"},
    {"do_while_writes_the_body_right_after_do",
     [](KoBlock* f) {
         // The text stops after the condition without the semicolon C requires, because the
         // enclosing block supplies it.
         return addLoop<KoDoWhile>(f, 1, var("n", f), bodyOf(f, new KoBreak(testProgram(), f)));
     },
     "do{\nbreak ;\n}\nwhile(n)\n"},
    {"switch_with_a_group_of_two_labels_and_default",
     [](KoBlock* f) {
         return addSwitch(f, 1, var("k", f),
                          {{{{2, num(1)}, {3, num(2)}},
                            newBody(f, {assign(f, "x", num(1)), new KoBreak(testProgram(), f)})},
                           {{{4, nullptr}}, newBlock(f)}});
     },
     "switch(k)\n{\ncase 1:\ncase 2:\n{\n(x = 1) ;\nbreak ;\n}\ndefault:\n{\n}\n}\n"},
    {"empty_switch", [](KoBlock* f) { return addSwitch(f, 1, var("k", f), {}); }, "switch(k)\n{\n}\n"},
};

class ControlSourceText : public ::testing::TestWithParam<TextCase> {};

} // namespace

TEST_P(ControlSourceText, PrintsAsTheOptimisedSourceHoldsIt) {
    KoBlock* block = newBlock();
    KoInstruction* statement = GetParam().build(block);
    SourceText text;
    // Prints the statement alone. Going through the block would add the outer braces and the
    // statement's ending.
    statement->printSource(text);
    EXPECT_EQ(text.str(), GetParam().text);
    delete block;
}

// The case name becomes the end of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Statements, ControlSourceText, ::testing::ValuesIn(textCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The enclosing block ends loops and switches with " ;" and if statements without.
TEST(ControlSourceText, BlockEndsLoopsAndSwitchesButNotIfStatements) {
    // One if, one loop and one switch in a row show both endings. The if's text already closes
    // with a newline and the block adds just another, leaving an empty line; the loop and the
    // switch get " ;" before that newline.
    KoBlock* block = newBlock();
    addIf(block, 1, var("a", block), newBlock(block));
    addLoop<KoWhile>(block, 2, var("n", block), newBlock(block));
    addSwitch(block, 3, var("k", block), {});
    SourceText text;
    block->printSource(text);
    EXPECT_EQ(text.str(), "{\nif (a)\n{\n}\n\nwhile(n)\n{\n}\n ;\nswitch(k)\n{\n}\n ;\n}\n");
    delete block;
}

TEST(ControlSourceText, ChainPrintsAsElseIfChain) {
    KoBlock* block = newBlock();
    // The chain stands on its own and is not added to the block, so it is printed directly.
    KoIfElseIfElse chain(testProgram(), block);
    chain.addBranch(bodyOf(block, assign(block, "x", num(1))), var("a", block), 1);
    chain.addBranch(bodyOf(block, assign(block, "x", num(2))), var("b", block), 2);
    // A null condition marks the closing else. Here its brace goes on a new line, whereas
    // KoIfThenElse writes "else{", so the two texts aren't interchangeable.
    chain.addBranch(bodyOf(block, assign(block, "x", num(3))), nullptr, 3);
    SourceText text;
    chain.printSource(text);
    EXPECT_EQ(text.str(), "if (a)\n{\n(x = 1) ;\n}\nelse if (b)\n{\n(x = 2) ;\n}\nelse\n{\n(x = 3) ;\n}\n");
}
