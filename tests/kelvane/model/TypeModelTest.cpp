/*
 * Checks the type classes of the model: the kinds they answer for, the visit operation they call,
 * the program lists they join, and what their copies share or own. A table of builders drives the
 * tests that run over many classes, and the remaining tests build single types. Ownership is
 * observed through the program's lists, where an object appears on construction and vanishes on
 * deletion. Components such as specifiers count their holders and go with the last one, while the
 * built-in basic types outlive their users. The basic types must exist before a builder runs,
 * which the fixture sees to.
 */
#include "KindNames.h"
#include "TestProgram.h"
#include "TypeBuilders.h"
#include "diagram/DrawingContext.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgWriter.h"
#include "model/KoForwardingVisitor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class TypeModel : public ::testing::Test {
protected:
    // Runs before each test on the shared program. Repeating the call is harmless to pointers
    // taken earlier, as the built-in types test checks with doubleType.
    void SetUp() override { testProgram().createBasicTypes(); }
};

// Records the visit operation a node's accept calls.
class RecordingVisitor : public KoForwardingVisitor {
public:
    // Names are appended, each with a trailing space, so a second visit would show up as a longer
    // string instead of overwriting the first.
    std::string called;
    // None of these overrides calls its base version, so forwarding ends at the first operation
    // reached. If a bit field's accept picked the field operation, the record would read
    // "visitKoField " and the test would fail.
    void visitKoEnum(KoEnum*) override { called += "visitKoEnum "; }
    void visitKoEnumValue(KoEnumValue*) override { called += "visitKoEnumValue "; }
    void visitKoTaggedUnion(KoTaggedUnion*) override { called += "visitKoTaggedUnion "; }
    void visitKoTaggedStructure(KoTaggedStructure*) override { called += "visitKoTaggedStructure "; }
    void visitKoBitField(KoBitField*) override { called += "visitKoBitField "; }
    void visitKoField(KoField*) override { called += "visitKoField "; }
    void visitKoUnion(KoUnion*) override { called += "visitKoUnion "; }
    void visitKoStructure(KoStructure*) override { called += "visitKoStructure "; }
    void visitKoTaggedType(KoTaggedType*) override { called += "visitKoTaggedType "; }
    void visitKoQualifiedType(KoQualifiedType*) override { called += "visitKoQualifiedType "; }
    void visitKoBasicType(KoBasicType*) override { called += "visitKoBasicType "; }
    void visitKoType(KoType*) override { called += "visitKoType "; }
};

// One row per class, shared by the kind test and the visitor test. A new type class needs a row
// here to be covered by both.
struct TypeClass {
    // Deferred construction: the table is initialised before any fixture has run, so the built-in
    // types may be read only when a test calls this.
    std::function<KoType*()> build;
    const char* className;
    std::vector<const char*> isA; // names it answers true for besides its own and "KoType"
    // Includes the trailing space that RecordingVisitor writes.
    const char* visit;
};

