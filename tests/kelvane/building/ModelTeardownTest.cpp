// Freeing a parsed model: a block that goes hands each definition it is the container of to another
// block still listing it (a copy's original, the project), and leaves none pointing at itself. The
// large model makes a teardown that searches every block for every definition run for minutes.
#include "ParsingFixture.h"
#include "TestProgram.h"

#include "model/KoBlock.h"
#include "model/KoDefFx.h"
#include "model/KoDefVar.h"
#include "model/KoFile.h"
#include "model/KoProject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

class ModelTeardownTest : public ParsingFixture {
protected:
    // Whether a live definition still names the block at `address` as its container.
    static bool anyDefinitionIn(std::uintptr_t address) {
        for (KoDef* definition : testProgram().list<KoDef>())
            if (reinterpret_cast<std::uintptr_t>(definition->container()) == address)
                return true;
        return false;
    }
};

TEST_F(ModelTeardownTest, LargeModelIsFreedWithoutSearchingEveryBlock) {
    // 100,000 file-level variables and 5,000 functions of 20 local variables each.
    std::string source;
    for (int line = 0; line < 1000; ++line) {
        source += "int";
        for (int n = 0; n < 100; ++n)
            source += (n ? ", g" : " g") + std::to_string(line * 100 + n);
        source += ";\n";
    }
    for (int function = 0; function < 5000; ++function) {
        source += "void f" + std::to_string(function) + "(void)\n{\n    int";
        for (int n = 0; n < 20; ++n)
            source += (n ? ", v" : " v") + std::to_string(n);
        source += ";\n    v0 = v19;\n}\n";
    }
    KoFile* file = parse(source, "large.c");
    ASSERT_EQ(result, Parser::Accepted);
    ASSERT_NE(variable(file, "g99999"), nullptr);
    KoDefVar* global = variable(file, "g0");
    std::vector<KoDef*> functions;
    for (KoDef* definition : file->definitions())
        if (isKind<KoDefFx>(definition))
            functions.push_back(definition);
    const auto address = reinterpret_cast<std::uintptr_t>(file);
    delete file;
    EXPECT_EQ(global->container(), nullptr);
    EXPECT_FALSE(anyDefinitionIn(address));
    // The functions and their bodies go too, so that no block is left naming the file as its container.
    for (KoDef* function : functions)
        delete function;
}

TEST_F(ModelTeardownTest, CopyGivesSharedDefinitionsBackToItsOriginal) {
    KoBlock* body = parseBody("int a, b;\n{ int c; a = c; }\nb = a;");
    ASSERT_NE(body, nullptr);
    KoDefVar* a = variable(body, "a");
    KoDefVar* b = variable(body, "b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    auto* copy = static_cast<KoBlock*>(body->clone());
    auto* second = static_cast<KoBlock*>(copy->clone());
    EXPECT_EQ(a->scope(), second);
    const auto address = reinterpret_cast<std::uintptr_t>(second);
    delete second;
    // The first block made of those still listing them takes them back.
    EXPECT_EQ(a->scope(), body);
    EXPECT_EQ(b->scope(), body);
    EXPECT_FALSE(anyDefinitionIn(address));
    // A block that is not their container leaves them where they are.
    delete copy;
    EXPECT_EQ(a->scope(), body);
}

TEST_F(ModelTeardownTest, FileGivesItsDefinitionsToTheProjectListingThem) {
    auto* project = new KoProject(testProgram(), {});
    KoFile* file = parse("int shared;\nstatic int own;\nvoid f(void)\n{\n    shared = own;\n}\n");
    ASSERT_EQ(result, Parser::Accepted);
    file->setContainer(project);
    project->addFile(file);
    project->linkDeclarations();
    KoDefVar* shared = variable(file, "shared");
    KoDefVar* own = variable(file, "own");
    ASSERT_TRUE(project->definitions().contains(shared));
    ASSERT_FALSE(project->definitions().contains(own));
    delete file;
    EXPECT_EQ(shared->container(), project);
    EXPECT_EQ(own->container(), nullptr);
    const auto address = reinterpret_cast<std::uintptr_t>(project);
    delete project;
    EXPECT_FALSE(anyDefinitionIn(address));
}

} // namespace
