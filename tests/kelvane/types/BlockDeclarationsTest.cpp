/*
 * Fills a block with types and variables, prints it as C and lets a C compiler judge the text. The
 * printed block is opened again before its closing brace, statements that use the declared names
 * are put in, and the whole becomes the body of a function. A type that is lost or printed too
 * late then shows as a compile error. The first test also pins the exact text.
 */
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
    // The empty name makes an enumeration without a tag.
    KoEnum* modes = enumOf("", {{"IDLE", 0}, {"BUSY", 1}});
    block->addEnum(modes);
    // Both left and right are declared with this one object. They must come out as one
    // declaration: two untagged structures are different types in C, and left = right below would
    // not compile.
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
    // The types were added as structure, typedef, enumeration, but are printed as enumeration,
    // typedef, structure, with the variables last.
    EXPECT_EQ(text.str(), "{\n"
                          "enum  {IDLE=0,BUSY=1} ;\n"
                          "typedef  unsigned int count_t ;\n"
                          "struct point { int x;\n int y;\n}\n ;\n"
                          "   struct point p ;\n"
                          "   struct {\n int a;\n}\n left , right ;\n"
                          "}\n");
    // Cuts the final brace and line break, two characters, so that the statements land inside the
    // block.
    CompileResult compiled =
        compileC("int f(void)\n" + text.str().substr(0, text.str().size() - 2) +
                 "count_t n = BUSY; left = right; p.x = n; return p.x + IDLE;\n}\n");
    EXPECT_TRUE(compiled.ok) << compiled.diagnostics;
    delete block;
}

// A structure may hold an enumeration declared after it in the source lists; the C text must still compile.
TEST(BlockDeclarations, EnumerationsPrecedeTheStructuresThatUseThem)
{
    KoType::createBasicTypes();
    KoDefProc::createVoidSignature();
    auto* block = new KoBlock(nullptr, {});
    KoEnum* light = enumOf("light", {{"RED", 0}, {"GREEN", 1}});
    // Added before the enumeration its member uses; C needs the enumeration first.
    block->addStructure(new KoTaggedStructure(listOf<KoField>({new KoField("state", typeSpecifier(light))}), "junction"));
    // The length names an enumerator too, so the typedef also depends on the enumeration being
    // printed before it. GREEN + 1 is 2, which makes r[1] the last element.
    block->addTypedef(new KoTaggedType("row_t", arrayOf(typeSpecifier("int"), "GREEN + 1")));
    block->addEnum(light);

    std::ostringstream text;
    block->printSource(text);
    CompileResult compiled = compileC("int f(void)\n" + text.str().substr(0, text.str().size() - 2) +
                                      "struct junction j; row_t r; j.state = GREEN; r[1] = j.state; return r[1];\n}\n");
    EXPECT_TRUE(compiled.ok) << text.str() << compiled.diagnostics;
    delete block;
}
