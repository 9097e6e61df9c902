#include "CompileCheck.h"
#include "ProgramBuilder.h"
#include "ProjectTestSupport.h"
#include "TestProgram.h"
#include "common/OutputProgress.h"
#include "diagram/DrawingContext.h"
#include "diagram/ProgramDiagrams.h"
#include "diagram/SvgWriter.h"
#include "expressions/KoAnd.h"
#include "expressions/KoCste.h"
#include "model/KoDefProc.h"
#include "model/KoVisitor.h"
#include "model/KoWhile.h"

#include <sstream>

namespace {

using B = ProgramBuilder;

// A definition that records the progress line standing while it is printed or laid out (the diagram
// lays a function out through its first visit): the line a run stopping there leaves.
class ProgressSpy : public KoDefFx {
public:
    ProgressSpy(KoBlock* file, const char* name, const ProgressFiles& progress)
        : KoDefFx(testProgram(), name, file, {}, KoDef::NoStorage, nullptr), progress_(progress) {
        setBody(new KoBlock(testProgram(), file, {}));
        file->addDefinition(this);
    }
    SourceText& printSource(SourceText& os) override {
        duringSource = progress_.standingStage();
        return KoDefFx::printSource(os);
    }
    void accept(KoVisitor& visitor) override {
        if (duringLayout.empty())
            duringLayout = progress_.standingStage();
        KoDefFx::accept(visitor);
    }
    std::string duringSource;
    std::string duringLayout;

private:
    const ProgressFiles& progress_;
};

std::string stage(std::string_view text, std::initializer_list<std::string_view> names) {
    return outputStageText(text, names) + "\n";
}

// The file of the source-text test:
//   typedef unsigned int UINT; struct point { int x; int y; }; enum { IDLE, BUSY };
//   enum { ON, OFF } lamp, *bulb; int total; static int limit = 10; UINT counter; struct point origin;
//   int add(int a, int b) { int s; s = a & b; return(s); }  int twice(int v);
KoFile* buildSample(ProgramBuilder& program, const std::string& path) {
    KoFile* file = program.addFile(path);
    file->addTypedef(new KoTaggedType(testProgram(), "UINT", typeSpecifier("unsigned int")));
    auto* point =
        new KoTaggedStructure(testProgram(),
                              listOf<KoField>({new KoField(testProgram(), "x", typeSpecifier("int")),
                                               new KoField(testProgram(), "y", typeSpecifier("int"))}),
                              "point");
    file->addStructure(point);
    file->addEnum(enumOf("", {{"IDLE", 0}, {"BUSY", 1}}));
    KoEnum* lamps = enumOf("", {{"ON", 0}, {"OFF", 1}});
    file->addEnum(lamps);
    KoQualifiedType* lampType = typeSpecifier(lamps);
    B::variable(file, "lamp", lampType);
    B::variable(file, "bulb", new KoPointer(testProgram(), lampType));
    B::variable(file, "total", typeSpecifier("int"));
    B::initialised(file, "limit", typeSpecifier("int"), new KoCste(testProgram(), 10), KoDef::Static);
    B::variable(file, "counter", typeSpecifier(file->typedefs().first()));
    B::variable(file, "origin", typeSpecifier(point));
    KoDefFx* add = B::function(file, "add", typeSpecifier("int"), {"a", "b"});
    KoBlock* body = add->body();
    B::variable(body, "s", typeSpecifier("int"));
    KoCallVar* a = B::read("a", body);
    B::assign(body, "s", new KoAnd(testProgram(), a, B::read("b", body)));
    B::giveBack(body, B::read("s", body));
    B::function(file, "twice", typeSpecifier("int"), {"v"}, KoDef::NoStorage, false);
    return file;
}

} // namespace

class ProjectOutput : public InTemporaryFolder {};

