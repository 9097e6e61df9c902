#include "CompileCheck.h"
#include "KoBlock.h"
#include "KoDef.h"
#include "KoDefProc.h"
#include "KoDefVar.h"
#include "TypeBuilders.h"

#include <gtest/gtest.h>

#include <sstream>

// A block declares its own types; its C text must keep them, or the function body no longer compiles.
TEST(BlockDeclarations, NestedBlockWritesItsTypesBeforeItsDefinitions)
{
    KoType::createBasicTypes();
    KoDefProc::createVoidSignature();
    auto* block = new KoBlock(nullptr, {});
    auto* point = new KoTaggedStructure(
        listOf<KoField>({new KoField("x", typeSpecifier("int")), new KoField("y", typeSpecifier("int"))}), "point");
    block->addStructure(point);
    block->addTypedef(new KoTaggedType("count_t", typeSpecifier("unsigned int")));
    KoEnum* modes = enumOf("", {{"IDLE", 0}, {"BUSY", 1}});
    block->addEnum(modes);
    KoQualifiedType* pair =
        typeSpecifier(new KoStructure(listOf<KoField>({new KoField("a", typeSpecifier("int"))})));
    auto declare = [block](const char* name, KoType* type) {
        block->addDefinition(new KoDefVar(block, name, type, {}, KoDef::NoStorage, nullptr));
    };
    declare("p", typeSpecifier(point));
    declare("left", pair);
    declare("right", pair);

    std::ostringstream text;
    block->printSource(text);
    EXPECT_EQ(text.str(), "{\n"
                          "typedef  unsigned int count_t ;\n"
                          "struct point { int x;\n int y;\n}\n ;\n"
                          "enum  {IDLE=0,BUSY=1} ;\n"
                          "   struct point p ;\n"
                          "   struct {\n int a;\n}\n left , right ;\n"
                          "}\n");
    CompileResult compiled =
        compileC("int f(void)\n" + text.str().substr(0, text.str().size() - 2) +
                 "count_t n = BUSY; left = right; p.x = n; return p.x + IDLE;\n}\n");
    EXPECT_TRUE(compiled.ok) << compiled.diagnostics;
    delete block;
}
