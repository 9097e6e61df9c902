/*
 * Builds blocks with their own structures, unions, enumerations and typedefs, prints them with
 * printSource, and checks that the declarations come out in an order a C compiler accepts. Each
 * test prepares the shared program's basic types and void signature, fills a new block, prints it,
 * and wraps the text in a function for compileC. The later tests add the declarations in an order
 * C would reject if printed as listed, so a successful compile shows that the printer sorted them
 * by need. Exact text or find positions pin down single points of that order. The compile is a
 * syntax check, so the returned values in the C snippets are never computed.
 */
#include "CompileCheck.h"
#include "TestProgram.h"
#include "model/KoBlock.h"
#include "model/KoDef.h"
#include "model/KoDefProc.h"
#include "model/KoDefVar.h"
#include "TypeBuilders.h"

#include <gtest/gtest.h>

#include <sstream>

// A block declares its own types; its C text must keep them, or the function body no longer compiles.
TEST(BlockDeclarations, NestedBlockWritesItsTypesBeforeItsDefinitions) {
    testProgram().createBasicTypes();
    testProgram().createVoidSignature();
    auto* block = new KoBlock(testProgram(), nullptr, {});
    auto* point =
        new KoTaggedStructure(testProgram(),
                              listOf<KoField>({new KoField(testProgram(), "x", typeSpecifier("int")),
                                               new KoField(testProgram(), "y", typeSpecifier("int"))}),
                              "point");
    block->addStructure(point);
    block->addTypedef(new KoTaggedType(testProgram(), "count_t", typeSpecifier("unsigned int")));
    KoEnum* modes = enumOf("", {{"IDLE", 0}, {"BUSY", 1}});
    block->addEnum(modes);
    // One type object serves both left and right. C treats two separately written untagged
    // structures as different types, so left = right below compiles only if both variables share a
    // single declaration.
    KoQualifiedType* pair = typeSpecifier(new KoStructure(
        testProgram(), listOf<KoField>({new KoField(testProgram(), "a", typeSpecifier("int"))})));
    auto declare = [block](const char* name, KoType* type) {
        block->addDefinition(new KoDefVar(testProgram(), block, name, type, {}, KoDef::NoStorage, nullptr));
    };
    // The structure is already declared in the block, so p must be printed by tag alone; writing
    // its fields again would redefine struct point.
    declare("p", typeSpecifier(point));
    declare("left", pair);
    declare("right", pair);

    SourceText text;
    block->printSource(text);
    // The enumeration comes first although it was added last, and the variables follow all the
    // types. left and right are joined in one declaration because they share their type object.
    EXPECT_EQ(text.str(), "{\n"
                          "enum  {IDLE=0,BUSY=1} ;\n"
                          "typedef  unsigned int count_t ;\n"
                          "struct point { int x;\n int y;\n}\n ;\n"
                          "   struct point p ;\n"
                          "   struct {\n int a;\n}\n left , right ;\n"
                          "}\n");
    // Dropping the last two characters removes the closing brace and newline, so the added
    // statements land in the same block and see its types and variables. They use each declaration
    // once: the typedef, an enumerator, the shared untagged type and the tagged structure.
    CompileResult compiled = compileC("int f(void)\n" + text.str().substr(0, text.str().size() - 2) +
                                      "count_t n = BUSY; left = right; p.x = n; return p.x + IDLE;\n}\n");
    EXPECT_TRUE(compiled.ok) << compiled.diagnostics;
    delete block;
}

// A structure may hold an enumeration declared after it in the source lists; the C text must still compile.
TEST(BlockDeclarations, EnumerationsPrecedeTheStructuresThatUseThem) {
    testProgram().createBasicTypes();
    testProgram().createVoidSignature();
    auto* block = new KoBlock(testProgram(), nullptr, {});
    KoEnum* light = enumOf("light", {{"RED", 0}, {"GREEN", 1}});
    // Added before the enumeration it holds by value. Printing in the order of these calls would
    // give the field state an incomplete type.
    block->addStructure(new KoTaggedStructure(
        testProgram(), listOf<KoField>({new KoField(testProgram(), "state", typeSpecifier(light))}),
        "junction"));
    // The array bound is an expression over an enumerator: GREEN is 1, so row_t has two elements
    // and r[1] is the last. The typedef therefore needs the enumeration in scope too, even though
    // its element type is plain int.
    block->addTypedef(new KoTaggedType(testProgram(), "row_t", arrayOf(typeSpecifier("int"), "GREEN + 1")));
    block->addEnum(light);

    SourceText text;
    block->printSource(text);
    CompileResult compiled =
        compileC("int f(void)\n" + text.str().substr(0, text.str().size() - 2) +
                 "struct junction j; row_t r; j.state = GREEN; r[1] = j.state; return r[1];\n}\n");
    EXPECT_TRUE(compiled.ok) << text.str() << compiled.diagnostics;
    delete block;
}

