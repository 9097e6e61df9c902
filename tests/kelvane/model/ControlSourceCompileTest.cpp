// The C text of every control statement, compiled with gcc and run next to the hand-written statement it
// was built from: both must compute the same result for every input.
#include "ControlBuilders.h"
#include "Process.h"
#include "TestProgram.h"
#include "TestSupport/ScratchFolder.h"
#include "expressions/KoDiv.h"
#include "expressions/KoEqual.h"
#include "expressions/KoLower.h"
#include "expressions/KoMinus.h"
#include "expressions/KoOrOr.h"
#include "model/KoBreak.h"
#include "model/KoContinue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// One row of the comparison. The name becomes part of two C function names, so it must be a valid
// identifier and unique in the table. The original must use only the listed variables, end for
// every input the harness tries, and keep out within the range of int.
struct CompileCase {
    const char* name;
    // The statements as a programmer wrote them, over the variables a, b, k, n, i and out.
    const char* original;
    // Builds the same statements into the function body.
    std::function<void(KoBlock*)> build;
};

KoBlock* bodyOf(KoBlock* outer, KoInstruction* statement) {
    return newBody(outer, {statement});
}

// The statement out = value.
KoExprInstr* setOut(KoBlock* block, int value) {
    return assign(block, "out", num(value));
}

