/*
 * Checks the C text printed for many kinds of types, from basic types to bit-fields and
 * enumerations. A table pairs a builder of one type with the texts expected of it, and one
 * parameterized test builds the type, compares the texts and releases it. Further tests cover
 * parameter lists and a parameter whose name was built from a string freed afterwards. The basic
 * types must exist in the shared test program before a builder runs, so the fixture and each
 * separate test create them first.
 */
#include "TestProgram.h"
#include "TypeBuilders.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A row holds a function that builds the type, not the type itself: the table is filled before a
// test starts, when the fixture has not yet created the basic types.
struct TypeText {
    // Appears in failure messages; the name of the test comes from the row's index instead.
    const char* what;
    std::function<KoType*()> build;
    const char* source;      // printSource
    const char* declaration; // printDeclaration of x
    const char* definition;  // printDefinition; null where nothing prints the definition
    const char* label;       // appendLabel
};

// GoogleTest finds this function by the type of its argument. Without it a failing row would be
// shown as raw bytes.
void PrintTo(const TypeText& c, std::ostream* os) {
    *os << c.what;
}

// Makes new objects at each call, as the test passes whatever it gets to KoType::release.
KoType* pointStructure() {
    return new KoTaggedStructure(testProgram(),
                                 listOf<KoField>({new KoField(testProgram(), "x", typeSpecifier("int")),
                                                  new KoField(testProgram(), "y", typeSpecifier("int"))}),
                                 "point");
}

