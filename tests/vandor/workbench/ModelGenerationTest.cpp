// Model generations run for real: gcc through the preprocessing script, the analyser and the converter,
// on a small multi-file C project.
#include "workbench/ModelGeneration.h"

#include "app/CLumasetApp.h"
#include "workbench/ConverterRun.h"
#include "workbench/DefineHeader.h"
#include "workbench/ModelSetup.h"
#include "workbench/SyntaxErrorPlaces.h"

#include "FileLocking.h"
#include "FolderClearing.h"
#include "FolderLock.h"

#include "PumpModel.h"
#include "WorkbenchTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

// The programs under test; the environment may name other builds of them.
std::string program(const char* variable, const char* built) {
    const char* given = std::getenv(variable);
    return given && *given ? std::string(given) : std::string(built ? built : "");
}

#ifdef KELVANE_EXE
const char* const builtKelvane = KELVANE_EXE;
#else
const char* const builtKelvane = nullptr;
#endif
#ifdef TOLVERN_EXE
const char* const builtTolvern = TOLVERN_EXE;
#else
const char* const builtTolvern = nullptr;
#endif

// A hand-off file in the generation's own working folder, which the result holds.
std::string handOff(const GenerationResult& result, const std::string& name) {
    return result.hold ? result.hold->workingFolder() + "/" + name : std::string();
}

struct Recorder : GenerationReporter {
    void progress(const std::string& text) override { progressTexts.push_back(text); }
    void progressDone() override { ++progressEnds; }
    void message(const std::string& text) override { messages.push_back(text); }
    void notice(const std::string& text) override { notices.push_back(text); }
    void openInEditor(const std::string& file) override { editorFiles.push_back(file); }
    std::vector<std::string> progressTexts, messages, notices, editorFiles;
    int progressEnds = 0;
};

class ModelGeneration : public testing::Test {
protected:
    void SetUp() override {
        kelvane = program("VANDOR_TEST_KELVANE", builtKelvane);
        tolvern = program("VANDOR_TEST_TOLVERN", builtTolvern);
        if (kelvane.empty() || tolvern.empty())
            GTEST_SKIP() << "the analyser or the converter is not built";
        app = std::make_unique<CLumasetApp>(folder / "work");
        app->tools.kelvanePath = kelvane;
        app->tools.tolvernPath = tolvern;
        model = makePumpModel(*app, folder);
        ASSERT_FALSE(model.empty());
    }

    GenerationRequest request(const std::string& file) const {
        GenerationRequest r;
        r.modelFolder = app->model.modelFolder.str();
        r.modelName = app->model.modelName.str();
        r.sourceFolder = app->model.sourceFolder.str();
        r.workingFolder = app->tools.programFolder;
        r.kelvanePath = app->tools.kelvanePath;
        r.file = file;
        r.files = listSourceFiles(r.sourceFolder);
        return r;
    }

