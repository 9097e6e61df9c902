// Declarations parsed into the model: definitions with their storage classes and types, typedefs,
// structures, unions and enumerations registered in the block that declares them, and scopes.
#include "ParsingFixture.h"
#include "TestProgram.h"

#include "building/KoCallList.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCste.h"
#include "expressions/KoInitList.h"
#include "model/KoArgData.h"
#include "model/KoArgDatas.h"
#include "model/KoBasicType.h"
#include "model/KoBlock.h"
#include "model/KoDefFx.h"
#include "model/KoDefVar.h"
#include "model/KoEnum.h"
#include "model/KoEnumValue.h"
#include "model/KoField.h"
#include "model/KoFile.h"
#include "model/KoLtdArray.h"
#include "model/KoPointer.h"
#include "model/KoQualifiedType.h"
#include "model/KoTaggedStructure.h"
#include "model/KoTaggedType.h"
#include "model/KoTaggedUnion.h"

namespace {

// The type under its qualifier: the parser wraps every type specifier in one.
KoType* unqualified(KoType* type) {
    // Null and a type without the wrapper come back unchanged, so the result can go straight into
    // a comparison. One layer is taken off: the pointee of a pointer has a wrapper of its own and
    // needs its own call.
    return type && isKind<KoQualifiedType>(type) ? static_cast<KoQualifiedType*>(type)->type() : type;
}

// The texts come in the order of the list, so comparing the vector with an expected one checks the
// number and order of the definitions along with their wording.
std::vector<std::string> texts(const RWTPtrDlist<KoDef>& definitions) {
    std::vector<std::string> printed;
    for (KoDef* definition : definitions)
        printed.push_back(ParsingFixture::printed(definition));
    return printed;
}

} // namespace

class DeclarationParsing : public ParsingFixture {};

TEST_F(DeclarationParsing, DeclaratorsShareTheDeclarationsStorageClassAndBaseType) {
    KoFile* file = parse("static int a, *b[4];\n");
    KoDefVar* a = variable(file, "a");
    KoDefVar* b = variable(file, "b");
    // A failed ASSERT leaves the test at once, which keeps the dereferences below from running on
    // a variable that was not found. The EXPECT checks let the test go on.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->storageClass(), KoDef::Static);
    EXPECT_EQ(b->storageClass(), KoDef::Static);
    EXPECT_EQ(a->container(), file);

    // int is the built-in type object itself.
    ASSERT_TRUE(isKind<KoQualifiedType>(a->type()));
    EXPECT_EQ(unqualified(a->type()), testProgram().types().intType);
    // b is an array of 4 pointers to the very same base type.
    ASSERT_TRUE(isKind<KoLtdArray>(b->type()));
    // The cast is unchecked and relies on the kind tested just before. The declarator *b[4] is
    // then followed from the outside in: first the array with its dimension 4, then the pointer,
    // then the base type.
    auto* array = static_cast<KoLtdArray*>(b->type());
    ASSERT_TRUE(array->dimension() && isKind<KoCste>(array->dimension()));
    EXPECT_EQ(static_cast<KoCste*>(array->dimension())->value(), 4);
    ASSERT_TRUE(isKind<KoPointer>(array->elementType()));
    // The comparison is with the qualified type of a, not with the int below it: both declarators
    // refer to one and the same wrapper object, so a change made to it through one variable would
    // show in the other.
    EXPECT_EQ(static_cast<KoPointer*>(array->elementType())->pointee(), a->type());
}

TEST_F(DeclarationParsing, DefinitionsPrintAsDeclared) {
    KoFile* file = parse("unsigned long int ul;\n"
                         "long long ll;\n"
                         "const volatile const int cvc = 3;\n"
                         "volatile const char vc;\n"
                         "extern float *f;\n"
                         "register double d;\n"
                         "int m[2][3];\n"
                         "char *msg = \"ab\" \"cd\";\n"
                         "int init[] = { 1, { 2, 3 }, };\n"
                         "int (*handler)(int code, char *text), after;\n"
                         "int (*table)(void);\n"
                         "int near * far * np;\n");
    EXPECT_FALSE(syntaxErrorFlag);
    // Twelve source lines give thirteen texts, because handler and after are separate definitions
    // that share one int. The model prints its own form, not the source: the trailing comma of the
    // initializer list is gone, volatile const comes out as const volatile, and each adjacent
    // string literal keeps its quotes.
    EXPECT_EQ(texts(file->definitions()),
              (std::vector<std::string>{"unsigned long int ul", "long long ll", "const int cvc = 3",
                                        "const volatile char vc", "extern float* f", "register double d",
                                        "int m [2] [3]", "char* msg = \"ab\"\"cd\"",
                                        "int init [] = {1,{2,3}}", "int (*handler)( int code , char* text)",
                                        "int after", "int (*table)( void )", "int __near * __far * np"}));
}