// After the builder come the source, declaration, definition and label texts, in that order. The
// blank in front of " int" belongs to the qualified type made by typeSpecifier; a type taken
// straight from the program prints "int" without it. Pointers and arrays are written behind this
// text, so the blank stays in front, as in " char**".
const TypeText typeTexts[] = {
    {"an unqualified basic type starts with the blank of its code-0 qualifier",
     [] { return typeSpecifier("int"); }, " int", " int x", " int", " int"},
    {"a qualified basic type", [] { return typeSpecifier("char", KoQualifiedType::Const); }, "const char",
     "const char x", "const char", "const char"},
    {"both qualifiers", [] { return typeSpecifier("int", KoQualifiedType::ConstVolatile); },
     "const volatile int", "const volatile int x", "const volatile int", "const volatile int"},
    {"a basic type without qualifier", [] { return testProgram().basicType("unsigned long"); },
     "unsigned long", "unsigned long x", "unsigned long", "unsigned long"},
    {"a pointer", [] { return new KoPointer(testProgram(), typeSpecifier("char")); }, " char*", " char* x",
     " char*", " char*"},
    {"a pointer to a pointer",
     [] { return new KoPointer(testProgram(), new KoPointer(testProgram(), typeSpecifier("char"))); },
     " char**", " char** x", " char**", " char**"},
    {"a far pointer has blanks on both sides of the modifier",
     [] { return new KoFNPointer(testProgram(), typeSpecifier("int"), KoFNPointer::Far); }, " int __far *",
     " int __far * x", " int __far *", " int __far *"},
    {"a near pointer",
     [] { return new KoFNPointer(testProgram(), typeSpecifier("char"), KoFNPointer::Near); },
     " char __near *", " char __near * x", " char __near *", " char __near *"},
    {"an array puts its dimension after the name", [] { return arrayOf(typeSpecifier("int"), "10"); },
     " int[ 10 ]", " int x [10]", " int[ 10 ]", " int[ 10 ]"},
    {"an array without dimension", [] { return arrayOf(typeSpecifier("int"), nullptr); }, " int[  ]",
     " int x []", " int[  ]", " int[  ]"},
    {"an array of arrays keeps the order of the source",
     [] { return arrayOf(arrayOf(typeSpecifier("int"), "2"), "3"); }, " int[ 2 ][ 3 ]", " int x [2] [3]",
     " int[ 2 ][ 3 ]", " int[ 2 ][ 3 ]"},
    {"an array of pointers", [] { return arrayOf(new KoPointer(testProgram(), typeSpecifier("int")), "4"); },
     " int*[ 4 ]", " int* x [4]", " int*[ 4 ]", " int*[ 4 ]"},
    {"a pointer to an array parenthesises its declarator",
     [] { return new KoPointer(testProgram(), arrayOf(typeSpecifier("int"), "3")); }, " int[ 3 ]*",
     " int (*x) [3]", " int[ 3 ]*", " int[ 3 ]*"},
    {"a pointer to a pointer to an array",
     [] {
         // Each pointer around the array puts one star inside the parentheses, so two of them give
         // (**x) before [3]. The source text has no name to enclose and writes the stars after the
         // dimension.
         return new KoPointer(testProgram(),
                              new KoPointer(testProgram(), arrayOf(typeSpecifier("int"), "3")));
     },
     " int[ 3 ]**", " int (**x) [3]", " int[ 3 ]**", " int[ 3 ]**"},
    {"a signature",
     [] {
         // The source text shows (*) in the place of a name, while a declaration puts the bare
         // name there: " int(*) (" becomes " int x (". Of the two blanks after the comma, one is
         // the separator's and one belongs to the qualified char.
         return new KoSignature(testProgram(), listOf<KoType>({typeSpecifier("int"), typeSpecifier("char")}),
                                typeSpecifier("int"));
     },
     " int(*) ( int ,  char)", " int x ( int ,  char)", " int(*) ( int ,  char)", ""},
    {"a signature without parameters",
     [] { return new KoSignature(testProgram(), {}, testProgram().types().intType); }, "int(*) ()",
     "int x ()", "int(*) ()", ""},
    {"the void(void) signature",
     [] {
         // Here void is an entry of the parameter list and is printed, whereas the empty list of
         // the row before gives bare parentheses.
         return new KoSignature(testProgram(), listOf<KoType>({testProgram().types().voidType}),
                                testProgram().types().voidType);
     },
     "void(*) (void)", "void x (void)", "void(*) (void)", ""},
    {"a pointer to a signature",
     [] {
         // A name turns the pointer into (*x) in front of the parameters; without a name its star
         // simply follows the whole signature.
         return new KoPointer(
             testProgram(),
             new KoSignature(testProgram(), listOf<KoType>({typeSpecifier("int")}), typeSpecifier("int")));
     },
     " int(*) ( int)*", " int (*x) ( int)", " int(*) ( int)*", "*"},
    {"a typedef name prints as its name and defines the named type",
     [] { return new KoTaggedType(testProgram(), "UINT", typeSpecifier("unsigned int")); }, "UINT", "UINT x",
     "typedef  unsigned int UINT", "UINT"},
    {"a typedef of an array defines the array's declarator",
     [] { return new KoTaggedType(testProgram(), "v3", arrayOf(typeSpecifier("int"), "3")); }, "v3", "v3 x",
     "typedef  int v3 [3]", "v3"},
    {"a typedef of a pointer",
     [] {
         // The definition is "typedef " followed by a declaration of the new name with the named
         // type. That declaration begins with the qualifier's blank, hence two blanks in a row.
         return new KoTaggedType(testProgram(), "PCHAR", new KoPointer(testProgram(), typeSpecifier("char")));
     },
     "PCHAR", "PCHAR x", "typedef  char* PCHAR", "PCHAR"},
    {"a structure without tag is written out in full",
     [] {
         // There is no tag to refer to, so the source text and the declaration carry the members
         // as well. The text ends in a line break after the brace, which puts a declared name on
         // the next line.
         return new KoStructure(
             testProgram(),
             listOf<KoField>(
                 {new KoField(testProgram(), "a", typeSpecifier("int")),
                  new KoField(testProgram(), "next", new KoPointer(testProgram(), typeSpecifier("char")))}));
     },
     "struct {\n int a;\n char* next;\n}\n", "struct {\n int a;\n char* next;\n}\n x",
     "struct {\n int a;\n char* next;\n}\n", ""},
    {"a tagged structure defines its members without a line break after the brace", pointStructure,
     "struct point", "struct point x", "struct point { int x;\n int y;\n}\n", ""},
    {"a union without tag",
     [] {
         return new KoUnion(testProgram(),
                            listOf<KoField>({new KoField(testProgram(), "i", typeSpecifier("int"))}));
     },
     "union {\n int i;\n}\n", "union {\n int i;\n}\n x", "union {\n int i;\n}\n", ""},
    {"a tagged union",
     [] {
         // The tag shortens the source text and the declaration to "union number"; the members
         // appear in the definition, the first one on the line of the opening brace.
         return new KoTaggedUnion(testProgram(),
                                  listOf<KoField>({new KoField(testProgram(), "i", typeSpecifier("int")),
                                                   new KoField(testProgram(), "f", typeSpecifier("float"))}),
                                  "number");
     },
     "union number", "union number x", "union number { int i;\n float f;\n}\n", ""},
    {"a member declares its name",
     [] { return new KoField(testProgram(), "buf", arrayOf(typeSpecifier("char"), "16")); }, " char buf [16]",
     " char buf [16] x", nullptr, "buf"},
    {"a function-pointer member composes its declarator",
     [] {
         // The type given to the constructor becomes the result type once setArguments is called.
         // The name then moves into (*cmp), and the parameters follow with their own names.
         auto* member = new KoField(testProgram(), "cmp", typeSpecifier("int"));
         member->setArguments(parameters({{typeSpecifier("int"), "a"}, {typeSpecifier("int"), "b"}}));
         return member;
     },
     " int (*cmp)( int a ,  int b)", " int (*cmp)( int a ,  int b) x", nullptr, "cmp"},
    {"a function-pointer member with empty parentheses",
     [] {
         // An argument list without entries still makes the member a function pointer, so the text
         // is (*f)() and not a plain f.
         auto* member = new KoField(testProgram(), "f", typeSpecifier("void"));
         member->setArguments(new KoArgDatas(testProgram()));
         return member;
     },
     " void (*f)()", " void (*f)() x", nullptr, "f"},
    {"a bit-field", [] { return new KoBitField(testProgram(), typeSpecifier("unsigned int"), 3, "flags"); },
     " unsigned int flags:3", " unsigned int flags:3 x", nullptr, "flags"},
    {"an unnamed bit-field has nothing between the blank and the colon",
     [] { return new KoBitField(testProgram(), testProgram().types().intType, 4, ""); }, "int :4", "int :4 x",
     nullptr, ""},
    {"an enumerator", [] { return new KoEnumValue(testProgram(), "RED", 0); }, "RED=0", "RED=0 x", nullptr,
     ""},
    {"a negative enumerator", [] { return new KoEnumValue(testProgram(), "MINUS", -1); }, "MINUS=-1",
     "MINUS=-1 x", nullptr, ""},
    {"a tagged enumeration",
     [] {
         // The definition writes the value of each enumerator and joins them with a comma that has
         // no blanks around it.
         return enumOf("color", {{"RED", 0}, {"GREEN", 1}});
     },
     "enum color", "enum color x", "enum color {RED=0,GREEN=1}", "enum color"},
    {"an enumeration without tag is written out where it is named and defines nothing",
     [] {
         // Without a tag both blanks around its place remain between enum and the brace. The
         // expected definition is a string and not null, so the test does call definitionText
         // here.
         return enumOf("", {{"A", 0}, {"B", 5}});
     },
     "enum  {A=0,B=5}", "enum  {A=0,B=5} x", "", "enum  {A=0,B=5}"},
    {"a qualifier of a tag the parser could not find",
     [] { return typeSpecifier(static_cast<KoType*>(nullptr)); }, " void", " void x", " void", " void"},
};