    // The lines of a stand-in analyser that, once started, waits until the test lets it go, then succeeds.
    std::string waitingAnalyser() const {
        return "touch '" + folder / "started" + "'\nwhile [ ! -e '" + folder / "go" +
               "' ]; do sleep 0.02; done\ntouch __vandor_return.txt\n";
    }
    // Whether the waiting analyser has started, within half a minute.
    bool analyserStarted() const {
        for (int i = 0; i < 3000 && !fileExists(folder / "started"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fileExists(folder / "started");
    }
    void letAnalyserGo() const { writeFile(folder / "go", ""); }
    // A generation of `file` with the waiting analyser, on a thread of its own.
    std::thread startWaitingGeneration(const std::string& file, Recorder& recorder, GenerationResult& result) {
        writeScript(folder / "fake-kelvane", waitingAnalyser());
        app->tools.kelvanePath = folder / "fake-kelvane";
        return std::thread([this, file, &recorder, &result] { result = runModelGeneration(request(file), recorder); });
    }

    ScratchFolder folder;
    std::string kelvane, tolvern, model;
    std::unique_ptr<CLumasetApp> app;
};

} // namespace

TEST_F(ModelGeneration, OneFileFromSourcesToDiagramsAndModel) {
    writeFile(model + "/SVG/stale.svg", "old");
    writeFile(model + "/WORK/sub/keep.c", "kept");

    Recorder recorder;
    GenerationResult result = runModelGeneration(request("main.c"), recorder);
    EXPECT_TRUE(result.generated) << readFile(handOff(result, "progress_file.txt"));
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(recorder.progressTexts,
              (std::vector<std::string>{"モデルデータを初期化中です(0/4)", "モデルデータを初期化中です(1/4)",
                                        "モデルデータを初期化中です(2/4)", "モデルデータを初期化中です(3/4)",
                                        "定数置換処理中です(0/1)", "プリプロセッサ処理中です(0/1)",
                                        "モデル生成処理中です(0/1)"}));
    EXPECT_EQ(recorder.progressEnds, 1);

    // Constants: the headers and the chosen source, numbered in that order, into M/CONST.
    EXPECT_EQ(readFile(model + "/CONST/__vandor_constdata.h"),
              "#ifndef __VANDOR_CONSTDATA_H\n#define __VANDOR_CONSTDATA_H\n"
              "#define __vandor_ci1_10UL 10UL\n#define __vandor_ci2_0 0\n#define __vandor_ci3_0 0\n"
              "#define __vandor_ci4_3u 3u\n#define __vandor_ci5_5lu 5lu\n#define __vandor_ci6_2 2\n"
              "#define __vandor_ci7_0 0\n#endif\n");
    const std::string constMain =
        "#include <stdio.h>\n#include \"calc.h\"\n\nint counter;\nBYTE flags = FLAG_MASK;\n\n"
        "int main(void) {\n"
        "    unsigned long big = __vandor_ci1_10UL;\n"
        "    char c = 'x';\n"
        "    int i;\n"
        "    counter = __vandor_ci2_0;\n"
        "    for (i = __vandor_ci3_0; i < __vandor_ci4_3u; i++) {\n"
        "        counter = counter + scale(i) + c; // sums up\n"
        "    }\n"
        "    if (big > __vandor_ci5_5lu) {\n"
        "        counter = counter - __vandor_ci6_2;\n"
        "    }\n"
        "    return __vandor_ci7_0;\n"
        "}\n";
    EXPECT_EQ(readFile(model + "/CONST/main.c"), constMain);
    EXPECT_EQ(readFile(model + "/CONST/config.h"), readFile(folder / "src/config.h"));
    // The Define include in front, system includes gone, local ones kept.
    EXPECT_EQ(readFile(model + "/TEMP/main.c"),
              "#include \"__vandor_define.h\"\n" +
                  constMain.substr(std::string("#include <stdio.h>\n").size()));
    EXPECT_EQ(readFile(model + "/TEMP/calc.h").substr(0, 29), "#include \"__vandor_define.h\"\n");
    // Preprocessed: macros of the sources and of the Define header expanded, literals as identifiers.
    std::string work = readFile(model + "/WORK/main.c");
    EXPECT_NE(work.find("typedef unsigned char BYTE;"), std::string::npos) << work;
    EXPECT_NE(work.find("BYTE flags = 0x80;"), std::string::npos) << work;
    EXPECT_NE(work.find("int scale(int value);"), std::string::npos) << work;
    EXPECT_EQ(work.find("#include"), std::string::npos) << work;
    EXPECT_FALSE(fileExists(model + "/SVG/stale.svg"));
    EXPECT_EQ(readFile(model + "/WORK/sub/keep.c"), "kept");
    EXPECT_TRUE(fileExists(model + "/TEMP/__vandor_define.h"));

    // The analyser's outputs and the hand-off of the main diagram.
    EXPECT_TRUE(fileExists(model + "/SVG/main_main.svg"));
    EXPECT_TRUE(fileExists(handOff(result, "__vandor_return.txt")));
    EXPECT_EQ(result.mainDiagram, model + "/SVG/main_main.svg");
    EXPECT_EQ(result.mainSource, "main.c");
    app->handOffGeneratedModel(result.mainDiagram, result.mainSource);
    EXPECT_EQ(app->pendingDiagramPath(), result.mainDiagram);
    EXPECT_EQ(app->session.simFunction, "main");
    EXPECT_EQ(app->session.simSourceFile, "main.c");
    EXPECT_EQ(app->diagramHistory, std::vector<CString>{result.mainDiagram});

    // The converter makes the .mdl model of the diagrams.
    ConverterRun converter(ConverterRequest{app->tools.programFolder, tolvern, model + "/SVG",
                                            app->model.simulinkModelFolder.str() + "/pump.mdl"});
    ASSERT_TRUE(converter.run());
    std::string mdl = readFile(folder / "mdl/pump.mdl");
    EXPECT_NE(mdl.find("Model {"), std::string::npos)
        << readFile(folder / "work/tolvern.log").substr(0, 2000);
    EXPECT_TRUE(fileExists(folder / "work/killtolvern"));
    EXPECT_FALSE(fileExists(folder / "work/input_files"));
    // The log says each progress text once, in order, with the warnings among them.
    const std::string log = readFile(folder / "work/tolvern.log");
    EXPECT_EQ(log.rfind("[tolvern version 1.0.23]\n", 0), 0u) << log.substr(0, 200);
    EXPECT_EQ(log.find("[tolvern version 1.0.23]", 1), std::string::npos);
    const size_t written = log.find("printing ... done\n");
    EXPECT_NE(written, std::string::npos) << log;
    EXPECT_EQ(log.find("printing ... done", written + 1), std::string::npos) << log;
    // A warning is a line of its own, never the end of a progress line.
    EXPECT_EQ(log.find(" ... warning:"), std::string::npos) << log;
}

TEST_F(ModelGeneration, AllFilesPrepareFromTheEndAndAnalyseInListOrder) {
    Recorder recorder;
    GenerationResult result = runModelGeneration(request("ALL"), recorder);
    EXPECT_TRUE(result.generated) << readFile(handOff(result, "all_error_list.txt"))
                                  << readFile(handOff(result, "error_list.txt"));
    EXPECT_EQ(recorder.progressTexts,
              (std::vector<std::string>{"モデルデータを初期化中です(0/4)", "モデルデータを初期化中です(1/4)",
                                        "モデルデータを初期化中です(2/4)", "モデルデータを初期化中です(3/4)",
                                        "定数置換処理中です(0/2)", "定数置換処理中です(1/2)",
                                        "プリプロセッサ処理中です(0/2)", "プリプロセッサ処理中です(1/2)",
                                        "モデル生成処理中です(0/2)", "モデル生成処理中です(1/2)"}));
    // main.c was extracted before calc.c: its first literal has the first number after the headers'.
    EXPECT_NE(readFile(model + "/CONST/main.c").find("__vandor_ci1_10UL"), std::string::npos);
    EXPECT_NE(readFile(model + "/CONST/calc.c").find("0x1F"), std::string::npos);
    EXPECT_TRUE(fileExists(model + "/SVG/main_main.svg"));
    EXPECT_TRUE(fileExists(model + "/SVG/calc_scale.svg"));
    EXPECT_FALSE(fileExists(handOff(result, "all_error_list.txt")));
    EXPECT_EQ(result.mainDiagram, model + "/SVG/main_main.svg");
    std::string calls = readFile(model + "/pump.txt");
    EXPECT_NE(calls.find(",main,"), std::string::npos) << calls;
    EXPECT_NE(calls.find(",scale,"), std::string::npos) << calls;
}

TEST_F(ModelGeneration, SyntaxErrorsAreShownInTheEditor) {
    writeFile(folder / "src/broken.c", "int f(void) { return 1 +; }\n");
    Recorder recorder;
    GenerationResult result = runModelGeneration(request("ALL"), recorder);
    EXPECT_FALSE(result.generated);
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"構文エラーです(ERROR=3)"});
    EXPECT_EQ(recorder.editorFiles, std::vector<std::string>{"error_list.txt"});
    // The editor opens a copy in the GUI's working folder: the generation's own goes with it.
    EXPECT_EQ(readFile(folder / "work/error_list.txt"), readFile(handOff(result, "error_list.txt")));

    result.hold.reset(); // the generation is over: its model is free again
    Recorder single;
    result = runModelGeneration(request("broken.c"), single);
    EXPECT_FALSE(result.generated);
    EXPECT_EQ(single.messages, (std::vector<std::string>{"構文に無いものがあります.Check",
                                                         "構文にはありませんです(ERROR=2)"}));
    EXPECT_EQ(single.editorFiles, std::vector<std::string>{"error_list.txt"});
}