TEST_F(DeclarationParsing, QualifiersAndBasicTypeTexts) {
    KoFile* file =
        parse("const volatile const int a;\nvolatile const int b;\nunsigned char c;\nlong long d;\n");
    // The cast is unchecked and holds because these four variables are plain ones, whose outermost
    // type is the qualifier wrapper. For a declarator such as *b[4] the outermost type is an
    // array, and the cast would be wrong.
    auto qualifier = [&](const char* name) {
        return static_cast<KoQualifiedType*>(variable(file, name)->type())->qualifier();
    };
    EXPECT_EQ(qualifier("a"), KoQualifiedType::Const);
    EXPECT_EQ(qualifier("b"), KoQualifiedType::ConstVolatile);
    // A type declared without qualifiers still has its wrapper, with None as the qualifier.
    EXPECT_EQ(qualifier("c"), KoQualifiedType::None);
    // The parser's basic types are the built-in objects of their names.
    EXPECT_EQ(unqualified(variable(file, "c")->type()), testProgram().types().unsignedCharType);
    EXPECT_EQ(static_cast<KoBasicType*>(unqualified(variable(file, "d")->type()))->name(), "long long");
}

TEST_F(DeclarationParsing, FunctionPointerParametersBelongToNoBlock) {
    // The list belongs to the whole program and may already hold variables, so the test takes the
    // count before parsing and compares the difference afterwards.
    size_t variablesBefore = testProgram().list<KoDefVar>().entries();
    KoFile* file = parse("int (*fp)(int x), y;\nint g(int c);\n");
    KoDefVar* fp = variable(file, "fp");
    ASSERT_TRUE(fp && fp->arguments());
    ASSERT_EQ(fp->arguments()->arguments().entries(), 1u);
    EXPECT_EQ(fp->arguments()->arguments().first()->name(), "x");
    EXPECT_EQ(printed(variable(file, "y")), "int y");
    // Only fp and y are left: the parameters x and c were let go with their declarations.
    EXPECT_EQ(testProgram().list<KoDefVar>().entries(), variablesBefore + 2);
    // The three are fp, y and the prototype g: a function without a body is a definition of the
    // file too, though it does not count among the variables above.
    EXPECT_EQ(file->definitions().entries(), 3u);
}

TEST_F(DeclarationParsing, FunctionParametersAreDefinedInTheBody) {
    KoFile* file = parse("int g(int c);\nstatic int f(int a, char *b) { return a; }\n");
    KoDefFx* f = function(file, "f");
    ASSERT_TRUE(f && f->body());
    EXPECT_EQ(f->storageClass(), KoDef::Static);
    // The blank before int belongs to the text, which is compared here as it is, without
    // collapseBlanks.
    EXPECT_EQ(f->resultType()->sourceText(), " int");
    ASSERT_EQ(f->body()->definitions().entries(), 2u);
    for (KoDef* parameter : f->body()->definitions()) {
        EXPECT_EQ(parameter->storageClass(), KoDef::Argument);
        EXPECT_EQ(parameter->container(), f->body());
    }
    // The reference in the body is bound to the parameter.
    auto* a = static_cast<KoDefVar*>(f->body()->definitions().first());
    // The one use is the a in "return a;". Its declaration in the parameter list does not count as
    // a use.
    EXPECT_EQ(a->uses().entries(), 1u);
    // The parameters are definitions of the body, yet they print in the signature and are not
    // repeated between the braces.
    EXPECT_EQ(printed(f), "static int f( int a , char* b){ return(a) ; }");

    // The prototype stays without body and is not in the call list; the definition is.
    KoDefFx* g = function(file, "g");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->body(), nullptr);
    EXPECT_EQ(callList.text(), "1,f,0,input.c,2\n");
}