// Structures are listed before unions, but a structure may hold a union (or a later structure) by value.
TEST(BlockDeclarations, HeldAggregatesAreWrittenBeforeTheirHolders) {
    testProgram().createBasicTypes();
    testProgram().createVoidSignature();
    auto* block = new KoBlock(testProgram(), nullptr, {});
    auto* word = new KoTaggedUnion(
        testProgram(),
        listOf<KoField>({new KoField(testProgram(), "whole", typeSpecifier("unsigned int")),
                         new KoField(testProgram(), "bytes", arrayOf(typeSpecifier("unsigned char"), "4"))}),
        "word");
    auto* point = new KoTaggedStructure(
        testProgram(), listOf<KoField>({new KoField(testProgram(), "x", typeSpecifier("int"))}), "point");
    // Three kinds of need meet here. An array of unions and a typedef of a structure are held by
    // value, so both must be complete first. The pointer to packet needs no complete type, so it
    // must not count as a need, or packet would have to precede itself.
    auto* packet = new KoTaggedStructure(
        testProgram(),
        listOf<KoField>(
            {new KoField(testProgram(), "data", arrayOf(typeSpecifier(word), "2")),
             new KoField(testProgram(), "at",
                         typeSpecifier(new KoTaggedType(testProgram(), "point_t", typeSpecifier(point)))),
             new KoField(testProgram(), "next",
                         new KoPointer(testProgram(),
                                       typeSpecifier(new KoTaggedStructure(testProgram(), {}, "packet"))))}),
        "packet");
    // The holder goes in first and the aggregates it holds after it, with the union in a separate
    // list, so neither the order of the calls nor a fixed order of kinds gives valid C.
    block->addStructure(packet);
    block->addStructure(point);
    block->addUnion(word);
    // A different object from the point_t used in the field above. The two agree in name and in
    // the structure they refer to, but not in identity.
    block->addTypedef(new KoTaggedType(testProgram(), "point_t", typeSpecifier(point)));

    SourceText text;
    block->printSource(text);
    std::string source = text.str();
    // The first "union word" must be its definition: packet's own field also contains these words,
    // but only after "struct packet {". The brace in the searched text keeps the pointer field's
    // mention of struct packet from matching.
    EXPECT_LT(source.find("union word"), source.find("struct packet {"));
    EXPECT_LT(source.find("struct point {"), source.find("struct packet {"));
    CompileResult compiled = compileC("int f(void)\n" + source.substr(0, source.size() - 2) +
                                      "struct packet p; p.data[1].whole = 7; p.at.x = 1; p.next = &p;\n"
                                      "return p.data[1].bytes[0] + p.at.x;\n}\n");
    EXPECT_TRUE(compiled.ok) << source << compiled.diagnostics;
    delete block;
}

// Typedefs are listed before structures, but one may hold a structure by value; structures in turn may use
// typedef names, so the two kinds are written in the order they need each other.
TEST(BlockDeclarations, TypedefsAndStructuresAreWrittenInTheOrderTheyNeedEachOther) {
    testProgram().createBasicTypes();
    testProgram().createVoidSignature();
    auto* block = new KoBlock(testProgram(), nullptr, {});
    auto* point = new KoTaggedStructure(
        testProgram(), listOf<KoField>({new KoField(testProgram(), "x", typeSpecifier("int"))}), "p");
    // The needs form a chain across both kinds: structure p, then typedef P2 as an array of two p,
    // then structure segment with a P2 field. Writing all typedefs first leaves P2 with an
    // incomplete element type; writing all structures first leaves segment with an unknown type
    // name.
    auto* pair = new KoTaggedType(testProgram(), "P2", arrayOf(typeSpecifier(point), "2"));
    auto* counter = new KoTaggedType(testProgram(), "count_t", typeSpecifier("unsigned int"));
    auto* segment =
        new KoTaggedStructure(testProgram(),
                              listOf<KoField>({new KoField(testProgram(), "ends", typeSpecifier(pair)),
                                               new KoField(testProgram(), "n", typeSpecifier(counter))}),
                              "segment");
    block->addTypedef(pair);
    block->addTypedef(counter);
    block->addStructure(segment);
    block->addStructure(point);

    SourceText text;
    block->printSource(text);
    std::string source = text.str();
    // P2 first appears in its own typedef or in segment's field, whichever is printed earlier, so
    // this one comparison puts struct p ahead of both.
    EXPECT_LT(source.find("struct p {"), source.find("P2"));
    CompileResult compiled =
        compileC("int f(void)\n" + source.substr(0, source.size() - 2) +
                 "struct segment s; s.ends[1].x = 3; s.n = 2; return s.ends[1].x + s.n;\n}\n");
    EXPECT_TRUE(compiled.ok) << source << compiled.diagnostics;
    delete block;
}