// Pointers, function pointers, arrays and signatures expect "visitKoType ", as they have no
// operation of their own in the recorder. Kind and visit are independent: KoFNPointer answers as a
// KoPointer but is still visited as a KoType.
const TypeClass typeClasses[] = {
    {[] { return new KoBasicType(testProgram(), "int"); }, "KoBasicType", {}, "visitKoBasicType "},
    {[] { return new KoTaggedType(testProgram(), "T", testProgram().types().intType); },
     "KoTaggedType",
     {},
     "visitKoTaggedType "},
    {[] { return typeSpecifier("int"); }, "KoQualifiedType", {}, "visitKoQualifiedType "},
    {[] { return new KoEnumValue(testProgram(), "A", 0); }, "KoEnumValue", {}, "visitKoEnumValue "},
    {[] { return enumOf("e", {}); }, "KoEnum", {}, "visitKoEnum "},
    {[] { return new KoField(testProgram(), "f", testProgram().types().intType); },
     "KoField",
     {"KoTaggedType"},
     "visitKoField "},
    {[] { return new KoBitField(testProgram(), testProgram().types().intType, 1, "b"); },
     "KoBitField",
     {"KoField", "KoTaggedType"},
     "visitKoBitField "},
    {[] { return new KoUnion(testProgram(), RWTPtrDlist<KoField>()); }, "KoUnion", {}, "visitKoUnion "},
    {[] { return new KoTaggedUnion(testProgram(), {}, "u"); },
     "KoTaggedUnion",
     {"KoUnion"},
     "visitKoTaggedUnion "},
    {[] { return new KoStructure(testProgram(), RWTPtrDlist<KoField>()); },
     "KoStructure",
     {},
     "visitKoStructure "},
    {[] { return new KoTaggedStructure(testProgram(), {}, "s"); },
     "KoTaggedStructure",
     {"KoStructure"},
     "visitKoTaggedStructure "},
    {[] { return new KoPointer(testProgram(), testProgram().types().intType); },
     "KoPointer",
     {},
     "visitKoType "},
    {[] { return new KoFNPointer(testProgram(), testProgram().types().intType, 2); },
     "KoFNPointer",
     {"KoPointer"},
     "visitKoType "},
    {[] { return arrayOf(testProgram().types().intType, "2"); }, "KoLtdArray", {}, "visitKoType "},
    {[] { return new KoSignature(testProgram(), {}, testProgram().types().intType); },
     "KoSignature",
     {},
     "visitKoType "},
};

// Counts the types now registered with the shared program. Other tests may leave types behind, so
// compare with an earlier count, not with a fixed number.
size_t liveTypes() {
    return testProgram().list<KoType>().entries();
}

} // namespace

// For KoBitField this asks for KoBitField, KoField, KoTaggedType and KoType. KoObject and
// KoInstruction must be denied, so code that tests for either kind will not pick up a type.
TEST_F(TypeModel, EveryClassAnswersForItselfItsBasesAndKoTypeButNotKoObject) {
    for (const TypeClass& c : typeClasses) {
        KoType* type = c.build();
        EXPECT_EQ(type->className(), c.className);
        EXPECT_TRUE(hasKindNamed(type, c.className)) << c.className;
        EXPECT_TRUE(isKind<KoType>(type)) << c.className;
        EXPECT_FALSE(isKind<KoObject>(type)) << c.className;
        for (const char* base : c.isA)
            EXPECT_TRUE(hasKindNamed(type, base)) << c.className << " as " << base;
        EXPECT_FALSE(isKind<KoInstruction>(type)) << c.className;
        KoType::release(type);
    }
}

TEST_F(TypeModel, AcceptCallsTheOperationOfItsKindEvenInAForwardingVisitor) {
    for (const TypeClass& c : typeClasses) {
        KoType* type = c.build();
        // A fresh visitor for each row, since the record accumulates.
        RecordingVisitor visitor;
        type->accept(visitor);
        EXPECT_EQ(visitor.called, c.visit) << c.className;
        KoType::release(type);
    }
}

// A tagged structure is listed three times, under its own class, KoStructure and KoType, and a
// clone registers itself in the same way as a constructed object.
TEST_F(TypeModel, ObjectsJoinTheListsOfTheirClassAndBasesAndLeaveThemWhenDeleted) {
    auto* type = new KoTaggedStructure(testProgram(), {}, "s");
    EXPECT_TRUE(testProgram().list<KoTaggedStructure>().contains(type));
    EXPECT_TRUE(testProgram().list<KoStructure>().contains(type));
    EXPECT_TRUE(testProgram().list<KoType>().contains(type));
    KoType* copy = type->clone();
    EXPECT_TRUE(testProgram().list<KoTaggedStructure>().contains(static_cast<KoTaggedStructure*>(copy)));
    delete type;
    // The deleted pointer serves only as an address to look up. The copy stays alive until after
    // these checks, so the lists are not simply empty.
    EXPECT_FALSE(testProgram().list<KoStructure>().contains(type));
    EXPECT_FALSE(testProgram().list<KoType>().contains(type));
    delete copy;
}

