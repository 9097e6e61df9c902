/*
 * Checks how a list of declarations is written as C text: which declarators share one declaration
 * and which get their own. Sharing matters for types without a tag, because writing such a type
 * twice would make two different types. The tests add declarations to a list in an inner scope,
 * read the text after the scope has closed, and in most cases compile it. The last two apply this
 * to the members of a structure and to a whole unit with many kinds of type.
 */
#include "DeclarationList.h"
#include "CompileCheck.h"
#include "TypeBuilders.h"

#include <gtest/gtest.h>

namespace {

class Declarations : public ::testing::Test {
protected:
    // The basic types are set up before each test builds its own types on them.
    void SetUp() override { KoType::createBasicTypes(); }

    // Adds the declaration of `name` as a variable definition without storage class writes it.
    void declare(DeclarationList& list, KoType* type, const char* name, const std::string& lead = "  ") {
        // The list gets the lead and the type beside the finished text, since the text alone does
        // not tell whether two declarations use the same type object.
        list.add(lead, type, lead + type->declarationText(name));
    }
};

} // namespace

TEST_F(Declarations, DeclaratorsOfOneUntaggedEnumerationStayOneDeclaration) {
    KoQualifiedType* specifier = spec(enumOf("", {{"A", 0}, {"B", 1}}));
    std::ostringstream text;
    {
        // The inner scope is needed: a declaration stays open for further declarators, so the last
        // terminator is written when the list is destroyed. Reading the text earlier would miss
        // it.
        DeclarationList list(text, " ;\n");
        declare(list, specifier, "x");
        declare(list, specifier, "y");
    }
    EXPECT_EQ(text.str(), "   enum  {A=0,B=1} x , y ;\n");
    CompileResult compiled = compileC(text.str());
    EXPECT_TRUE(compiled.ok) << compiled.diagnostics;
}

TEST_F(Declarations, PointersAndArraysOfOneUntaggedStructureJoinItsDeclaration) {
    // The three variables below reach this one object directly, through a pointer and through an
    // array; that common base lets them join.
    KoQualifiedType* specifier = spec(new KoStructure(listOf<KoField>({new KoField("a", spec("int"))})));
    std::ostringstream text;
    {
        DeclarationList list(text, " ;\n");
        declare(list, specifier, "s");
        declare(list, new KoPointer(specifier), "p");
        declare(list, arrayOf(specifier, "2"), "v");
    }
    EXPECT_EQ(text.str(), "   struct {\n int a;\n}\n s , * p , v [2] ;\n");
    // These assignments compile only when s, p and v are built on the same structure type, which
    // three separate declarations would not give.
    std::string unit = text.str() + "void f(void) { p = &s; p = v; s = v[1]; }\n";
    CompileResult compiled = compileC(unit);
    EXPECT_TRUE(compiled.ok) << compiled.diagnostics;
}