// The table is built on the first call and shared by later ones. Its rows hold functions rather
// than finished statements, so each use builds fresh nodes that the caller's block can own and
// delete.
const std::vector<CompileCase>& cases() {
    static const std::vector<CompileCase> table = {
        {"if_then", "if (a) out = out * 10 + 1;",
         [](KoBlock* f) { addIf(f, 1, var("a", f), bodyOf(f, appendDigit(f, num(1)))); }},
        {"if_then_else", "if (a < b) out = 1; else out = 2;",
         [](KoBlock* f) {
             addIfElse(f, 1, 2, new KoLower(testProgram(), var("a", f), var("b", f)), bodyOf(f, setOut(f, 1)),
                       bodyOf(f, setOut(f, 2)));
         }},
        {"if_else_if_else", "if (a) out = 1; else if (b || k) out = 2; else out = 3;",
         [](KoBlock* f) {
             // The else branch is a block holding nothing but the second if, which is how a chain
             // is nested. With a=0, b=0, k=2 the outer condition fails and the inner one holds, so
             // out is 2.
             KoBlock* elseBlock = newBlock(f);
             addIfElse(elseBlock, 2, 3, new KoOrOr(testProgram(), var("b", f), var("k", f)),
                       bodyOf(f, setOut(f, 2)), bodyOf(f, setOut(f, 3)));
             addIfElse(f, 1, 2, var("a", f), bodyOf(f, setOut(f, 1)), elseBlock);
         }},
        {"if_else_if", "if (a) out = 1; else if (b) out = 2; out = out * 10 + 9;",
         [](KoBlock* f) {
             KoBlock* elseBlock = newBlock(f);
             addIf(elseBlock, 2, var("b", f), bodyOf(f, setOut(f, 2)));
             addIfElse(f, 1, 2, var("a", f), bodyOf(f, setOut(f, 1)), elseBlock);
             // Runs after the chain whatever branch was taken, so it shows where the chain ends:
             // a=1 gives 19, b=1 alone gives 29, and both zero gives 9.
             f->addInstruction(appendDigit(f, num(9)));
         }},
        {"nested_if", "if (a) { if (b) out = 1; } else out = 2;",
         [](KoBlock* f) {
             // The inner if has no else, so only the braces of thenBlock keep the else with the
             // outer if. With a=1 and b=0 out must stay 0; an else that slipped to the inner if
             // would make it 2.
             KoBlock* thenBlock = newBlock(f);
             addIf(thenBlock, 1, var("b", f), bodyOf(thenBlock, setOut(f, 1)));
             addIfElse(f, 1, 1, var("a", f), thenBlock, bodyOf(f, setOut(f, 2)));
         }},
        {"for_loop", "for (i = 0; i < n; i = i + 1) out = out * 10 + i;",
         [](KoBlock* f) {
             // The digits record each pass: n=3 runs i = 0, 1, 2 and leaves out at 12, the leading
             // zero being lost. n=0 skips the body.
             addFor(f, 1, assign(f, "i", num(0)), new KoLower(testProgram(), var("i", f), var("n", f)),
                    assign(f, "i", new KoAdd(testProgram(), var("i", f), num(1))),
                    bodyOf(f, appendDigit(f, var("i", f))));
         }},
        {"for_without_init_and_step", "i = n; for (; i;) { out = out * 10 + i; i = i / 2; }",
         [](KoBlock* f) {
             // The start value is an ordinary statement before the loop, and the halving sits at
             // the end of the body, so the header has a condition only. n=3 appends 3, then 1, and
             // gives 31.
             f->addInstruction(assign(f, "i", var("n", f)));
             addFor(f, 1, nullptr, var("i", f), nullptr,
                    newBody(f, {appendDigit(f, var("i", f)),
                                assign(f, "i", new KoDiv(testProgram(), var("i", f), num(2)))}));
         }},
        {"for_ever_with_break", "for (;;) { out = out * 10 + 1; if (n < out) break; }",
         [](KoBlock* f) {
             // The if and its break sit inside the loop body, and the break is the sole way out
             // because the condition is the constant 1. With n=3 out becomes 1, then 11, which
             // exceeds n and ends the loop.
             KoBlock* body = newBlock(f);
             body->addInstruction(appendDigit(body, num(1)));
             addIf(body, 2, new KoLower(testProgram(), var("n", f), var("out", f)),
                   bodyOf(body, new KoBreak(testProgram(), body)));
             addFor(f, 1, nullptr, num(1), nullptr, body);
         }},
        {"while_loop", "while (n) { out = out * 10 + n; n = n - 1; }",
         [](KoBlock* f) {
             addLoop<KoWhile>(f, 1, var("n", f),
                              newBody(f, {appendDigit(f, var("n", f)),
                                          assign(f, "n", new KoMinus(testProgram(), var("n", f), num(1)))}));
         }},
        {"while_with_continue", "while (n) { n = n - 1; if (n == k) continue; out = out * 10 + n; }",
         [](KoBlock* f) {
             // The decrement comes before the test, so continue can't repeat the same value for
             // ever. With n=3 and k=1 the passes append 2, skip 1 and append 0, giving 20.
             KoBlock* body = newBlock(f);
             body->addInstruction(assign(body, "n", new KoMinus(testProgram(), var("n", f), num(1))));
             addIf(body, 2, new KoEqual(testProgram(), var("n", f), var("k", f)),
                   bodyOf(body, new KoContinue(testProgram(), body)));
             body->addInstruction(appendDigit(body, var("n", f)));
             addLoop<KoWhile>(f, 1, var("n", f), body);
         }},
        {"do_while_loop", "do { out = out * 10 + 1; n = n / 2; } while (n);",
         [](KoBlock* f) {
             // The body runs before the first test, so n=0 still gives 1, where a while loop would
             // leave 0. n=3 halves to 1 and then 0, giving 11.
             addLoop<KoDoWhile>(f, 1, var("n", f),
                                newBody(f, {appendDigit(f, num(1)),
                                            assign(f, "n", new KoDiv(testProgram(), var("n", f), num(2)))}));
         }},
        {"switch_with_fall_through",
         "switch (k) { case 1: case 2: out = 12; break; default: out = 7; case 3: out = out * 10 + 3; }",
         [](KoBlock* f) {
             // A null label value is default, placed here between cases to test falling out of it.
             // k=1 and k=2 give 12 and stop at the break; k=3 enters at the last group and gives
             // 3; k=0 and k=4 take default and fall through, giving 73.
             addSwitch(
                 f, 1, var("k", f),
                 {{{{1, num(1)}, {1, num(2)}}, newBody(f, {setOut(f, 12), new KoBreak(testProgram(), f)})},
                  {{{2, nullptr}}, bodyOf(f, setOut(f, 7))},
                  {{{3, num(3)}}, bodyOf(f, appendDigit(f, num(3)))}});
         }},
        {"empty_switch", "switch (k) { } out = 5;",
         [](KoBlock* f) {
             // With no groups the switch does nothing, so the assignment after it must run for
             // every k.
             addSwitch(f, 1, var("k", f), {});
             f->addInstruction(setOut(f, 5));
         }},
        {"switch_ending_in_labels", "switch (k) { case 1: out = 1; break; case 2: default: ; }",
         [](KoBlock* f) {
             // The last group has two labels and an empty block. A label in C99 must be followed
             // by a statement, and the printed braces of that block serve as one.
             addSwitch(f, 1, var("k", f),
                       {{{{1, num(1)}}, newBody(f, {setOut(f, 1), new KoBreak(testProgram(), f)})},
                        {{{2, num(2)}, {2, nullptr}}, newBlock(f)}});
         }},
        {"break_in_a_switch_inside_a_loop",
         "while (n) { n = n - 1; switch (n) { case 1: break; default: out = out * 10 + n; } }",
         [](KoBlock* f) {
             // The break must leave the switch and not the loop. With n=3 the passes see 2, 1 and
             // 0: the first appends 2, the second breaks, the third appends 0, giving 20. A break
             // that ended the loop would give 2.
             KoBlock* body = newBlock(f);
             body->addInstruction(assign(body, "n", new KoMinus(testProgram(), var("n", f), num(1))));
             addSwitch(body, 2, var("n", f),
                       {{{{2, num(1)}}, bodyOf(body, new KoBreak(testProgram(), body))},
                        {{{2, nullptr}}, bodyOf(body, appendDigit(body, var("n", f)))}});
             addLoop<KoWhile>(f, 1, var("n", f), body);
         }},
        {"loops_around_a_chain",
         "for (i = n; i; i = i - 1) { while (k) { if (a) out = out + 1; else if (b) out = out + 2; "
         "else out = out + 3; k = k - 1; } do out = out * 10 + i; while (0); }",
         [](KoBlock* f) {
             // Three levels: outer is the body of the for, inner the body of the while, and
             // elseBlock the second half of the chain. With a=0, b=1, k=2, n=2 the while adds 2
             // twice, the do appends 2 for 42, and the next pass finds k at 0 and appends 1 for
             // 421.
             KoBlock* outer = newBlock(f);
             KoBlock* inner = newBlock(outer);
             KoBlock* elseBlock = newBlock(inner);
             // Returns a new block with new nodes on each call, since every branch needs its own.
             // The captured references are used only while this function runs.
             auto addToOut = [&](int value) {
                 return bodyOf(inner,
                               assign(inner, "out", new KoAdd(testProgram(), var("out", f), num(value))));
             };
             addIfElse(elseBlock, 2, 2, var("b", f), addToOut(2), addToOut(3));
             addIfElse(inner, 2, 2, var("a", f), addToOut(1), elseBlock);
             inner->addInstruction(assign(inner, "k", new KoMinus(testProgram(), var("k", f), num(1))));
             addLoop<KoWhile>(outer, 2, var("k", f), inner);
             addLoop<KoDoWhile>(outer, 3, num(0), bodyOf(outer, appendDigit(outer, var("i", f))));
             addFor(f, 1, assign(f, "i", var("n", f)), var("i", f),
                    assign(f, "i", new KoMinus(testProgram(), var("i", f), num(1))), outer);
         }},
    };
    return table;
}