TEST_F(TypeModel, BuiltInBasicTypesAreTheBasicTypesOfTheirNames) {
    EXPECT_EQ(testProgram().types().voidType->sourceText(), "void");
    EXPECT_EQ(testProgram().types().unsignedShortType->sourceText(), "unsigned short");
    EXPECT_EQ(testProgram().basicType("unsigned char"), testProgram().types().unsignedCharType);
    EXPECT_EQ(testProgram().basicType("int"), testProgram().types().intType);
    // Lookup does not treat spellings as synonyms: "long int" must not lead to longType.
    EXPECT_NE(testProgram().basicType("long int"), testProgram().types().longType);

    KoBasicType* before = testProgram().types().doubleType;
    // A second call has to keep the existing object, because types built earlier point to it.
    testProgram().createBasicTypes();
    EXPECT_EQ(testProgram().types().doubleType, before);
}

// The test looks through a qualifier, with or without const, and accepts a clone of the built-in
// type. It does not look through a pointer, so a pointer to unsigned char answers false, and so
// does a null type.
TEST_F(TypeModel, AnUnsignedCharTestAnswersAlikeForParsedCopiedAndBuiltInTypes) {
    KoQualifiedType* parsed = typeSpecifier("unsigned char");
    KoType* copied = testProgram().types().unsignedCharType->clone();
    KoQualifiedType* constant = typeSpecifier("unsigned char", KoQualifiedType::Const);
    EXPECT_EQ(parsed->type(), testProgram().types().unsignedCharType);
    EXPECT_TRUE(KoType::isBasicType(parsed, testProgram().types().unsignedCharType));
    EXPECT_TRUE(KoType::isBasicType(copied, testProgram().types().unsignedCharType));
    EXPECT_TRUE(KoType::isBasicType(constant, testProgram().types().unsignedCharType));
    EXPECT_TRUE(
        KoType::isBasicType(testProgram().types().unsignedCharType, testProgram().types().unsignedCharType));
    EXPECT_FALSE(KoType::isBasicType(typeSpecifier("char"), testProgram().types().unsignedCharType));
    EXPECT_FALSE(KoType::isBasicType(new KoPointer(testProgram(), typeSpecifier("unsigned char")),
                                     testProgram().types().unsignedCharType));
    EXPECT_FALSE(KoType::isBasicType(nullptr, testProgram().types().unsignedCharType));
}

TEST_F(TypeModel, NamedAndQualifiedTypesShareTheirComponentWithTheirCopies) {
    DrawingContext context;
    KoQualifiedType* qualified = typeSpecifier("char", KoQualifiedType::Const);
    auto* qualifiedCopy = static_cast<KoQualifiedType*>(qualified->clone());
    EXPECT_NE(qualifiedCopy, qualified);
    // The qualifier wrapper is new but the type inside is the same object, so a change to that
    // inner type shows in both.
    EXPECT_EQ(qualifiedCopy->type(), qualified->type());
    EXPECT_STREQ(qualifiedCopy->qualifierWord(), "const");

    auto* named = new KoTaggedType(testProgram(), "T", qualified);
    auto* namedCopy = static_cast<KoTaggedType*>(named->clone());
    EXPECT_EQ(namedCopy->type(), qualified);
    EXPECT_EQ(namedCopy->name(), "T");
    // The name is asked of the copy alone: it must get a generated node name, which is separate
    // from its declared name "T".
    EXPECT_TRUE(NodeDrawing::name(*namedCopy, context).str().starts_with("S")) << "a copy is a fresh node";
}

