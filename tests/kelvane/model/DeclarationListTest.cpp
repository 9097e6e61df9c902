#include "model/DeclarationList.h"
#include "CompileCheck.h"
#include "TestProgram.h"
#include "TypeBuilders.h"

#include <gtest/gtest.h>

namespace {

class Declarations : public ::testing::Test {
protected:
    void SetUp() override { testProgram().createBasicTypes(); }

    // Adds the declaration of `name` as a variable definition without storage class writes it.
    void declare(DeclarationList& list, KoType* type, const char* name, const std::string& lead = "  ") {
        list.add(lead, type, lead + type->declarationText(name));
    }
};

} // namespace

TEST_F(Declarations, DeclaratorsOfOneUntaggedEnumerationStayOneDeclaration) {
    KoQualifiedType* specifier = typeSpecifier(enumOf("", {{"A", 0}, {"B", 1}}));
    SourceText text;
    {
        DeclarationList list(text, " ;\n");
        declare(list, specifier, "x");
        declare(list, specifier, "y");
    }
    EXPECT_EQ(text.str(), "   enum  {A=0,B=1} x , y ;\n");
    CompileResult compiled = compileC(text.str());
    EXPECT_TRUE(compiled.ok) << compiled.diagnostics;
}

TEST_F(Declarations, PointersAndArraysOfOneUntaggedStructureJoinItsDeclaration) {
    KoQualifiedType* specifier = typeSpecifier(new KoStructure(
        testProgram(), listOf<KoField>({new KoField(testProgram(), "a", typeSpecifier("int"))})));
    SourceText text;
    {
        DeclarationList list(text, " ;\n");
        declare(list, specifier, "s");
        declare(list, new KoPointer(testProgram(), specifier), "p");
        declare(list, arrayOf(specifier, "2"), "v");
    }
    EXPECT_EQ(text.str(), "   struct {\n int a;\n}\n s , * p , v [2] ;\n");
    std::string unit = text.str() + "void f(void) { p = &s; p = v; s = v[1]; }\n";
    CompileResult compiled = compileC(unit);
    EXPECT_TRUE(compiled.ok) << compiled.diagnostics;
}

TEST_F(Declarations, OtherDeclarationsAreWrittenOneByOne) {
    KoQualifiedType* first = typeSpecifier(new KoStructure(
        testProgram(), listOf<KoField>({new KoField(testProgram(), "a", typeSpecifier("int"))})));
    KoQualifiedType* second = typeSpecifier(new KoStructure(
        testProgram(), listOf<KoField>({new KoField(testProgram(), "a", typeSpecifier("int"))})));
    KoQualifiedType* tagged =
        typeSpecifier(new KoTaggedStructure(testProgram(), RWTPtrDlist<KoField>(), "t"));
    KoQualifiedType* integer = typeSpecifier("int");
    SourceText text;
    {
        DeclarationList list(text, " ;\n");
        declare(list, integer, "i");
        declare(list, integer, "j");
        declare(list, tagged, "t1");
        declare(list, tagged, "t2");
        declare(list, first, "a");
        declare(list, second, "b");
        declare(list, first, "c", "static ");
        declare(list, first, "d", "static ");
    }
    EXPECT_EQ(text.str(), "   int i ;\n"
                          "   int j ;\n"
                          "   struct t t1 ;\n"
                          "   struct t t2 ;\n"
                          "   struct {\n int a;\n}\n a ;\n"
                          "   struct {\n int a;\n}\n b ;\n"
                          "static  struct {\n int a;\n}\n c , d ;\n");
}

TEST_F(Declarations, MembersOnOneUntaggedEnumerationShareTheirDeclaration) {
    KoQualifiedType* specifier = typeSpecifier(enumOf("", {{"ON", 0}, {"OFF", 1}}));
    auto* structure =
        new KoTaggedStructure(testProgram(),
                              listOf<KoField>({new KoField(testProgram(), "now", specifier),
                                               new KoField(testProgram(), "next", specifier),
                                               new KoField(testProgram(), "count", typeSpecifier("int"))}),
                              "state");
    EXPECT_EQ(structure->definitionText(), "struct state { enum  {ON=0,OFF=1} now , next;\n int count;\n}\n");
    CompileResult compiled = compileC(structure->definitionText() + " ;\n");
    EXPECT_TRUE(compiled.ok) << compiled.diagnostics;
}

