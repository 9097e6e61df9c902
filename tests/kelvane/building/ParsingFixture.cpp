/*
 * Turns C source text into model blocks, and blocks back into text that tests can compare. SetUp
 * creates the basic types and the void signature first; parse then makes a new file the current
 * scope and lets the parser fill it through the shared actions. The lookups and printers read the
 * resulting model, while errorLines reads the list the parses left in the current folder.
 */
#include "ParsingFixture.h"
#include "TestProgram.h"

#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"
#include "model/KoBlock.h"
#include "model/KoDefFx.h"
#include "model/KoDefProc.h"
#include "model/KoDefVar.h"
#include "model/KoFile.h"
#include "model/KoType.h"
#include "parser/SyntaxErrors.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace TestSupport;

void ParsingFixture::SetUp() {
    folder = scratch_.path();
    testProgram().createBasicTypes();
    testProgram().createVoidSignature();
}

KoFile* ParsingFixture::parse(const std::string& source, const std::string& name) {
    writeFile(name, source);
    auto* file = new KoFile(testProgram(), name, nullptr, nullptr);
    actions.setCurrentScope(file);
    // No trace; string literals read the same whatever the locale.
    Parser parser(actions, ParseOptions{false, false});
    parser.openFile(name);
    result = parser.parse();
    // Stays true once a parse of the test has failed, while `result` tells of the latest parse
    // alone.
    syntaxErrorFlag = syntaxErrorFlag || parser.syntaxErrorFlag();
    return file;
}

KoBlock* ParsingFixture::parseBody(const std::string& statements) {
    KoFile* file = parse("void f(void)\n{\n" + statements + "\n}\n");
    KoDefFx* f = function(file, "f");
    return f ? f->body() : nullptr;
}

std::string ParsingFixture::collapseBlanks(std::string_view text) {
    std::string collapsed;
    bool blank = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank = true;
            continue;
        }
        // A blank is written only when a character follows it, so those at both ends vanish: "  a
        // \n b " becomes "a b".
        if (blank && !collapsed.empty())
            collapsed += ' ';
        blank = false;
        collapsed += c;
    }
    return collapsed;
}

std::string ParsingFixture::printed(KoInstruction* statement) {
    SourceText text;
    statement->printSource(text);
    return collapseBlanks(text.str());
}

std::vector<std::string> ParsingFixture::statementTexts(KoBlock* block) {
    std::vector<std::string> texts;
    for (KoInstruction* statement : block->instructions())
        texts.push_back(printed(statement));
    return texts;
}

KoDefFx* ParsingFixture::function(KoBlock* block, std::string_view name) {
    // The search runs to the end, so the last of several functions with one name is returned;
    // variable stops at the first.
    KoDefFx* found = nullptr;
    for (KoDef* definition : block->definitions())
        if (isKind<KoDefFx>(definition) && definition->identifier().str() == name)
            found = static_cast<KoDefFx*>(definition);
    return found;
}

KoDefVar* ParsingFixture::variable(KoBlock* block, std::string_view name) {
    for (KoDef* definition : block->definitions())
        if (isKind<KoDefVar>(definition) && definition->identifier().str() == name)
            return static_cast<KoDefVar*>(definition);
    return nullptr;
}

std::vector<int> ParsingFixture::errorLines() const {
    std::vector<int> lines;
    std::ifstream in(SyntaxErrors::listFileName);
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line)) {
        // Looks back from the first "):" to its '(', so parentheses later in the message do not
        // matter: "input.c(6): text" gives 6.
        size_t open = line.rfind('(', line.find("):"));
        lines.push_back(std::stoi(line.substr(open + 1)));
    }
    return lines;
}