class TypeTexts : public ::testing::TestWithParam<TypeText> {
protected:
    // Runs for each row ahead of its builder, which takes basic types from the shared program by
    // name.
    void SetUp() override { testProgram().createBasicTypes(); }
};

} // namespace

// The texts are taken from the same object one after the other, so printing must leave the type as
// it was. The checks do not stop the test, so the release at the end is reached after a mismatch
// too.
TEST_P(TypeTexts, PrintAsC) {
    const TypeText& c = GetParam();
    KoType* type = c.build();
    EXPECT_EQ(type->sourceText(), c.source) << c.what;
    EXPECT_EQ(type->declarationText("x"), c.declaration) << c.what;
    if (c.definition) {
        EXPECT_EQ(type->definitionText(), c.definition) << c.what;
    }
    // The label is collected in a string of the caller's, which starts out empty so that nothing
    // precedes the type's own text.
    RWCString label;
    EXPECT_EQ(type->appendLabel(label).str(), c.label) << c.what;
    // Some builders create their type with new and others get it from testProgram(), so the test
    // uses KoType::release for all of them instead of a plain delete.
    KoType::release(type);
}

// Test names may hold only letters, digits and underscores, which rules out the descriptions.
// Inserting a row renumbers those behind it.
INSTANTIATE_TEST_SUITE_P(Types, TypeTexts, ::testing::ValuesIn(typeTexts),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ParameterTexts, ListsSeparateParametersWithBlankCommaBlank) {
    testProgram().createBasicTypes();
    SourceText text;
    parameters({{typeSpecifier("int"), "a"}, {new KoPointer(testProgram(), typeSpecifier("char")), "b"}})
        ->printSource(text);
    // The separator is " , " and the type char adds its own leading blank, so two blanks follow
    // the comma.
    EXPECT_EQ(text.str(), "( int a ,  char* b)");

    SourceText empty;
    KoArgDatas(testProgram()).printSource(empty);
    EXPECT_EQ(empty.str(), "()");

    // Without a name the blank between type and name is still printed, which leaves " int " with a
    // blank at both ends.
    SourceText unnamed;
    KoArgData(testProgram(), typeSpecifier("int"), "").printSource(unnamed);
    EXPECT_EQ(unnamed.str(), " int ");
}

TEST(ParameterTexts, KeepTheirNameAfterTheParserFreesItsString) {
    testProgram().createBasicTypes();
    // The name lies on the heap so that it can be freed while the parameter lives on. A string
    // literal would stay valid and could not show whether the parameter keeps its own copy.
    auto* name = new char[6]{'c', 'o', 'u', 'n', 't', '\0'};
    KoArgData parameter(testProgram(), testProgram().types().intType, name);
    delete[] name;
    SourceText text;
    parameter.printSource(text);
    EXPECT_EQ(text.str(), "int count");
}
