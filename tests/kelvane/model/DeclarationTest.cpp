#include "KindNames.h"
#include "CompileCheck.h"
#include "TestProgram.h"
#include "TypeBuilders.h"
#include "diagram/DrawingContext.h"
#include "diagram/NodeDrawing.h"
#include "diagram/SvgWriter.h"
#include "expressions/KoAssignment.h"
#include "expressions/KoCallVar.h"
#include "model/DeclarationList.h"
#include "model/KoBlock.h"
#include "model/KoCallProc.h"
#include "model/KoDefFx.h"
#include "model/KoDefProc.h"
#include "model/KoDefVar.h"
#include "model/KoVisitor.h"

#include <gtest/gtest.h>

#include <sstream>

#include <functional>

namespace {

class Declaration : public ::testing::Test {
protected:
    void SetUp() override {
        testProgram().createBasicTypes();
        testProgram().createVoidSignature();
        block = new KoBlock(testProgram(), nullptr, {});
    }
    void TearDown() override { delete block; }

    KoDefVar* variable(const char* name, KoType* type, int storageClass = KoDef::NoStorage,
                       const char* initializer = nullptr) {
        auto* definition = new KoDefVar(testProgram(), block, name, type, {}, storageClass,
                                        initializer ? new TextExpression(initializer) : nullptr);
        block->addDefinition(definition);
        return definition;
    }

    static std::string text(KoInstruction* statement) {
        SourceText out;
        statement->printSource(out);
        return out.str();
    }
    static std::string comment(KoDef* definition) {
        DrawingContext context;
        SvgWriter out(context);
        NodeDrawing::drawDefinition(*definition, out);
        return out.text();
    }

    KoBlock* block = nullptr;
};

struct VariableCase {
    const char* what;
    std::function<KoType*()> type;
    int storageClass;
    const char* initializer;
    const char* source;  // printSource
    const char* declare; // the declare comment
};

void PrintTo(const VariableCase& c, std::ostream* os) {
    *os << c.what;
}

const VariableCase variableCases[] = {
    {"a local int: the storage word's blank, the qualifier's blank", [] { return typeSpecifier("int"); },
     KoDef::NoStorage, nullptr, "   int i", "<!--declare,auto,int,i-->"},
    {"a static variable with an initialiser", [] { return typeSpecifier("int"); }, KoDef::Static, "5",
     "static  int i = 5", "<!--declare,static,int,i-->"},
    {"an extern unsigned long", [] { return typeSpecifier("unsigned long"); }, KoDef::Extern, nullptr,
     "extern  unsigned long i", "<!--declare,extern,unsigned long,i-->"},
    {"a register char", [] { return typeSpecifier("char"); }, KoDef::Register, nullptr, "register  char i",
     "<!--declare,register,char,i-->"},
    {"a parameter prints nothing", [] { return typeSpecifier("char"); }, KoDef::Argument, nullptr, "",
     "<!--declare,argument,char,i-->"},
    {"a const int keeps the basic type in its comment",
     [] { return typeSpecifier("int", KoQualifiedType::Const); }, KoDef::NoStorage, nullptr, "  const int i",
     "<!--declare,auto,int,i-->"},
    {"a pointer is declared void", [] { return new KoPointer(testProgram(), typeSpecifier("int")); },
     KoDef::NoStorage, nullptr, "   int* i", "<!--declare,auto,void,i-->"},
    {"an array gives its dimension at the end", [] { return arrayOf(typeSpecifier("int"), "10"); },
     KoDef::NoStorage, nullptr, "   int i [10]", "<!--declare,auto,void,i,[10]-->"},
    {"an array of two dimensions gives both, in C's order",
     [] { return arrayOf(arrayOf(typeSpecifier("int"), "2"), "3"); }, KoDef::NoStorage, nullptr,
     "   int i [2] [3]", "<!--declare,auto,void,i,[2][3]-->"},
    {"an array of constants gives the dimension as its expression writes it",
     [] { return arrayOf(typeSpecifier("int", KoQualifiedType::Const), "N + 1"); }, KoDef::NoStorage,
     nullptr, "  const int i [N + 1]", "<!--declare,auto,void,i,[N + 1]-->"},
    {"a parameter's array is the caller's: no dimension", [] { return arrayOf(typeSpecifier("int"), "4"); },
     KoDef::Argument, nullptr, "", "<!--declare,argument,void,i-->"},
    {"an extern array is the file's: no dimension", [] { return arrayOf(typeSpecifier("int"), "4"); },
     KoDef::Extern, nullptr, "extern  int i [4]", "<!--declare,extern,void,i-->"},
    {"a dimension with a comma, which no comment field holds, is left out",
     [] { return arrayOf(typeSpecifier("int"), "(1, 2)"); }, KoDef::NoStorage, nullptr, "   int i [(1, 2)]",
     "<!--declare,auto,void,i-->"},
    {"a structure is declared void",
     [] { return typeSpecifier(new KoTaggedStructure(testProgram(), {}, "s")); }, KoDef::NoStorage, nullptr,
     "   struct s i", "<!--declare,auto,void,i-->"},
    {"a typedef name is declared void",
     [] { return typeSpecifier(new KoTaggedType(testProgram(), "T", testProgram().types().intType)); },
     KoDef::NoStorage, nullptr, "   T i", "<!--declare,auto,void,i-->"},
    {"an unknown storage code is auto", [] { return typeSpecifier("int"); }, 9, nullptr, "   int i",
     "<!--declare,auto,int,i-->"},
    {"a variable without type", [] { return nullptr; }, KoDef::NoStorage, nullptr, "  void i",
     "<!--declare,auto,void,i-->"},
};

class VariableTexts : public Declaration, public ::testing::WithParamInterface<VariableCase> {};

} // namespace