// The result keeps the block's own braces, so it fits into a C function as a nested block that
// sees the function's variables. The text is held apart from the model, so the block can be
// deleted before returning.
std::string printedBody(const CompileCase& test) {
    KoBlock* body = newBlock();
    test.build(body);
    SourceText text;
    body->printSource(text);
    delete body;
    return text.str();
}

// One C program: for each case the original and the printed function, and a main that runs both over
// every combination of inputs and reports each difference.
std::string harness() {
    std::ostringstream c;
    c << "#include <stdio.h>\n";
    for (const CompileCase& test : cases()) {
        for (const char* kind : {"original", "printed"}) {
            // The inputs are parameters, so a case that counts n or k down changes its own copy
            // and both functions start from equal values. out and i start at 0, which gives a
            // result even when no statement assigns them. The casts to void keep unused names from
            // causing warnings.
            c << "static int " << kind << "_" << test.name << "(int a, int b, int k, int n)\n"
              << "{\n    int out = 0, i = 0;\n    (void)a; (void)b; (void)k; (void)n; (void)i;\n";
            if (std::string(kind) == "original")
                c << "    " << test.original << "\n";
            else
                c << printedBody(test);
            c << "    return out;\n}\n";
        }
    }
    // The ranges give 2 * 2 * 5 * 4 = 80 input sets. k runs from 0 to 4 to reach the labels 1 to 3
    // and values on either side, and n stays small so that the appended digits fit in an int.
    c << "int main(void)\n{\n    int failures = 0, checks = 0;\n"
      << "    for (int a = 0; a < 2; ++a) for (int b = 0; b < 2; ++b)\n"
      << "    for (int k = 0; k < 5; ++k) for (int n = 0; n < 4; ++n) {\n";
    for (const CompileCase& test : cases())
        c << "        ++checks;\n"
          << "        if (original_" << test.name << "(a, b, k, n) != printed_" << test.name
          << "(a, b, k, n)) {\n"
          << "            printf(\"" << test.name << " differs for a=%d b=%d k=%d n=%d\\n\", a, b, k, n);\n"
          << "            ++failures;\n        }\n";
    // The count is printed even when there are differences. The exit status is 0 or 1 rather than
    // the number of failures, because a status keeps only its low bits and 256 failures would look
    // like success.
    c << "    }\n    printf(\"checked %d\\n\", checks);\n    return failures != 0;\n}\n";
    return c.str();
}

// A file that can't be opened gives an empty string, so a failure message can include a log that
// was never written.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(ControlSourceCompile, PrintedStatementsCompileAndComputeWhatTheOriginalsCompute) {
    TestSupport::ScratchFolder folder("compile");
    const std::filesystem::path source = folder.path() / "control.c";
    const std::filesystem::path program = folder.path() / "control";
    const std::filesystem::path log = folder.path() / "log.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before gcc reads it.
    std::ofstream(source) << harness();

    Process::RunOptions logged;
    logged.outputPath = log.string();
    logged.errorPath = log.string();
    // An assertion that stops the test, since there is no program to run after a failed compile.
    // The harness declares variables in its for headers, which needs at least C99.
    ASSERT_EQ(Process::run({"gcc", "-std=c99", "-Wall", "-o", program.string(), source.string()}, logged), 0)
        << readText(log) << "\n"
        << readText(source);

    int status = Process::run({program.string()}, logged);
    std::string output = readText(log);
    EXPECT_EQ(status, 0) << output << "\n" << readText(source);
    // Each case adds 80 checks, so 16 cases give 1280. Comparing the whole output also proves that
    // main ran to its end and reported no difference.
    EXPECT_EQ(output, "checked " + std::to_string(cases().size() * 2 * 2 * 5 * 4) + "\n");
}