// Unlike the wrappers above, arrays, signatures and function pointers clone what they contain.
// Deleting the source before printing the copy shows that the copy does not lean on the source's
// components.
TEST_F(TypeModel, CompositeCopiesOwnClonesOfTheirComponents) {
    KoLtdArray* array = arrayOf(typeSpecifier("int"), "10");
    auto* arrayCopy = static_cast<KoLtdArray*>(array->clone());
    EXPECT_NE(arrayCopy->elementType(), array->elementType());
    EXPECT_NE(arrayCopy->dimension(), array->dimension());
    EXPECT_EQ(arrayCopy->declarationText("a"), " int a [10]");
    delete array;
    EXPECT_EQ(arrayCopy->declarationText("a"), " int a [10]") << "the copy survives its source";
    delete arrayCopy;

    auto* open = static_cast<KoLtdArray*>(arrayOf(typeSpecifier("int"), nullptr)->clone());
    // An array without a dimension has to be cloned without one; the null is passed on, not
    // followed.
    EXPECT_EQ(open->dimension(), nullptr);

    auto* signature =
        new KoSignature(testProgram(), listOf<KoType>({typeSpecifier("int")}), typeSpecifier("char"));
    auto* signatureCopy = static_cast<KoSignature*>(signature->clone());
    EXPECT_NE(signatureCopy->resultType(), signature->resultType());
    EXPECT_NE(signatureCopy->arguments().first(), signature->arguments().first());
    delete signature;
    // With no name to declare, the signature prints as a pointer to function, "(*)". The space
    // before each type comes from its specifier.
    EXPECT_EQ(signatureCopy->sourceText(), " char(*) ( int)");

    auto* far = new KoFNPointer(testProgram(), typeSpecifier("int"), KoFNPointer::Far);
    auto* farCopy = static_cast<KoFNPointer*>(far->clone());
    EXPECT_NE(farCopy->pointee(), far->pointee());
    EXPECT_EQ(farCopy->modifier(), KoFNPointer::Far);
}

// Copying a structure goes one level deep: the field is new, but its type is shared with the
// original field. An enumeration copy shares the enumerator objects themselves.
TEST_F(TypeModel, StructureCopiesOwnTheirMembersAndEnumerationCopiesShareTheirEnumerators) {
    auto* structure = new KoTaggedStructure(
        testProgram(), listOf<KoField>({new KoField(testProgram(), "x", typeSpecifier("int"))}), "p");
    auto* structureCopy = static_cast<KoTaggedStructure*>(structure->clone());
    EXPECT_NE(structureCopy->fields().first(), structure->fields().first());
    EXPECT_EQ(structureCopy->fields().first()->type(), structure->fields().first()->type());
    EXPECT_EQ(structureCopy->tag(), "p");

    KoEnum* enumeration = enumOf("e", {{"A", 0}});
    auto* enumerationCopy = static_cast<KoEnum*>(enumeration->clone());
    EXPECT_EQ(enumerationCopy->enumerators().first(), enumeration->enumerators().first());
    // Fetched before the deletes, because the list that leads to it goes away with the
    // enumeration.
    KoEnumValue* enumerator = enumeration->enumerators().first();
    delete enumeration;
    delete enumerationCopy;
    EXPECT_TRUE(testProgram().list<KoEnumValue>().contains(enumerator))
        << "an enumeration does not own its list";
}

// The structure keeps the very field it was given, not a copy, so a caller must not delete the
// field as well or use it after the structure is gone.
TEST_F(TypeModel, AStructureDeletesTheMembersItWasBuiltFrom) {
    auto* member = new KoField(testProgram(), "x", typeSpecifier("int"));
    auto* structure = new KoStructure(testProgram(), listOf<KoField>({member}));
    EXPECT_EQ(structure->fields().first(), member);
    delete structure;
    EXPECT_FALSE(testProgram().list<KoField>().contains(member));
}