// The error list names the user's file and line, not the preprocessed copy the analyser read: the Define
// include, a system include, an expanded header and cut blank lines lie between.
TEST_F(ModelGeneration, ASyntaxErrorNamesTheSourceFileAndLine) {
    writeFile(folder / "src/inc/extra.h", "int fromHeader;\nint alsoFromHeader;\n");
    writeFile(folder / "src/broken.c", "#include <stdio.h>\n#include \"inc/extra.h\"\n/* notes */\n\n\n\n\n\n\n"
                                       "\n\n\nint a;\nint f(void) {\n    return 1 +;\n}\n");
    const std::string source = app->model.sourceFolder.str() + "/broken.c";
    struct Case {
        const char* file;
        const char* box;
    };
    for (const Case& c : {Case{"broken.c", "構文にはありませんです(ERROR=2)"}, Case{"ALL", "構文エラーです(ERROR=3)"}}) {
        SCOPED_TRACE(c.file);
        Recorder recorder;
        EXPECT_FALSE(runModelGeneration(request(c.file), recorder).generated);
        EXPECT_EQ(recorder.messages.back(), c.box);
        EXPECT_EQ(readFile(folder / "work/error_list.txt"),
                  "以下の行でエラーが発生しました。\n" + source + "(15):    return 1 +;\n");
    }
}