// Every kind of type printed the way a file prints its types and declarations.
TEST_F(Declarations, PrintedTypesAndDeclarationsCompile) {
    auto* point = new KoTaggedStructure(
        testProgram(),
        listOf<KoField>({new KoField(testProgram(), "x", typeSpecifier("int")),
                         new KoField(testProgram(), "y", typeSpecifier("int")),
                         new KoBitField(testProgram(), typeSpecifier("unsigned int"), 3, "flags"),
                         new KoBitField(testProgram(), typeSpecifier("int"), 4, ""),
                         new KoField(testProgram(), "name", arrayOf(typeSpecifier("char"), "16"))}),
        "point");
    auto* compare = new KoField(testProgram(), "cmp", typeSpecifier("int"));
    compare->setArguments(parameters(
        {{typeSpecifier("int"), "a"}, {new KoPointer(testProgram(), typeSpecifier("char")), "b"}}));
    auto* callback = new KoField(testProgram(), "done", typeSpecifier("void"));
    callback->setArguments(new KoArgDatas(testProgram()));
    auto* handlers = new KoTaggedStructure(testProgram(), listOf<KoField>({compare, callback}), "handlers");
    auto* number =
        new KoTaggedUnion(testProgram(),
                          listOf<KoField>({new KoField(testProgram(), "i", typeSpecifier("int")),
                                           new KoField(testProgram(), "f", typeSpecifier("float"))}),
                          "number");
    KoEnum* color = enumOf("color", {{"RED", 0}, {"GREEN", 1}, {"BLUE", 5}});
    auto* vector3 = new KoTaggedType(testProgram(), "v3", arrayOf(typeSpecifier("int"), "3"));
    auto* uint = new KoTaggedType(testProgram(), "UINT", typeSpecifier("unsigned int"));
    auto* text = new KoTaggedType(
        testProgram(), "PCHAR", new KoPointer(testProgram(), typeSpecifier("char", KoQualifiedType::Const)));

    SourceText unit;
    for (KoType* type : std::initializer_list<KoType*>{point, handlers, number, color, vector3, uint, text})
        unit << type->definitionText() << " ;\n";
    {
        DeclarationList list(unit, " ;\n");
        declare(list, typeSpecifier(point), "origin");
        declare(list, new KoPointer(testProgram(), typeSpecifier(point)), "cursor");
        declare(list, typeSpecifier(handlers), "table");
        declare(list, typeSpecifier(number), "n");
        declare(list, typeSpecifier(color), "paint");
        declare(list, typeSpecifier(vector3), "v");
        declare(list, typeSpecifier(uint), "u");
        declare(list, typeSpecifier(text), "message");
        declare(list, arrayOf(arrayOf(typeSpecifier("int"), "2"), "3"), "m");
        declare(list, arrayOf(new KoPointer(testProgram(), typeSpecifier("char")), "4"), "names");
        declare(list, arrayOf(typeSpecifier("int"), "10"), "values");
        declare(list, new KoPointer(testProgram(), arrayOf(typeSpecifier("int"), "3")), "row");
        declare(list,
                new KoPointer(testProgram(),
                              new KoSignature(testProgram(), listOf<KoType>({typeSpecifier("int")}),
                                              typeSpecifier("int"))),
                "handler");
        declare(list, new KoFNPointer(testProgram(), typeSpecifier("char"), KoFNPointer::Far), "far");
        declare(list, typeSpecifier("unsigned long", KoQualifiedType::ConstVolatile), "port");
        declare(list,
                new KoSignature(testProgram(), listOf<KoType>({typeSpecifier("int"), typeSpecifier("char")}),
                                typeSpecifier("int")),
                "f");
    }
    unit << "int use(void) { return origin.x + cursor->y + table.cmp(1, \"b\") + n.i + paint + v[2] + (int)u"
            " + message[0] + m[1][2] + names[3][0] + values[9] + (*row)[2] + handler(1) + far[0] + (int)port"
            " + f(1, 'c') + BLUE; }\n";
    CompileResult compiled = compileC(unit.str());
    EXPECT_TRUE(compiled.ok) << compiled.diagnostics;
}