TEST_P(VariableTexts, PrintAsCAndDrawTheirDeclareComment) {
    const VariableCase& c = GetParam();
    KoDefVar* definition = variable("i", c.type(), c.storageClass, c.initializer);
    EXPECT_EQ(text(definition), c.source);
    EXPECT_EQ(comment(definition), c.declare);
}

INSTANTIATE_TEST_SUITE_P(Variables, VariableTexts, ::testing::ValuesIn(variableCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Declaration, FunctionPointerVariablesComposeTheirDeclarator) {
    KoDefVar* empty = variable("f", typeSpecifier("int"));
    empty->setArguments(new KoArgDatas(testProgram()));
    EXPECT_EQ(text(empty), "   int (*f)()");
    KoDefVar* two = variable("g", typeSpecifier("void"));
    two->setArguments(parameters({{typeSpecifier("int"), "a"}, {typeSpecifier("char"), "b"}}));
    EXPECT_EQ(text(two), "   void (*g)( int a ,  char b)");
    EXPECT_EQ(comment(two), "<!--declare,auto,void,g-->");
}

TEST_F(Declaration, PrintedVariableDeclarationsCompile) {
    KoQualifiedType* pair = typeSpecifier(new KoStructure(
        testProgram(), listOf<KoField>({new KoField(testProgram(), "a", typeSpecifier("int"))})));
    KoQualifiedType* mode = typeSpecifier(enumOf("", {{"SLOW", 0}, {"FAST", 1}}));
    KoDefVar* handler = variable("handler", typeSpecifier("int"), KoDef::Static);
    handler->setArguments(parameters({{typeSpecifier("int"), "code"}}));
    std::vector<KoDefVar*> definitions = {
        variable("count", typeSpecifier("int"), KoDef::Static, "5"),
        variable("limit", typeSpecifier("unsigned long", KoQualifiedType::Const), KoDef::NoStorage, "10"),
        variable("outside", typeSpecifier("char"), KoDef::Extern),
        variable("table", arrayOf(arrayOf(typeSpecifier("int"), "2"), "3")),
        variable("name", new KoPointer(testProgram(), typeSpecifier("char"))),
        handler,
        variable("first", pair),
        variable("second", new KoPointer(testProgram(), pair)),
        variable("now", mode),
        variable("next", mode, KoDef::NoStorage, "FAST"),
    };
    SourceText unit;
    {
        DeclarationList list(unit, " ;\n");
        for (KoDefVar* definition : definitions)
            list.add(std::string(definition->storageWord()) + " ", definition->type(), text(definition));
    }
    unit << "int use(void) { return count + (int)limit + outside + table[2][1] + name[0] + handler(1) + "
            "first.a"
            " + second->a + now + next + SLOW; }\n";
    CompileResult compiled = compileC(unit.str());
    EXPECT_TRUE(compiled.ok) << compiled.diagnostics;
}

TEST_F(Declaration, ACopiedVariableHasItsOwnInitialiserAndNoUses) {
    KoDefVar* source = variable("v", typeSpecifier("int"), KoDef::Static, "1");
    auto* read = new KoCallVar(testProgram(), "v", block);
    ASSERT_EQ(read->definition(), source);
    auto* copy = static_cast<KoDefVar*>(source->clone());
    EXPECT_NE(copy->initializer(), source->initializer());
    EXPECT_EQ(text(copy), "static  int v = 1");
    EXPECT_TRUE(copy->uses().isEmpty());
    EXPECT_EQ(copy->type(), source->type());
    EXPECT_EQ(copy->definition(), nullptr);
    delete copy;
    EXPECT_EQ(text(source), "static  int v = 1");
    delete read;
}

TEST_F(Declaration, TheInitialisationOwnsTheInitialiserAndACopyGetsItsOwnPair) {
    // static int v = 1; as the parser builds it.
    KoDefVar* source = variable("v", typeSpecifier("int"), KoDef::Static);
    auto* value = new TextExpression("1");
    source->setInitializer(value);
    source->setInitialization(new KoCallVar(testProgram(), "v", block), value);
    value->setContainer(source);
    KoAssignment* initialization = source->getInitialization();
    ASSERT_NE(initialization, nullptr);
    EXPECT_EQ(initialization->right(), value);
    EXPECT_EQ(static_cast<KoCallVar*>(initialization->left())->definition(), source);
    EXPECT_EQ(text(source), "static  int v = 1");

    auto* copy = static_cast<KoDefVar*>(source->clone());
    KoAssignment* own = copy->getInitialization();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, initialization);
    EXPECT_EQ(own->right(), copy->initializer());
    EXPECT_NE(copy->initializer(), value);
    EXPECT_EQ(static_cast<KoCallVar*>(own->left())->definition(), copy) << "the copy initialises itself";
    EXPECT_EQ(copy->uses().entries(), 1u);
    EXPECT_EQ(source->uses().entries(), 1u);
    delete copy;
    EXPECT_EQ(text(source), "static  int v = 1");

    // A pass that replaces the initialiser replaces the assignment's right side with it.
    auto* replacement = new TextExpression("2");
    source->setInitializer(replacement);
    EXPECT_EQ(source->getInitialization()->right(), replacement);
    EXPECT_EQ(text(source), "static  int v = 2");
    delete value;
    delete source; // frees the assignment and its right side once
}