TEST_F(DeclarationParsing, FunctionsWithoutParametersOrResultType) {
    KoFile* file = parse("int f(void);\nint g();\nh() { }\n");
    KoDefFx* f = function(file, "f");
    KoDefFx* g = function(file, "g");
    KoDefFx* h = function(file, "h");
    ASSERT_TRUE(f && g && h);
    // (void) is one unnamed parameter of type void; () an empty list.
    ASSERT_EQ(f->parameters()->arguments().entries(), 1u);
    EXPECT_EQ(unqualified(f->parameters()->arguments().first()->type()), testProgram().types().voidType);
    EXPECT_TRUE(f->parameters()->arguments().first()->name().isNull());
    EXPECT_EQ(g->parameters()->arguments().entries(), 0u);
    EXPECT_EQ(h->resultType(), nullptr);
    // Empty braces still make a body. A null body marks a prototype, so a test for the body must
    // not be taken as a test for statements.
    EXPECT_NE(h->body(), nullptr);
}

TEST_F(DeclarationParsing, NestedStructuresAreDefinedInnermostFirst) {
    KoFile* file = parse("struct a { struct b { struct c { int x; } z; int y; } w; int v; };\n"
                         "static struct { char c; } s;\n");
    std::vector<std::string> tags;
    for (KoTaggedStructure* structure : file->structures())
        tags.push_back(structure->tag().str());
    // A structure enters the list when its closing brace is reached: c closes first, then b, then
    // a. Printed in this order, each structure is defined before the one that uses it. The
    // untagged structure of s is not in this list and is reached through the variable's type.
    EXPECT_EQ(tags, (std::vector<std::string>{"c", "b", "a"}));
    std::vector<std::string> definitions;
    for (KoTaggedStructure* structure : file->structures())
        definitions.push_back(collapseBlanks(structure->definitionText()));
    // A nested structure that has a tag appears in the outer text by its tag alone, as in "struct
    // c z", since its own definition stands earlier in the list.
    EXPECT_EQ(definitions, (std::vector<std::string>{"struct c { int x; }", "struct b { struct c z; int y; }",
                                                     "struct a { struct b w; int v; }"}));
    KoDefVar* s = variable(file, "s");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->storageClass(), KoDef::Static);
    ASSERT_TRUE(isKind<KoStructure>(unqualified(s->type())));
    EXPECT_EQ(static_cast<KoStructure*>(unqualified(s->type()))->fields().first()->name(), "c");
}

TEST_F(DeclarationParsing, StructureRefersToItselfThroughItsTag) {
    KoFile* file = parse("struct node { int v; struct node *next; };\nstruct node *head;\n");
    EXPECT_FALSE(syntaxErrorFlag);
    // One entry shows that neither the mention inside the braces nor the one in head's declaration
    // created a second structure. The lookups of the pointees below then compare with this object.
    ASSERT_EQ(file->structures().entries(), 1u);
    KoTaggedStructure* node = file->structures().first();
    ASSERT_EQ(node->fields().entries(), 2u);
    KoField* next = node->fields().last();
    ASSERT_TRUE(isKind<KoPointer>(next->type()));
    EXPECT_EQ(unqualified(static_cast<KoPointer*>(next->type())->pointee()), node);
    // The member prints its structure by tag. Printing the fields there again would never end,
    // because node contains a pointer to itself.
    EXPECT_EQ(collapseBlanks(node->definitionText()), "struct node { int v; struct node* next; }");
    EXPECT_EQ(unqualified(static_cast<KoPointer*>(variable(file, "head")->type())->pointee()), node);
}

