/*
 * Gives each test a parsed model of a small C function and compact texts to compare. SetUp first
 * runs every pass to its fixpoint over the models already there; then parse writes the source to
 * input.c, runs the parser with the model-building actions and returns the new file. parseBody
 * wraps statements in a fixed function f, parseFunction finds that body, and printed and
 * statements turn the result back into text. All tests share the one test program, so the settling
 * must come before a test's own parse.
 */
#include "AssignmentPassFixture.h"
#include "TestProgram.h"

#include "expressions/KoExpression.h"
#include "model/KoBlock.h"
#include "model/KoDefFx.h"
#include "model/KoDefProc.h"
#include "model/KoDefVar.h"
#include "model/KoExprInstr.h"
#include "model/KoFile.h"
#include "model/KoType.h"
#include "parser/ParseActions.h"
#include "parser/Parser.h"
#include "parser/Scanner.h"
#include "passes/KoAssignmentRemover.h"
#include "passes/KoAssignmentUnfolder.h"
#include "passes/KoDefVarMover.h"
#include "passes/KoDefVarReplacer.h"
#include "passes/KoIfReplacer.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace {

// A blank is only remembered when seen and written before the next visible character, so blanks at
// either end vanish: "  a \n b " becomes "a b".
std::string collapse(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

} // namespace

void AssignmentPassFixture::SetUp() {
    folder = scratch_.path();
    testProgram().createBasicTypes();
    testProgram().createVoidSignature();
    std::ostringstream quiet;
    // The passes' output goes into quiet. cout must get its own buffer back before quiet is
    // destroyed, or later output would use a dead buffer.
    std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
    settle(KoAssignmentUnfolder());
    settle(KoAssignmentRemover());
    settle(KoIfReplacer());
    settle(KoDefVarMover());
    settle(KoDefVarReplacer());
    std::cout.rdbuf(out);
}

int AssignmentPassFixture::settle(KoProfiler& pass) {
    int changes = 0;
    // A result of 1 means the pass changed something. The limit ends the loop for a pass that
    // never comes to rest, which then returns 100.
    while (pass.run(testProgram(), context) == 1 && changes < 100)
        ++changes;
    return changes;
}

KoFile* AssignmentPassFixture::parse(const std::string& source) {
    {
        // The inner scope closes the stream, so the whole text is on disk before the parser opens
        // the file.
        std::ofstream file("input.c");
        file << source;
    }
    auto* file = new KoFile(testProgram(), "input.c", nullptr, nullptr);
    actions.setCurrentScope(file);
    // No trace; string literals read the same whatever the locale.
    Parser parser(actions, ParseOptions{false, false});
    parser.openFile("input.c");
    EXPECT_EQ(parser.parse(), Parser::Accepted) << source;
    EXPECT_FALSE(parser.syntaxErrorFlag()) << source;
    return file;
}

KoBlock* AssignmentPassFixture::parseFunction(const std::string& source) {
    KoFile* file = parse(source);
    // A prototype of f has no body and is passed over, so the search goes on to the definition.
    for (KoDef* definition : file->definitions())
        if (isKind<KoDefFx>(definition) && definition->identifier().str() == "f" &&
            static_cast<KoDefFx*>(definition)->body())
            return static_cast<KoDefFx*>(definition)->body();
    ADD_FAILURE() << "no function f in " << source;
    return nullptr;
}

KoBlock* AssignmentPassFixture::parseBody(const std::string& locals, const std::string& statements) {
    return parseFunction("struct pair { int f; int g; };\nint g;\nvolatile int port;\nint h(void);\n"
                         "int w(int);\nvoid v(int *);\n"
                         "void f(int k, int m, unsigned int u, int *p, int *q)\n{\n" +
                         locals + "\n" + statements + "\n}\n");
}

std::string AssignmentPassFixture::printed(KoInstruction* statement) {
    SourceText text;
    statement->printSource(text);
    return collapse(text.str());
}

std::string AssignmentPassFixture::printed(KoExpression* expression) {
    SourceText text;
    if (expression)
        expression->printSource(text);
    return collapse(text.str());
}

std::string AssignmentPassFixture::statements(KoBlock* block) {
    std::string texts;
    for (KoInstruction* statement : block->instructions())
        texts += (texts.empty() ? "" : " | ") + printed(statement);
    return texts;
}

KoDefVar* AssignmentPassFixture::variable(KoBlock* block, const std::string& name) {
    // Only the block's own definitions are searched; a variable of a nested block gives null.
    for (KoDef* definition : block->definitions())
        if (isKind<KoDefVar>(definition) && definition->identifier().str() == name)
            return static_cast<KoDefVar*>(definition);
    return nullptr;
}

KoExpression* AssignmentPassFixture::expressionOf(KoInstruction* statement) {
    if (!statement || !isKind<KoExprInstr>(statement) ||
        static_cast<KoExprInstr*>(statement)->expressions().isEmpty())
        return nullptr;
    // A statement such as "x = 1, y = 2;" holds two expressions, and only the first is returned.
    return static_cast<KoExprInstr*>(statement)->expressions().first();
}