TEST_F(Declaration, DeletingAVariableLeavesItsReferencesUnbound) {
    KoDefVar* definition = variable("v", typeSpecifier("int"));
    auto* read = new KoCallVar(testProgram(), "v", block);
    ASSERT_EQ(read->definition(), definition);
    delete definition;
    EXPECT_EQ(read->definition(), nullptr);
    EXPECT_FALSE(block->definitions().contains(definition));
    delete read;
}

TEST_F(Declaration, DeclarationsAnswerForTheirOwnClassAndKoDefOnly) {
    KoDefVar* v = variable("v", typeSpecifier("int"));
    auto* procedure = new KoDefProc(testProgram(), "p", block, nullptr, {}, 0, nullptr, nullptr);
    auto* function = new KoDefFx(testProgram(), "f", block, {}, 0, nullptr);
    ::testing::internal::CaptureStderr(); // the procedure is not in the block: the call warns
    auto* call = new KoCallProc(testProgram(), "p", block, {});
    ::testing::internal::GetCapturedStderr();
    for (KoDef* definition : std::initializer_list<KoDef*>{v, procedure, function}) {
        EXPECT_TRUE(isKind<KoDef>(definition)) << definition->className();
        EXPECT_TRUE(hasKindNamed(definition, definition->className())) << definition->className();
        EXPECT_FALSE(isKind<KoInstruction>(definition)) << definition->className();
    }
    EXPECT_EQ(procedure->className(), "KoDefProc");
    EXPECT_TRUE(isKind<KoCallProc>(call));
    EXPECT_TRUE(isKind<KoInstruction>(call));
    delete call;
    delete procedure;
    delete function;
}