TEST_F(DeclarationParsing, TagUsedBeforeItsDefinitionNamesTheDefinedType) {
    KoFile* file = parse("struct later *early;\n"
                         "union u *uptr;\n"
                         "enum e *eptr;\n"
                         "struct later { int z; };\n"
                         "union u { int i; float f; };\n"
                         "struct nowhere *never;\n");
    EXPECT_FALSE(syntaxErrorFlag);
    // The pointees are read after the whole text has been parsed, so they show what the early
    // pointers refer to once the later definitions have been taken in.
    auto pointee = [&](const char* name) {
        return unqualified(static_cast<KoPointer*>(variable(file, name)->type())->pointee());
    };
    // The structure and the union the early pointers name are the ones defined afterwards.
    ASSERT_EQ(file->structures().entries(), 1u);
    EXPECT_EQ(pointee("early"), file->structures().first());
    // The one field is z: the object reached through early carries the members given in the later
    // definition, not just the same tag.
    EXPECT_EQ(static_cast<KoStructure*>(pointee("early"))->fields().entries(), 1u);
    ASSERT_EQ(file->unions().entries(), 1u);
    EXPECT_EQ(pointee("uptr"), static_cast<KoType*>(file->unions().first()));
    // Tags never defined print by their name and define nothing.
    EXPECT_EQ(printed(variable(file, "never")), "struct nowhere* never");
    EXPECT_EQ(printed(variable(file, "eptr")), "enum e* eptr");
}

TEST_F(DeclarationParsing, EnumeratorsCountOnFromTheLastValue) {
    KoFile* file = parse("enum e { A, B = 5, C };\nenum { D };\nenum f { E = 0x10, F, G = C };\n");
    std::vector<std::string> values;
    for (KoEnum* enumeration : file->enums())
        for (KoEnumValue* value : enumeration->enumerators())
            values.push_back(value->sourceText());
    // Each enumeration starts again at 0, as D shows, and a given value moves the count: B = 5
    // makes C 6, and 0x10 makes F 17. G takes the value of C, an enumerator of an earlier
    // enumeration.
    EXPECT_EQ(values, (std::vector<std::string>{"A=0", "B=5", "C=6", "D=0", "E=16", "F=17", "G=6"}));
    // Between enumerations the counter rests at -1, one below the value that a first enumerator
    // without its own value gets.
    EXPECT_EQ(actions.enumCounter(), -1);
    EXPECT_EQ(file->enums().first()->tag(), "e");
    EXPECT_TRUE(file->enums().at(1)->tag().isNull());
}

// A value with signs or parentheses around its constant, as a macro such as "#define ERR (-1)" leaves it,
// is the constant with its signs applied; the count goes on from it.
TEST_F(DeclarationParsing, EnumeratorValuesTakeSignsAndParentheses) {
    KoFile* file = parse("enum { LOW = -2, MID, HIGH = +3 };\n"
                         "enum e { A = (-1), B = -(-5), C = -'a', D = -HIGH, E = ((7)) };\n"
                         "enum { F = -2147483648, G };\n");
    EXPECT_TRUE(errorLines().empty());
    std::vector<std::string> values;
    for (KoEnum* enumeration : file->enums())
        for (KoEnumValue* value : enumeration->enumerators())
            values.push_back(value->sourceText());
    // The signs also apply to a character, 'a' being 97, and to an enumerator, HIGH being 3. F is
    // the lowest 32-bit value: 2147483648 without its sign would not fit a signed 32-bit integer,
    // so the sign has to be part of the result. G then counts up by one.
    EXPECT_EQ(values, (std::vector<std::string>{"LOW=-2", "MID=-1", "HIGH=3", "A=-1", "B=5", "C=-97", "D=-3",
                                                "E=7", "F=-2147483648", "G=-2147483647"}));
}

TEST_F(DeclarationParsing, TypedefsNameTheirTypes) {
    KoFile* file = parse("typedef int T, *PT;\n"
                         "typedef struct { int x; } Point;\n"
                         "T t;\nPT p;\nPoint origin;\n");
    // The first declaration gives two entries, T and PT, and the second gives Point. Typedefs have
    // this list of their own and do not appear among the file's definitions checked at the end.
    ASSERT_EQ(file->typedefs().entries(), 3u);
    KoTaggedType* t = file->typedefs().first();
    EXPECT_EQ(t->name(), "T");
    EXPECT_EQ(unqualified(t->type()), testProgram().types().intType);
    EXPECT_TRUE(isKind<KoPointer>(file->typedefs().at(1)->type()));
    // A variable of a typedef type holds the typedef.
    EXPECT_EQ(unqualified(variable(file, "t")->type()), t);
    EXPECT_EQ(texts(file->definitions()), (std::vector<std::string>{"T t", "PT p", "Point origin"}));
}