TEST(SyntaxErrorPlaces, LinesPairWithTheirMarkedOrigins) {
    const std::string marked = "# 0 \"t.c\"\n# 1 \"t.c\"\n# 1 \"d.h\" 1\n\nint h;\n# 2 \"t.c\" 2\n/* c */\n\n\nint a;\n"
                               "# 16 \"t.c\"\nint f(void) {\n";
    const std::vector<LineOrigin> origins = preprocessedLineOrigins("int h;\n/* c */\nint a;\n\nint f(void) {\n", marked);
    ASSERT_EQ(origins.size(), 5u);
    const std::pair<std::string, int> expected[] = {{"d.h", 2}, {"t.c", 2}, {"t.c", 5}, {"", 0}, {"t.c", 16}};
    for (size_t i = 0; i < origins.size(); ++i) {
        EXPECT_EQ(origins[i].file, expected[i].first) << i;
        EXPECT_EQ(origins[i].line, expected[i].second) << i;
    }
    // Outputs that do not pair up give no origins rather than wrong ones.
    EXPECT_TRUE(preprocessedLineOrigins("int h;\nint extra;\n/* c */\nint a;\nint f(void) {\n", marked).empty());
}

TEST_F(ModelGeneration, StageErrorsOfAllRunsAreCollected) {
    // A stand-in analyser that stops at a stage for calc.c and succeeds for main.c.
    writeScript(folder / "fake-kelvane",
                "rm -f __vandor_return.txt\n"
                "if [ \"$3\" = calc.c ]; then echo 'stage 7 failed' > progress_file.txt; "
                "else touch __vandor_return.txt; fi\n");
    app->tools.kelvanePath = folder / "fake-kelvane";
    Recorder recorder;
    GenerationResult result = runModelGeneration(request("ALL"), recorder);
    EXPECT_FALSE(result.generated);
    EXPECT_EQ(readFile(handOff(result, "all_error_list.txt")), "ファイルcalc.cでのエラー：stage 7 failed\n");
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"ファイルcalc.cでのエラー：stage 7 failed"});
}

TEST_F(ModelGeneration, MissingAnalyserShowsTheFailureAndEnds) {
    app->tools.kelvanePath = folder / "no-kelvane";
    std::filesystem::remove(folder / "work/progress_file.txt");
    Recorder recorder;
    GenerationResult result = runModelGeneration(request("main.c"), recorder);
    EXPECT_FALSE(result.generated);
    // The analyser is named, with where it was looked for; nothing of the model is touched.
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(
        recorder.messages[0].rfind("解析プログラム kelvane が見つかりません: " + folder / "no-kelvane", 0),
        0u)
        << recorder.messages[0];
    EXPECT_TRUE(recorder.progressTexts.empty());
    EXPECT_TRUE(result.mainDiagram.empty());
}