TEST_F(ProjectOutput, WritesEachFilesOptimisedSourceBesideIt) {
    ProgramBuilder program;
    buildSample(program, "prog.c");
    program.project->writeOptimizedSources({}, progressFiles);
    std::string source = readFile("prog.cnew");
    EXPECT_EQ(source, "enum  {IDLE=0,BUSY=1} ;\n"
                      "typedef  unsigned int UINT ;\n"
                      "struct point { int x;\n int y;\n}\n ;\n"
                      "   enum  {ON=0,OFF=1} lamp , * bulb ;\n"
                      "   int total ;\n"
                      "static  int limit = 10 ;\n"
                      "   UINT counter ;\n"
                      "   struct point origin ;\n"
                      "   int add( int a ,  int b){\n"
                      "   int s ;\n"
                      "(s = (a&b)) ;\n"
                      "return(s) ;\n"
                      "}\n\n"
                      "   int twice( int v) ;\n");
    std::string unit = source +
                       "int use(void) { return lamp + *bulb + total + limit + (int)counter + origin.x"
                       " + add(1, 2) + IDLE + BUSY + OFF; }\n";
    CompileResult compiled = compileC(unit);
    EXPECT_TRUE(compiled.ok) << compiled.diagnostics;
}

TEST_F(ProjectOutput, ReportsEachSourceStageBeforeItAndCompletionAfterIt) {
    ProgramBuilder program;
    KoFile* file = program.addFile("prog.c");
    auto* spy = new ProgressSpy(file, "main", progressFiles);
    program.project->writeOptimizedSources({}, progressFiles);
    EXPECT_EQ(spy->duringSource,
              stage("ファイル(%s)の最適化ソース作成中にエラーが発生しました。⇒５(def:定義文)CASE2013_06_10",
                    {"prog.c"}));
    EXPECT_EQ(progress(), stage("ファイル(%s)の最適化ソース作成完了しました。⇒７？", {"prog.c"}));
}

TEST_F(ProjectOutput, ReportsEachDiagramStageNamingFileAndFunctionOnTheFirstLine) {
    ProgramBuilder program;
    KoFile* file = program.addFile("prog.c");
    auto* spy = new ProgressSpy(file, "main", progressFiles);
    writeProgramDiagrams(*program.project, {}, progressFiles);
    EXPECT_EQ(
        spy->duringLayout,
        stage("ファイル(%s)の関数(%s)のＳＶＧファイル作成準備中にエラーが発生しました。", {"prog", "main"}));
    EXPECT_EQ(progress(), stage("ファイル(%s)の関数(%s)\nのＳＶＧファイル作成中にエラーが発生しました。",
                                {"prog", "main"}));
    EXPECT_TRUE(fs::exists("prog_main.svg"));
}

TEST_F(ProjectOutput, WritesDiagramsIntoTheModelsSvgFolder) {
    DiagramOptions model;
    model.modelFolder = "models";
    model.modelName = "car";
    fs::create_directories("models/car/SVG");
    fs::create_directories("models/car/WORK");
    ProgramBuilder program;
    buildSample(program, "models/car/WORK/engine.c");
    program.project->writeOptimizedSources(model, progressFiles);
    DrawingContext context(model);
    writeProgramDiagrams(*program.project, context);
    EXPECT_TRUE(fs::exists("models/car/WORK/engine.cnew"));
    EXPECT_TRUE(fs::exists("models/car/SVG/engine_add.svg"));
    EXPECT_FALSE(fs::exists("models/car/SVG/engine_twice.svg")) << "a prototype has no diagram";
    EXPECT_EQ(context.outputPrefix(), "models/car/SVG/engine");
    EXPECT_EQ(context.linkBase(), "engine");
}

TEST_F(ProjectOutput, WritesDiagramsBesideTheSourceWithoutAModelFolder) {
    DrawingContext context;
    fs::create_directories("work");
    ProgramBuilder program;
    buildSample(program, "work/engine.c");
    writeProgramDiagrams(*program.project, context);
    EXPECT_TRUE(fs::exists("work/engine_add.svg"));
    EXPECT_EQ(context.sourcePath(), "work/engine");
}

TEST_F(ProjectOutput, CutsTheExtensionFromTheFileNameOnly) {
    DrawingContext context;
    fs::create_directories("src/a.b");
    ProgramBuilder program;
    KoFile* file = program.addFile("src/a.b/prog");
    B::function(file, "main", nullptr, {});
    writeProgramDiagrams(*program.project, context);
    EXPECT_EQ(context.sourcePath(), "src/a.b/prog");
    EXPECT_TRUE(fs::exists("src/a.b/prog_main.svg"));
}