TEST_F(DeclarationParsing, TypedefNameDeclaresOnlyWhereItIsVisible) {
    KoFile* file = parse("typedef int T;\n"
                         "void f(void) { T * p; }\n"
                         "void g(void) { int q, r; q * r; }\n"
                         "void h(void) { typedef char L; L c; }\n");
    EXPECT_FALSE(syntaxErrorFlag);
    // With T a typedef name, "T * p;" defines p; otherwise "q * r;" is an expression.
    EXPECT_NE(variable(function(file, "f")->body(), "p"), nullptr);
    // The reading depends on what the name means at that point, since "T * p;" and "q * r;" have
    // the same shape. Here q is a variable of g, so the statement is a multiplication.
    EXPECT_EQ(statementTexts(function(file, "g")->body()), (std::vector<std::string>{"((q*r))"}));
    EXPECT_NE(variable(function(file, "h")->body(), "c"), nullptr);

    // The block's typedef is gone with the block: L is an ordinary identifier again.
    parse("typedef int T;\nvoid h(void) { typedef char L; }\nL w;\n");
    EXPECT_TRUE(syntaxErrorFlag);
    EXPECT_EQ(errorLines(), (std::vector<int>{3}));
}

TEST_F(DeclarationParsing, InitializerBecomesTheDefinitionsInitialization) {
    KoFile* file = parse("int x = 5;\nint a[] = { 1, { 2 }, };\n");
    KoDefVar* x = variable(file, "x");
    ASSERT_TRUE(x && x->getInitialization());
    EXPECT_EQ(x->initializer(), x->getInitialization()->right());
    // The variable, not the file, is the container of its initial value.
    EXPECT_EQ(x->initializer()->container(), x);
    ASSERT_TRUE(isKind<KoCallVar>(x->getInitialization()->left()));
    // The initialization is an assignment whose left side is a reference to the variable being
    // defined, so code that walks assignments finds the target here as it does in a statement.
    EXPECT_EQ(static_cast<KoCallVar*>(x->getInitialization()->left())->definition(), x);

    KoDefVar* a = variable(file, "a");
    ASSERT_TRUE(a->initializer() && isKind<KoInitList>(a->initializer()));
    auto elements = static_cast<KoInitList*>(a->initializer())->elements();
    // The comma before the closing brace adds no third element. The inner braces stay a list of
    // their own and are not merged into the outer one.
    ASSERT_EQ(elements.entries(), 2u);
    EXPECT_TRUE(isKind<KoCste>(elements.first()));
    EXPECT_TRUE(isKind<KoInitList>(elements.last()));
}

TEST_F(DeclarationParsing, MembersOfEveryKind) {
    KoFile* file = parse("struct m {\n"
                         "    unsigned int flags:3, :4;\n"
                         "    int wide : 0x8;\n"
                         "    char name[16], *alias;\n"
                         "    int (*compare)(int a, int b);\n"
                         "    void (*reset)();\n"
                         "    union { int i; float f; } value;\n"
                         "};\n");
    EXPECT_FALSE(syntaxErrorFlag);
    ASSERT_EQ(file->structures().entries(), 1u);
    // A declaration with several declarators is split into one member each, and the base type is
    // repeated: the unnamed ":4" becomes "unsigned int :4". Widths print in decimal, 0x8 as 8. The
    // untagged union is written out in place, having no tag to refer to.
    EXPECT_EQ(collapseBlanks(file->structures().first()->definitionText()),
              "struct m { unsigned int flags:3; unsigned int :4; int wide:8; char name [16]; char* alias; "
              "int (*compare)( int a , int b); void (*reset)(); union { int i; float f; } value; }");
    // The parameters of the member's function pointer are defined nowhere.
    EXPECT_TRUE(file->definitions().isEmpty());
}

