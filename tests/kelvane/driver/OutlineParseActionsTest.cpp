#include "OutlineParseActions.h"
#include "KoBlock.h"
#include "KoCallList.h"
#include "KoCompiler.h"
#include "Parser.h"
#include "Scanner.h"
#include "SyntaxErrors.h"

#include <gtest/gtest.h>

namespace {

// Parses the text as the file `name`, in a scope of its own as the compiler gives each file.
void parseFile(OutlineParseActions& actions, KoBlock& file, const char* name, const char* text) {
    setParseActions(&actions);
    Parser::setTrace(false);
    currentFileName = name;
    currentScope = &file;
    Scanner::openText(text);
    EXPECT_EQ(Parser::parse(), Parser::Accepted);
    currentScope = nullptr;
    setParseActions(nullptr);
}

} // namespace

TEST(OutlineParseActions, RecordCallsOfDeclaredFunctionsFileByFile) {
    OutlineParseActions actions;
    KoBlock first(nullptr, {});
    KoBlock second(nullptr, {});
    parseFile(actions, first, "a.c",
              "typedef int T;\n"
              "T f(T a) { return a; }\n"
              "int g() { T x; x = f(1) + h(2); return x; }\n");
    // Nothing of the first file is visible here: T names a variable, f is not declared.
    parseFile(actions, second, "b.c",
              "int T;\n"
              "int k() { T = f(3); return T; }\n");

    EXPECT_FALSE(syntaxErrorFlag);
    std::string list = KoCallList::instance().text();
    EXPECT_EQ(list, "1,f,0,a.c,2\n2,g,0,a.c,3\n3,f,2,,3\n4,k,0,b.c,2\n");
}