TEST_F(ModelGeneration, FailedPreprocessingIsReportedWithItsLogAndStopsTheRun) {
    // A stand-in analyser that would succeed: it must not run on what the preprocessor left.
    writeScript(folder / "fake-kelvane", "touch __vandor_return.txt '" + folder / "ran" + "'\n");
    app->tools.kelvanePath = folder / "fake-kelvane";
    writeFile(folder / "src/calc.c", "#include \"missing/none.h\"\nint calc(void) { return 1; }\n");
    Recorder recorder;
    GenerationResult result = runModelGeneration(request("ALL"), recorder);
    EXPECT_FALSE(result.generated);
    EXPECT_FALSE(std::filesystem::exists(folder / "ran"));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].rfind("プリプロセッサ処理に失敗しました: calc.c\n", 0), 0u)
        << recorder.messages[0];
    EXPECT_NE(recorder.messages[0].find("missing/none.h"), std::string::npos) << recorder.messages[0];
    EXPECT_FALSE(std::filesystem::exists(model + "/WORK/calc.c"));
}

TEST_F(ModelGeneration, IncludesOfSubFoldersAreFoundAndStaleProgressIsNotShown) {
    writeFile(folder / "src/inc/limits.h", "#define CALC_LIMIT 7\n");
    writeFile(folder / "src/calc.c", "#include \"inc/limits.h\"\nint calc(void) { return CALC_LIMIT; }\n");
    // An earlier run's progress file; this analyser ends without success and without writing one.
    writeFile(folder / "work/progress_file.txt", "stage 3 of an earlier run\n");
    writeScript(folder / "fake-kelvane", "exit 0\n");
    app->tools.kelvanePath = folder / "fake-kelvane";
    Recorder recorder;
    GenerationResult result = runModelGeneration(request("calc.c"), recorder);
    EXPECT_FALSE(result.generated);
    EXPECT_NE(readFile(model + "/WORK/calc.c").find("return 7;"), std::string::npos);
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"構文に無いものがあります.Check"});
}

// A model folder made by hand (scripts/run-example) lacks folders and the Define header.
TEST_F(ModelGeneration, AMissingDiagramFolderAndDefineHeaderAreMade) {
    std::filesystem::remove_all(model + "/SVG");
    std::filesystem::remove(model + "/TEMP/__vandor_define.h");
    writeScript(folder / "fake-kelvane", "touch __vandor_return.txt\n");
    app->tools.kelvanePath = folder / "fake-kelvane";
    Recorder recorder;
    EXPECT_TRUE(runModelGeneration(request("main.c"), recorder).generated);
    EXPECT_TRUE(std::filesystem::is_directory(model + "/SVG"));
    EXPECT_EQ(readFile(model + "/TEMP/__vandor_define.h"), emptyDefineHeaderText());
}

TEST_F(ModelGeneration, MainDiagramNeedsItsSourceAndTheExactSuffix) {
    // A stand-in analyser that only leaves diagrams behind.
    writeScript(folder / "fake-kelvane", "touch __vandor_return.txt\ntouch \"" + model +
                                             "/SVG/x_MAIN.SVG\" \"" + model + "/SVG/gone_main.svg\" \"" +
                                             model + "/SVG/main_main.svg\"\n");
    app->tools.kelvanePath = folder / "fake-kelvane";
    Recorder recorder;
    GenerationResult result = runModelGeneration(request("main.c"), recorder);
    EXPECT_TRUE(result.generated);
    EXPECT_EQ(result.mainDiagram, model + "/SVG/main_main.svg");
}

TEST_F(ModelGeneration, LinkedWorkFolderIsRefusedAndItsTargetKept) {
    for (const char* linked : {"CONST", "TEMP", "WORK", "SVG"}) {
        SCOPED_TRACE(linked);
        const std::string documents = folder / (std::string("documents-") + linked);
        writeFile(documents + "/letter.txt", "mine");
        const std::string work = model + "/" + linked;
        std::filesystem::rename(work, work + ".real");
        std::filesystem::create_directory_symlink(documents, work);

        Recorder recorder;
        GenerationResult result = runModelGeneration(request("main.c"), recorder);
        EXPECT_FALSE(result.generated);
        EXPECT_EQ(readFile(documents + "/letter.txt"), "mine");
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_NE(recorder.messages[0].find(work + " はシンボリックリンクです"), std::string::npos);

        std::filesystem::remove(work);
        std::filesystem::rename(work + ".real", work);
    }
}