TEST_F(ProjectOutput, AFileOfPrototypesAndVariablesWritesItsSourceAndNoDiagram) {
    ProgramBuilder program;
    KoFile* file = program.addFile("decl.c");
    B::variable(file, "x", typeSpecifier("int"));
    B::function(file, "f", typeSpecifier("int"), {"a"}, KoDef::Extern, false);
    program.project->writeOptimizedSources({}, progressFiles);
    writeProgramDiagrams(*program.project, {}, progressFiles);
    EXPECT_EQ(readFile("decl.cnew"), "   int x ;\nextern  int f( int a) ;\n");
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        EXPECT_NE(entry.path().extension(), ".svg") << entry.path();
}

TEST_F(ProjectOutput, TwoFunctionsOfOneNameKeepTheirDiagramsAndARunReplacesTheLastRunsFiles) {
    ProgramBuilder program;
    KoFile* file = program.addFile("prog.c");
    B::giveBack(B::function(file, "main", nullptr, {})->body(), new KoCste(testProgram(), 1));
    B::giveBack(B::function(file, "main", nullptr, {})->body(), new KoCste(testProgram(), 2));
    writeProgramDiagrams(*program.project, {}, progressFiles);
    ASSERT_TRUE(fs::exists("prog_main.svg"));
    ASSERT_TRUE(fs::exists("prog_main_1.svg"));
    EXPECT_NE(readFile("prog_main.svg"), readFile("prog_main_1.svg"));
    EXPECT_FALSE(fs::exists("prog_main_2.svg"));

    writeProgramDiagrams(*program.project, {}, progressFiles);
    EXPECT_FALSE(fs::exists("prog_main_2.svg")) << "the files of an earlier run are replaced, not renamed";
}

TEST_F(ProjectOutput, AFunctionNamedLikeABodyDiagramDoesNotOverwriteIt) {
    ProgramBuilder program;
    KoFile* file = program.addFile("prog.c");
    // main holds a loop on line 11, whose body diagram is prog_main_12.svg.
    KoBlock* body = B::function(file, "main", nullptr, {})->body();
    auto* loopBody = new KoBlock(testProgram(), body, {});
    B::giveBack(loopBody, new KoCste(testProgram(), 7));
    body->addInstruction(new KoWhile(testProgram(), 11, B::read("go", body), loopBody, body));
    B::giveBack(B::function(file, "main_12", nullptr, {})->body(), new KoCste(testProgram(), 3));
    writeProgramDiagrams(*program.project, {}, progressFiles);

    ASSERT_TRUE(fs::exists("prog_main_12.svg"));
    ASSERT_TRUE(fs::exists("prog_main_12_1.svg"));
    EXPECT_NE(readFile("prog_main_12.svg").find(">7</text>"), std::string::npos) << "the loop body";
    EXPECT_NE(readFile("prog_main_12_1.svg").find(">3</text>"), std::string::npos) << "the function main_12";
    // Without a model folder the link still names the body diagram written beside the function's.
    EXPECT_NE(readFile("prog_main.svg").find("xlink:href=\"prog_main_12.svg\""), std::string::npos);
}

class Linking : public ::testing::Test {};