TEST_F(Declaration, ProceduresShareTheVoidSignature) {
    auto* first = new KoDefProc(testProgram(), "p", block, nullptr, {}, 0, nullptr, nullptr);
    auto* second = new KoDefProc(testProgram(), "q", block, nullptr, {}, 0, nullptr, nullptr);
    EXPECT_EQ(first->getType(), second->getType());
    EXPECT_EQ(first->getType()->sourceText(), "void(*) (void)");
    KoSignature* shared = testProgram().voidSignature();
    testProgram().createVoidSignature();
    EXPECT_EQ(testProgram().voidSignature(), shared);
    EXPECT_EQ(KoDef(testProgram(), block, "d", 0).getType(), testProgram().types().voidType);
    delete first;
    delete second;
}

TEST_F(Declaration, AProcedurePrintsItsHeaderAndItsBodyOrASemicolon) {
    auto* prototype = new KoDefProc(testProgram(), "p", block, nullptr, {}, 0, nullptr, nullptr);
    EXPECT_EQ(text(prototype), "void p(void);");
    auto* body = new KoBlock(testProgram(), nullptr, {});
    auto* procedure = new KoDefProc(testProgram(), "q", block, body, {}, 0,
                                    parameters({{typeSpecifier("int"), "a"}}), typeSpecifier("int"));
    EXPECT_EQ(text(procedure), " int q( int a){\n}\n");
    auto* copy = static_cast<KoDefProc*>(procedure->clone());
    EXPECT_NE(copy->body(), procedure->body()) << "each procedure owns its body";
    delete copy;
    delete procedure;
    delete prototype;
}

TEST_F(Declaration, ProcedureCallsBindByNameAndUnbindWhenEitherSideGoes) {
    auto* procedure = new KoDefProc(testProgram(), "p", block, nullptr, {}, 0, nullptr, nullptr);
    block->addDefinition(procedure);
    auto* call = new KoCallProc(testProgram(), "p", block,
                                listOf<KoExpression>({new TextExpression("a"), new TextExpression("b")}));
    EXPECT_EQ(call->definition(), procedure);
    EXPECT_EQ(call->getDefinition(), nullptr);
    EXPECT_EQ(text(call), "p(a,b)");
    auto* copy = static_cast<KoCallProc*>(call->clone());
    EXPECT_EQ(procedure->calls().entries(), 2u);
    EXPECT_NE(copy->arguments().first(), call->arguments().first()) << "each call owns its arguments";
    delete copy;
    EXPECT_EQ(procedure->calls().entries(), 1u);
    delete procedure;
    EXPECT_EQ(call->definition(), nullptr);
    EXPECT_EQ(text(call), "");
    delete call;

    ::testing::internal::CaptureStderr();
    auto* unbound = new KoCallProc(testProgram(), "missing", block, {});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning : missinghas no definition proc\n");
    delete unbound;
}