namespace {

const std::string userHeader =
    "#ifndef __VANDOR_DEFINE_H\r\n#define __VANDOR_DEFINE_H\r\n#define USER_LIMIT 42\r\n#endif";

// What the user keeps in the work folders, which no generation may lose.
void writeKeptEntries(const std::string& model) {
    writeFile(model + "/TEMP/__vandor_define.h", userHeader);
    writeFile(model + "/TEMP/kept-by-user/notes.txt", "my notes");
    writeFile(model + "/SVG/kept-by-user/notes.txt", "my notes");
}

void expectKeptEntries(const std::string& model) {
    EXPECT_EQ(readFile(model + "/TEMP/__vandor_define.h"), userHeader);
    EXPECT_EQ(readFile(model + "/TEMP/kept-by-user/notes.txt"), "my notes");
    EXPECT_EQ(readFile(model + "/SVG/kept-by-user/notes.txt"), "my notes");
}

} // namespace

TEST_F(ModelGeneration, AReadOnlyWorkFolderStopsItWithNothingMoved) {
    writeKeptEntries(model);
    writeFile(model + "/TEMP/old.c", "old");
    writeFile(model + "/SVG/hand-made.svg", "<svg/>");
    // Nothing is moved; the generation's lock file is all that is new in the model folder.
    std::vector<std::string> before = TestSupport::namesIn(model);
    before.push_back(".vandor-lock");
    std::sort(before.begin(), before.end());
    std::filesystem::permissions(model + "/SVG", std::filesystem::perms(0555));
    writeScript(folder / "fake-kelvane", "touch __vandor_return.txt\n");
    app->tools.kelvanePath = folder / "fake-kelvane";

    Recorder recorder;
    GenerationResult result = runModelGeneration(request("main.c"), recorder);
    std::filesystem::permissions(model + "/SVG", std::filesystem::perms(0755));
    EXPECT_FALSE(result.generated);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].find(model + "/SVG に書き込めません"), 0u) << recorder.messages[0];
    FolderClearing::waitForDeletions();
    EXPECT_EQ(TestSupport::namesIn(model), before);
    EXPECT_EQ(readFile(model + "/TEMP/old.c"), "old");
    EXPECT_EQ(readFile(model + "/SVG/hand-made.svg"), "<svg/>");
    expectKeptEntries(model);
}

// Settings written by hand can name a work folder as the source folder; the model dialog refuses it.
TEST_F(ModelGeneration, SourcesInAWorkFolderStopIt) {
    std::filesystem::copy(folder / "src", model + "/WORK");
    std::filesystem::copy(folder / "src", model + "/WORK/src");
    for (const std::string& sources : {model + "/WORK", model + "/WORK/src"}) {
        SCOPED_TRACE(sources);
        app->model.sourceFolder = sources;
        Recorder recorder;
        EXPECT_FALSE(runModelGeneration(request("main.c"), recorder).generated);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].find("Ｃソースフォルダ " + sources + " はモデルの作業フォルダ " + model +
                                            "/WORK の中にあります。"),
                  0u)
            << recorder.messages[0];
        EXPECT_EQ(readFile(model + "/WORK/main.c"), readFile(folder / "src/main.c"));
        EXPECT_EQ(readFile(model + "/WORK/src/main.c"), readFile(folder / "src/main.c"));
    }
}