TEST_F(DeclarationParsing, NameOnceATypedefInAClosedBlockIsWhatItsLaterDeclarationMakesIt) {
    // N was a typedef name of f's body only: after it, N is first a variable, then an enumerator; the
    // enumerators of an enumeration named by its tag before its definition are enumerators too.
    KoFile* file = parse("void f(void) { typedef int N; N a; }\n"
                         "int N;\n"
                         "void g(void) { N * 2; }\n"
                         "enum later *p;\n"
                         "enum later { K = 4 };\n"
                         "void h(void) { enum { N = 3 }; int m = N; int k = K; }\n");
    ASSERT_FALSE(syntaxErrorFlag);
    EXPECT_NE(variable(function(file, "f")->body(), "a"), nullptr);
    // If N still counted as a typedef name here, "N * 2;" would start a declaration and not parse
    // as a product.
    EXPECT_EQ(statementTexts(function(file, "g")->body()), (std::vector<std::string>{"((N*2))"}));
    KoBlock* body = function(file, "h")->body();
    // The enumerator N of h's block hides the file's variable N, so m is initialized with the
    // constant 3 and not with a reference. The cast relies on that.
    EXPECT_EQ(static_cast<KoCste*>(variable(body, "m")->initializer())->value(), 3);
    EXPECT_EQ(static_cast<KoCste*>(variable(body, "k")->initializer())->value(), 4);
}

TEST_F(DeclarationParsing, NameLookupsFindTheInnermostFirstDeclarationAmongMany) {
    // More enumerators and typedefs than a short walk, so that the look-ups go through each block's index.
    std::string source = "enum first {";
    // The enumerators take no values of their own, so the number in each name is also its value:
    // A39 is 39.
    for (int n = 0; n < 40; ++n)
        source += (n ? ", A" : " A") + std::to_string(n);
    source += " };\nenum second { B0 = 70, A40 };\n";
    // T0 to T19 have the same type, so the type alone would not tell which was found. The checks
    // below compare the typedef object or its name.
    for (int n = 0; n < 20; ++n)
        source += "typedef int T" + std::to_string(n) + ";\n";
    source += "int x39 = A39;\nint x40 = A40;\nT19 t;\n"
              "void f(void)\n{\n    enum { D5 = 100 };\n    typedef char L3;\n    L3 c;\n    T3 b;\n"
              "    int inner = D5;\n    int other = A6;\n}\n"
              "int outer = A5;\nT3 d;\n"
              // Taken in after the index was built.
              "enum third { C0 = 7 };\ntypedef long T20;\nint late = C0;\nT20 e;\n";
    KoFile* file = parse(source);
    ASSERT_FALSE(syntaxErrorFlag);
    KoBlock* body = function(file, "f")->body();
    // The cast needs a definition whose initializer is a constant. That holds for the variables
    // passed here, because a name that is found as an enumerator becomes a constant.
    auto valueOf = [](KoDefVar* definition) {
        return static_cast<KoCste*>(definition->initializer())->value();
    };
    EXPECT_EQ(valueOf(variable(file, "x39")), 39);
    // A40 is not part of the first enumeration: it follows B0 = 70 in the second, which makes it
    // 71.
    EXPECT_EQ(valueOf(variable(file, "x40")), 71);
    EXPECT_EQ(valueOf(variable(body, "inner")), 100);
    EXPECT_EQ(valueOf(variable(body, "other")), 6);
    EXPECT_EQ(valueOf(variable(file, "outer")), 5);
    EXPECT_EQ(valueOf(variable(file, "late")), 7);
    auto typedefOf = [](KoDefVar* definition) {
        return static_cast<KoTaggedType*>(unqualified(definition->type()));
    };
    EXPECT_EQ(typedefOf(variable(body, "c")), body->typedefs().first());
    // Typedefs are listed in the order declared, so position 3 is T3. The block of f has only L3,
    // and the lookup has to go on to the file's typedefs.
    EXPECT_EQ(typedefOf(variable(body, "b")), file->typedefs().at(3));
    EXPECT_EQ(typedefOf(variable(file, "d")), file->typedefs().at(3));
    EXPECT_EQ(typedefOf(variable(file, "t"))->name(), "T19");
    // T20 was declared after the names before it had been looked up, and is the last entry. An
    // index not kept up to date would miss it, just as it would miss C0 above.
    EXPECT_EQ(typedefOf(variable(file, "e")), file->typedefs().last());
}