TEST_F(TypeModel, AComponentSharedByTwoOwnersLivesUntilBothAreGone) {
    // int *a, *b; gives two pointers around one specifier.
    KoQualifiedType* specifier = typeSpecifier("int");
    auto* a = new KoPointer(testProgram(), specifier);
    auto* b = new KoPointer(testProgram(), specifier);
    // Each pointer counts as one holder. Deleting a brings the count from 2 to 1, so b can still
    // print " int*"; deleting b removes the last holder and the specifier with it.
    EXPECT_EQ(specifier->holders(), 2);
    delete a;
    EXPECT_TRUE(testProgram().list<KoQualifiedType>().contains(specifier));
    EXPECT_EQ(b->sourceText(), " int*");
    delete b;
    EXPECT_FALSE(testProgram().list<KoQualifiedType>().contains(specifier));
}

// The signature holds void twice, as parameter and as result, so its deletion lets go of the same
// object twice. The count must return exactly to its start: lower would mean a built-in type was
// deleted, higher that the signature or pointer stayed registered.
TEST_F(TypeModel, BasicTypesSurviveEveryOwner) {
    size_t before = liveTypes();
    auto* signature = new KoSignature(testProgram(), listOf<KoType>({testProgram().types().voidType}),
                                      testProgram().types().voidType);
    auto* pointer = new KoPointer(testProgram(), testProgram().types().charType);
    delete signature;
    delete pointer;
    EXPECT_EQ(liveTypes(), before);
    EXPECT_EQ(testProgram().types().voidType->sourceText(), "void");
    EXPECT_EQ(testProgram().types().charType->sourceText(), "char");
}

TEST_F(TypeModel, AParameterListLeavesItsParametersAliveAndAParameterItsType) {
    auto* parameter = new KoArgData(testProgram(), typeSpecifier("int"), "a");
    // Read now, since the parameter is deleted before the type is checked.
    KoType* type = parameter->type();
    {
        // The list lives on the stack, and its destruction at the end of this scope must leave the
        // parameter usable. Deleting a KoArgData likewise does not delete its type, in contrast to
        // the pointers and structures above.
        KoArgDatas list(testProgram(), parameter);
        EXPECT_EQ(list.arguments().first(), parameter);
    }
    EXPECT_EQ(parameter->name(), "a");
    delete parameter;
    EXPECT_TRUE(testProgram().list<KoType>().contains(type));
}

TEST_F(TypeModel, AnArrayDimensionCanBeReplaced) {
    KoLtdArray* array = arrayOf(typeSpecifier("int"), "2");
    array->setDimension(new TextExpression("N"));
    EXPECT_EQ(array->declarationText("a"), " int a [N]");
    // Null is a valid dimension and prints as empty brackets. The array can therefore go from
    // "[2]" to "[N]" to "[]" without being rebuilt.
    array->setDimension(nullptr);
    EXPECT_EQ(array->declarationText("a"), " int a []");
    delete array;
}

TEST_F(TypeModel, ASignatureTakesItsResultAndParametersAfterConstruction) {
    // Starts with no result and no parameters; the result has to be set before the signature is
    // printed here.
    auto* signature = new KoSignature(testProgram(), {}, nullptr);
    signature->setReturnType(typeSpecifier("int"));
    signature->addArg(typeSpecifier("char"));
    signature->addArg(typeSpecifier("long"));
    // The double space is expected: the separator is " , " and each specifier adds its own leading
    // space, so char and long give "( char ,  long)". Parameters appear in the order they were
    // added.
    EXPECT_EQ(signature->declarationText("f"), " int f ( char ,  long)");
    EXPECT_EQ(signature->arguments().entries(), 2u);
    delete signature;
}

TEST_F(TypeModel, TheParserRecordsTheStorageClassInTheSpecifier) {
    KoQualifiedType* specifier = typeSpecifier("int");
    EXPECT_EQ(specifier->storageClass(), 0);
    specifier->setStorageClass(1);
    // The clone has to carry the storage class along, and it is read through a KoType pointer, so
    // the value must be reachable without knowing that the type is a specifier.
    EXPECT_EQ(static_cast<KoType*>(specifier->clone())->storageClass(), 1);
}