TEST_F(ModelGeneration, ASecondGenerationOfTheModelIsRefusedWhileOneRuns) {
    writeKeptEntries(model);
    // The first generation's analyser waits until it is let go.
    Recorder first;
    GenerationResult firstResult;
    std::thread running = startWaitingGeneration("main.c", first, firstResult);
    ASSERT_TRUE(analyserStarted());
    writeFile(model + "/WORK/main.c.first", "what the first generation made");

    Recorder second;
    EXPECT_FALSE(runModelGeneration(request("main.c"), second).generated);
    ASSERT_EQ(second.messages.size(), 1u);
    EXPECT_EQ(second.messages[0], model + " は別のモデル生成が使用中です。終わってからもう一度生成してください。\n(" +
                                      model + "/.vandor-lock)");
    EXPECT_EQ(readFile(model + "/WORK/main.c.first"), "what the first generation made");

    letAnalyserGo();
    running.join();
    EXPECT_TRUE(firstResult.generated);
    EXPECT_TRUE(first.messages.empty());
    FolderClearing::waitForDeletions();
    expectKeptEntries(model);
    // The model stays locked while the result is held, for the converter; then the next one runs.
    EXPECT_EQ(FolderLock(model).state(), FolderLock::State::HeldElsewhere);
    firstResult.hold.reset();
    EXPECT_EQ(FolderLock(model).state(), FolderLock::State::Held);
}

// Hidden folders beside the work folders are the user's, also when named as an earlier program named the
// folders it moved aside (".TEMP.deleting-<pid>-<n>", pid 1 in a container): they stay, and nothing kept is
// lost.
TEST_F(ModelGeneration, TheUsersHiddenFoldersBesideTheModelStay) {
    writeKeptEntries(model);
    std::vector<std::string> hidden;
    for (const char* name : {"CONST", "TEMP", "WORK", "SVG"})
        for (int n = 0; n < 8; ++n)
            for (const std::string& pid : {std::string("1"), std::to_string(::getpid())})
                hidden.push_back("." + std::string(name) + ".deleting-" + pid + "-" + std::to_string(n));
    for (const std::string& name : hidden)
        std::filesystem::create_directories(model + "/" + name);
    writeFile(model + "/.TEMP.deleting-1-1/__vandor_define.h", userHeader);
    writeScript(folder / "fake-kelvane", "touch __vandor_return.txt\n");
    app->tools.kelvanePath = folder / "fake-kelvane";

    Recorder recorder;
    EXPECT_TRUE(runModelGeneration(request("main.c"), recorder).generated);
    FolderClearing::waitForDeletions();
    for (const std::string& name : hidden)
        EXPECT_TRUE(std::filesystem::is_directory(model + "/" + name)) << name;
    EXPECT_EQ(readFile(model + "/.TEMP.deleting-1-1/__vandor_define.h"), userHeader);
    expectKeptEntries(model);
}

// Two models generated at once by one user share the GUI's working folder; each generation hands its
// files over in a folder of its own, so neither reads the other's syntax errors or results.
TEST_F(ModelGeneration, TwoModelsGeneratedAtOnceKeepTheirHandOffFilesApart) {
    ScratchFolder otherFolder;
    CLumasetApp otherApp(folder / "work");
    const std::string otherModel = makePumpModel(otherApp, otherFolder);
    ASSERT_FALSE(otherModel.empty());
    // The other model's analyser finds a syntax error; this one's waits until the other has ended.
    writeScript(folder / "fake-kelvane",
                "case \"$2\" in '" + otherModel + "'/*) echo 'main.c:1: syntax error' > error_list.txt; exit 0;;\n"
                "esac\n" + waitingAnalyser());
    app->tools.kelvanePath = folder / "fake-kelvane";
    Recorder first;
    GenerationResult firstResult;
    std::thread running([&] { firstResult = runModelGeneration(request("ALL"), first); });
    ASSERT_TRUE(analyserStarted());

    GenerationRequest other = request("ALL");
    other.modelFolder = otherFolder / "models";
    other.sourceFolder = otherFolder / "src";
    Recorder second;
    GenerationResult secondResult = runModelGeneration(other, second);
    EXPECT_FALSE(secondResult.generated);
    EXPECT_EQ(second.messages, std::vector<std::string>{"構文エラーです(ERROR=3)"});

    letAnalyserGo();
    running.join();
    EXPECT_TRUE(firstResult.generated);
    EXPECT_TRUE(first.messages.empty()) << first.messages[0];
    EXPECT_NE(firstResult.hold->workingFolder(), secondResult.hold->workingFolder());
}