TEST_F(Declarations, OtherDeclarationsAreWrittenOneByOne) {
    KoQualifiedType* first = spec(new KoStructure(listOf<KoField>({new KoField("a", spec("int"))})));
    // Has the same text as the first structure but is another object, so a and b must not be
    // joined.
    KoQualifiedType* second = spec(new KoStructure(listOf<KoField>({new KoField("a", spec("int"))})));
    // A type with a tag can be named again without becoming a new type, so t1 and t2 stay apart,
    // as the two int variables do.
    KoQualifiedType* tagged = spec(new KoTaggedStructure(RWTPtrDlist<KoField>(), "t"));
    KoQualifiedType* integer = spec("int");
    std::ostringstream text;
    {
        DeclarationList list(text, " ;\n");
        declare(list, integer, "i");
        declare(list, integer, "j");
        declare(list, tagged, "t1");
        declare(list, tagged, "t2");
        declare(list, first, "a");
        declare(list, second, "b");
        // Starts a new declaration although a has the same type: b stands between them and the
        // lead is static here. d follows with the same lead and type and joins c.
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
    KoQualifiedType* specifier = spec(enumOf("", {{"ON", 0}, {"OFF", 1}}));
    auto* structure =
        new KoTaggedStructure(listOf<KoField>({new KoField("now", specifier), new KoField("next", specifier),
                                               new KoField("count", spec("int"))}),
                              "state");
    // The two members on the untagged enumeration share a declaration and the int member starts
    // its own. Here the separator has no space before the semicolon, unlike in the lists above.
    EXPECT_EQ(structure->definitionText(), "struct state { enum  {ON=0,OFF=1} now , next;\n int count;\n}\n");
    CompileResult compiled = compileC(structure->definitionText() + " ;\n");
    EXPECT_TRUE(compiled.ok) << compiled.diagnostics;
}

// Every kind of type printed the way a file prints its types and declarations.
TEST_F(Declarations, PrintedTypesAndDeclarationsCompile) {
    // Covers plain members, a named bit-field, a bit-field without a name, which C allows as
    // padding, and an array member.
    auto* point = new KoTaggedStructure(
        listOf<KoField>({new KoField("x", spec("int")), new KoField("y", spec("int")),
                         new KoBitField(spec("unsigned int"), 3, "flags"), new KoBitField(spec("int"), 4, ""),
                         new KoField("name", arrayOf(spec("char"), "16"))}),
        "point");
    auto* compare = new KoField("cmp", spec("int"));
    // With arguments set, the int member becomes a pointer to a function that returns int; the
    // unit below calls it as table.cmp(1, "b").
    compare->setArguments(parameters({{spec("int"), "a"}, {new KoPointer(spec("char")), "b"}}));
    auto* callback = new KoField("done", spec("void"));
    // An argument list without entries, for a callback that is given none.
    callback->setArguments(new KoArgDatas());
    auto* handlers = new KoTaggedStructure(listOf<KoField>({compare, callback}), "handlers");
    auto* number = new KoTaggedUnion(
        listOf<KoField>({new KoField("i", spec("int")), new KoField("f", spec("float"))}), "number");
    // The value 5 leaves a gap after GREEN, so the values have to be written out and not left to
    // counting.
    KoEnum* color = enumOf("color", {{"RED", 0}, {"GREEN", 1}, {"BLUE", 5}});
    auto* vector3 = new KoTaggedType("v3", arrayOf(spec("int"), "3"));
    auto* uint = new KoTaggedType("UINT", spec("unsigned int"));
    auto* text = new KoTaggedType("PCHAR", new KoPointer(spec("char", KoQualifiedType::Const)));

    std::ostringstream unit;
    // The definitions go in front of the variables that use them. definitionText ends without a
    // semicolon, so it is added here.
    for (KoType* type : std::initializer_list<KoType*>{point, handlers, number, color, vector3, uint, text})
        unit << type->definitionText() << " ;\n";
    {
        DeclarationList list(unit, " ;\n");
        declare(list, spec(point), "origin");
        declare(list, new KoPointer(spec(point)), "cursor");
        declare(list, spec(handlers), "table");
        declare(list, spec(number), "n");
        declare(list, spec(color), "paint");
        declare(list, spec(vector3), "v");
        declare(list, spec(uint), "u");
        declare(list, spec(text), "message");
        // The outer array has 3 elements that are arrays of 2, so the declarator must read
        // m[3][2], the outer length first.
        declare(list, arrayOf(arrayOf(spec("int"), "2"), "3"), "m");
        declare(list, arrayOf(new KoPointer(spec("char")), "4"), "names");
        declare(list, arrayOf(spec("int"), "10"), "values");
        // A pointer to an array, the reverse of names above: its declarator needs parentheses, as
        // in (*row)[3], or it would declare an array of pointers.
        declare(list, new KoPointer(arrayOf(spec("int"), "3")), "row");
        declare(list, new KoPointer(new KoSignature(listOf<KoType>({spec("int")}), spec("int"))), "handler");
        declare(list, new KoFNPointer(spec("char"), KoFNPointer::Far), "far");
        declare(list, spec("unsigned long", KoQualifiedType::ConstVolatile), "port");
        // A bare signature declares the function f itself and not a pointer to one, as handler
        // above is.
        declare(list, new KoSignature(listOf<KoType>({spec("int"), spec("char")}), spec("int")), "f");
    }
    // Uses each declared name as its type allows, so that a declarator which compiles but means
    // something else is caught: cursor->y needs a pointer to a structure, handler(1) something
    // that can be called.
    unit << "int use(void) { return origin.x + cursor->y + table.cmp(1, \"b\") + n.i + paint + v[2] + (int)u"
            " + message[0] + m[1][2] + names[3][0] + values[9] + (*row)[2] + handler(1) + far[0] + (int)port"
            " + f(1, 'c') + BLUE; }\n";
    CompileResult compiled = compileC(unit.str());
    EXPECT_TRUE(compiled.ok) << compiled.diagnostics;
}