TEST_F(Declaration, BoundDeclarationsListEveryDeclarationBoundToADefinition) {
    KoDefVar* definition = variable("x", typeSpecifier("int"));
    KoDefVar* declaration = variable("x", typeSpecifier("int"), KoDef::Extern);
    KoDefVar* other = variable("y", typeSpecifier("int"));
    definition->setDefinition(definition);
    declaration->setDefinition(definition);
    other->setDefinition(nullptr);
    RWTPtrDlist<KoDef> bound = definition->boundDeclarations();
    EXPECT_EQ(bound.entries(), 2u);
    EXPECT_TRUE(bound.contains(declaration));
}

TEST_F(Declaration, FunctionsPrintTheirHeaderAndBody) {
    auto* body = new KoBlock(testProgram(), nullptr, {});
    auto* function = new KoDefFx(testProgram(), "f", block, {}, KoDef::Static, nullptr);
    function->setResultType(typeSpecifier("int"));
    function->setBody(body);
    EXPECT_EQ(text(function), "static  int f(void){\n}\n");

    auto* prototype = new KoDefFx(testProgram(), "g", block, {}, KoDef::NoStorage,
                                  parameters({{typeSpecifier("int"), "a"}}));
    EXPECT_EQ(text(prototype), "  void g( int a)");
    auto* empty = new KoDefFx(testProgram(), "h", block, {}, KoDef::Extern, new KoArgDatas(testProgram()));
    empty->setResultType(new KoPointer(testProgram(), typeSpecifier("char")));
    EXPECT_EQ(text(empty), "extern  char* h()");

    std::string unit = text(prototype) + " ;\n" + text(empty) + " ;\n" + text(function) + " ;\n";
    CompileResult compiled = compileC(unit);
    EXPECT_TRUE(compiled.ok) << compiled.diagnostics;
    delete function;
    delete prototype;
    delete empty;
    delete body;
}

TEST_F(Declaration, ACopiedFunctionSharesItsTypeAndBothCanGo) {
    KoType* type =
        new KoSignature(testProgram(), listOf<KoType>({typeSpecifier("int")}), typeSpecifier("int"));
    auto* function = new KoDefFx(testProgram(), block, "f", type, {}, KoDef::NoStorage);
    auto* copy = static_cast<KoDefFx*>(function->clone());
    EXPECT_EQ(copy->getType(), type);
    EXPECT_EQ(copy->body(), nullptr);
    EXPECT_EQ(type->holders(), 2);
    delete function;
    EXPECT_TRUE(testProgram().list<KoType>().contains(type));
    EXPECT_EQ(copy->getType()->sourceText(), " int(*) ( int)");
    delete copy;
    EXPECT_FALSE(testProgram().list<KoType>().contains(type));
}

TEST_F(Declaration, DefinitionsReachTheirVisitOperation) {
    struct Recorder : KoVisitor {
        std::string called;
        void visitKoDef(KoDef*) override { called += "Def "; }
        void visitKoDefVar(KoDefVar*) override { called += "DefVar "; }
        void visitKoDefProc(KoDefProc*) override { called += "DefProc "; }
        void visitKoInstruction(KoInstruction*) override { called += "Instruction "; }
    } recorder;
    variable("v", typeSpecifier("int"))->accept(recorder);
    KoDefProc(testProgram(), "p", block, nullptr, {}, 0, nullptr, nullptr).accept(recorder);
    KoDefFx(testProgram(), "f", block, {}, 0, nullptr).accept(recorder);
    ::testing::internal::CaptureStderr();
    KoCallProc call(testProgram(), "p", nullptr, {});
    ::testing::internal::GetCapturedStderr();
    call.accept(recorder);
    EXPECT_EQ(recorder.called, "DefVar DefProc Def Instruction ");
}