// An analyser that could not write its outputs, or that crashed, leaves nothing to be taken for a
// finished run: the generation stops and shows why.
TEST_F(ModelGeneration, AnAnalyserThatFailsStopsTheGenerationAndSaysWhy) {
    const struct {
        const char* script;
        std::string ending; // after the file's name
    } cases[] = {
        {"echo 'MDL stage' > progress_file.txt\necho '\"SVG/main_main.svg\" write error' >&2\nexit 2\n",
         " の処理に失敗しました (終了コード 2)。モデル生成を中止しました。\nMDL stage\n"
         "\"SVG/main_main.svg\" write error\n"},
        {"touch __vandor_return.txt\nkill -9 $$\n",
         " の処理に失敗しました (異常終了)。モデル生成を中止しました。\n(ログ " + folder / "work/kelvane.log" +
             " は空です)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        writeScript(folder / "fake-kelvane", c.script);
        app->tools.kelvanePath = folder / "fake-kelvane";
        // ALL runs the files in listing order: calc.c first.
        for (const std::string file : {"main.c", "ALL"}) {
            Recorder recorder;
            GenerationResult result = runModelGeneration(request(file), recorder);
            EXPECT_FALSE(result.generated);
            EXPECT_TRUE(result.mainDiagram.empty());
            EXPECT_EQ(recorder.messages, std::vector<std::string>{"解析プログラム kelvane が " +
                                                                  (file == "ALL" ? "calc.c" : file) + c.ending});
        }
    }
}

// The call list and the prototype list are replaced in the model folder: one the user cannot write would
// keep the old lists, which the analyser adds to. Nothing runs then.
TEST_F(ModelGeneration, AModelFolderThatCannotBeWrittenStopsItBeforeAnythingRuns) {
    writeFile(model + "/pump.txt", "1,main,\n");
    writeFile(model + "/SVG/main_main.svg", "<svg/>");
    writeScript(folder / "fake-kelvane", "touch __vandor_return.txt '" + folder / "ran" + "'\n");
    app->tools.kelvanePath = folder / "fake-kelvane";
    std::filesystem::permissions(model, std::filesystem::perms(0555));
    Recorder recorder;
    GenerationResult result = runModelGeneration(request("main.c"), recorder);
    std::filesystem::permissions(model, std::filesystem::perms(0755));
    EXPECT_FALSE(result.generated);
    EXPECT_EQ(recorder.messages, std::vector<std::string>{model + " に書き込めません。何もせずにモデル生成を中止しました。"
                                                                  "書き込みを許可してください。"});
    EXPECT_FALSE(fileExists(folder / "ran"));
    EXPECT_EQ(readFile(model + "/pump.txt"), "1,main,\n");
    EXPECT_EQ(readFile(model + "/SVG/main_main.svg"), "<svg/>");
}

// On a file system that keeps no locks the generation says so and goes on, and a second generation of
// the model is still refused while it runs.
TEST_F(ModelGeneration, WithoutLocksItSaysSoAndStillRefusesASecondGeneration) {
    struct WithoutLocks {
        WithoutLocks() { FileLocking::simulateUnsupported(true); }
        ~WithoutLocks() { FileLocking::simulateUnsupported(false); }
    } withoutLocks;
    Recorder first;
    GenerationResult firstResult;
    std::thread running = startWaitingGeneration("main.c", first, firstResult);
    ASSERT_TRUE(analyserStarted());

    Recorder second;
    EXPECT_FALSE(runModelGeneration(request("main.c"), second).generated);
    EXPECT_EQ(second.messages, std::vector<std::string>{model + " は別のモデル生成が使用中です。"
                                                                "終わってからもう一度生成してください。\n(" +
                                                        model + "/.vandor-lock.owner)"});
    letAnalyserGo();
    running.join();
    EXPECT_TRUE(firstResult.generated);
    EXPECT_TRUE(first.messages.empty());
    EXPECT_EQ(first.notices, std::vector<std::string>{model + " のファイルシステムはロックに対応していません。" + model +
                                                      "/.vandor-lock.owner で同じモデルの生成が同時に走らないようにして続けます。"});
    firstResult.hold.reset();
    EXPECT_FALSE(fileExists(model + "/.vandor-lock.owner"));
}