TEST_F(Linking, BindsFileLevelDeclarationsToTheFirstDefinitionWithoutStorageClass) {
    ProgramBuilder program;
    KoFile* first = program.addFile("a.c");
    KoFile* second = program.addFile("b.c");
    KoDefVar* x1 = B::variable(first, "x", typeSpecifier("int"));
    KoDefVar* x2 = B::variable(second, "x", typeSpecifier("int"));
    KoDefVar* externX = B::variable(second, "x", typeSpecifier("int"), KoDef::Extern);
    KoDefVar* staticY = B::variable(first, "y", typeSpecifier("int"), KoDef::Static);
    KoDefVar* externY = B::variable(second, "y", typeSpecifier("int"), KoDef::Extern);
    KoDefFx* prototype = B::function(second, "f", typeSpecifier("int"), {}, KoDef::NoStorage, false);
    KoDefFx* f = B::function(first, "f", typeSpecifier("int"), {"p"});
    KoDefVar* local = B::variable(f->body(), "x", typeSpecifier("int"));
    KoDef* parameter = f->body()->definitions().first();

    program.project->linkDeclarations();

    EXPECT_EQ(x1->definition(), x1);
    EXPECT_EQ(x2->definition(), x1);
    EXPECT_EQ(externX->definition(), x1);
    EXPECT_EQ(staticY->definition(), nullptr) << "a static definition is never a target";
    EXPECT_EQ(externY->definition(), nullptr);
    EXPECT_EQ(prototype->definition(), f) << "the definition of a.c comes first in file order";
    EXPECT_EQ(f->definition(), f);
    EXPECT_EQ(local->definition(), x1) << "a local declaration looks one block further out";
    EXPECT_EQ(parameter->definition(), nullptr);
    EXPECT_EQ(program.project->definitions().entries(), 4u);
}

TEST_F(Linking, ADeletedDefinitionLeavesTheProjectsList) {
    ProgramBuilder program;
    KoFile* file = program.addFile("a.c");
    KoDefVar* x = B::variable(file, "x", typeSpecifier("int"));
    program.project->linkDeclarations();
    ASSERT_TRUE(program.project->definitions().contains(x));
    delete x;
    EXPECT_TRUE(program.project->definitions().isEmpty());
}

TEST(Project, OwnsItsFilesAndForgetsAFileThatGoes) {
    ProgramBuilder program;
    KoFile* first = program.addFile("a.c");
    KoFile* second = program.addFile("b.c");
    EXPECT_EQ(first->project(), program.project);
    EXPECT_TRUE(testProgram().list<KoFile>().contains(first));
    delete first;
    EXPECT_EQ(program.project->files().entries(), 1u);
    delete program.project;
    EXPECT_FALSE(testProgram().list<KoFile>().contains(second));
}

// The debug dumps are numbered per project: another project's dumps start from 1 again.
TEST_F(InTemporaryFolder, ProjectNumbersItsOwnDebugDumps) {
    ProgramBuilder first;
    first.addFile("a.c");
    ProgramBuilder second;
    second.addFile("b.c");
    SourceText unused;
    first.project->dump(unused);
    first.project->dump(unused);
    EXPECT_TRUE(fs::exists("alldisp.2.txt"));
    fs::remove("alldisp.1.txt");
    second.project->dump(unused);
    EXPECT_TRUE(fs::exists("alldisp.1.txt"));
    EXPECT_FALSE(fs::exists("alldisp.3.txt"));
    EXPECT_EQ(unused.str(), "");
}

TEST(Project, FileClosesItsInput) {
    FILE* input = std::tmpfile();
    ASSERT_NE(input, nullptr);
    auto* file = new KoFile(testProgram(), "a.c", nullptr, input);
    auto* copy = static_cast<KoFile*>(file->clone());
    EXPECT_EQ(copy->handle(), nullptr);
    EXPECT_EQ(copy->fileName(), "a.c");
    delete copy;
    delete file; // closes the input; a second close would be reported by the sanitizer
    SUCCEED();
}

TEST(Project, FilesAndProjectsAnswerAsBlocks) {
    ProgramBuilder program;
    KoFile* file = program.addFile("a.c");
    EXPECT_TRUE(isKind<KoFile>(file));
    EXPECT_TRUE(isKind<KoBlock>(file));
    EXPECT_TRUE(isKind<KoProject>(program.project));
    EXPECT_TRUE(isKind<KoBlock>(program.project));
    EXPECT_FALSE(isKind<KoFile>(program.project));
    struct Recorder : KoVisitor {
        std::string called;
        void visitKoFile(KoFile*) override { called += "File "; }
        void visitKoProject(KoProject*) override { called += "Project "; }
    } recorder;
    file->accept(recorder);
    program.project->accept(recorder);
    EXPECT_EQ(recorder.called, "File Project ");
}
