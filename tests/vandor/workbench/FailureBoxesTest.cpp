// Each failure of a generation as the user meets it: the generation window's OK, and a real modal box
// that says what failed (a timer closes it and keeps its picture in the screenshots folder).
#include "ModalBoxCloser.h"

#include "app/CLumasetApp.h"
#include "workbench/CModelGenerateDlg.h"
#include "workbench/CProgressDlg.h"
#include "workbench/DefineHeader.h"
#include "workbench/ModelSetup.h"

#include "PumpModel.h"
#include "WorkbenchTestSupport.h"

#include <QComboBox>
#include <QElapsedTimer>

namespace {

#ifdef KELVANE_EXE
const char* const builtKelvane = KELVANE_EXE;
#else
const char* const builtKelvane = "";
#endif

class FailureBoxes : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(builtKelvane))
            GTEST_SKIP() << "the analyser is not built";
        app = std::make_unique<CLumasetApp>(folder / "work");
        app->tools.kelvanePath = builtKelvane;
        app->tools.tolvernPath = folder / "no-tolvern";
        model = makePumpModel(*app, folder);
        ASSERT_FALSE(model.empty());
    }

    // Presses OK on the file and waits until the windows of the generation have gone.
    void generate(const std::string& file) {
        CModelGenerateDlg* dialog = CModelGenerateDlg::open(nullptr, *app);
        dialog->fileCombo()->setCurrentIndex(dialog->fileCombo()->findText(QString::fromStdString(file)));
        dialog->startGeneration();
        QElapsedTimer timer;
        timer.start();
        while ((CModelGenerateDlg::instance() || CProgressDlg::instance()) && timer.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(CModelGenerateDlg::instance(), nullptr);
        // However the generation ended, its progress window has gone with it.
        ASSERT_EQ(CProgressDlg::instance(), nullptr);
        // A box that follows its window.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    ScratchFolder folder;
    std::string model;
    std::unique_ptr<CLumasetApp> app;
};

} // namespace

TEST_F(FailureBoxes, MissingToolsAreNamed) {
    ModalBoxCloser boxes("failure-missing-tool");
    app->tools.kelvanePath = folder / "no-kelvane";
    generate("ALL");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0].rfind("解析プログラム kelvane が見つかりません: " + folder / "no-kelvane", 0),
              0u);

    app->tools.kelvanePath = builtKelvane;
    generate("ALL");
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[1].rfind("変換プログラム tolvern が見つかりません: " + folder / "no-tolvern", 0),
              0u);
}

TEST_F(FailureBoxes, FailedStepsShowTheirLog) {
    ModalBoxCloser boxes("failure-step-log");
    writeFile(folder / "src/calc.c", "#include \"missing/none.h\"\nint calc(void) { return 1; }\n");
    generate("ALL");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("missing/none.h"), std::string::npos) << boxes.texts[0];
    std::filesystem::copy(FIXTURE_DIR "/vandor/workbench/project/calc.c", folder / "src/calc.c",
                          std::filesystem::copy_options::overwrite_existing);

    writeScript(folder / "bad-tolvern",
                "echo '[tolvern version 1.0.23]' >&2\necho '\"x.svg\" open error' >&2\nexit 3\n");
    app->tools.tolvernPath = folder / "bad-tolvern";
    generate("ALL");
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[1].rfind("MDL変換に失敗しました (tolvern の終了コード 3)\n", 0), 0u);
    EXPECT_NE(boxes.texts[1].find("\"x.svg\" open error"), std::string::npos) << boxes.texts[1];
}

TEST_F(FailureBoxes, ALinkedWorkFolderIsRefused) {
    ModalBoxCloser boxes("failure-linked-folder");
    writeFile(folder / "documents/letter.txt", "mine");
    std::filesystem::remove_all(model + "/SVG");
    std::filesystem::create_directory_symlink(folder / "documents", model + "/SVG");
    generate("main.c");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].find("はシンボリックリンクです"), std::string::npos);
    EXPECT_EQ(readFile(folder / "documents/letter.txt"), "mine");
}

// Without an editor and without xdg-open the error list is shown in a box of the program.
TEST_F(FailureBoxes, SyntaxErrorsAreShownWithoutAnEditor) {
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::string tools = folder / "no-opener";
    std::filesystem::create_directories(tools);
    setenv("PATH", tools.c_str(), 1); // gcc comes through the preprocessing script's own PATH
    ModalBoxCloser boxes("failure-syntax-errors");
    writeFile(folder / "src/broken.c", "int f(void) { return 1 +; }\n");
    generate("ALL");
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], "構文エラーです(ERROR=3)");
    EXPECT_EQ(boxes.texts[1].rfind("error_list.txt:\n", 0), 0u) << boxes.texts[1];
    EXPECT_NE(boxes.texts[1].find("broken.c"), std::string::npos) << boxes.texts[1];
}

// gcc reads the prepared copies in M/TEMP; the box and prepexp.log name the user's files and lines
// instead, for every file that failed.
TEST_F(FailureBoxes, FailedPreprocessingNamesTheUsersFilesAndLines) {
    ModalBoxCloser boxes("failure-preprocessing-lines");
    // Two lines left out of the copy and one put in front: the copy's line 4 is the user's line 5.
    writeFile(folder / "src/calc.c", "#include <stdio.h>\n#include <stdlib.h>\n/* one\n   two */\n"
                                     "#error calc stops\nint calc(void) { return 1; }\n");
    writeFile(folder / "src/valve.c", "int valve(void) { return 2; }\n#include \"missing/none.h\"\n");
    generate("ALL");
    ASSERT_EQ(boxes.texts.size(), 1u);
    const std::string& box = boxes.texts[0];
    EXPECT_EQ(box.rfind("プリプロセッサ処理に失敗しました: valve.c, calc.c\n", 0), 0u) << box;
    EXPECT_NE(box.find(folder / "src/calc.c:5:"), std::string::npos) << box;
    EXPECT_NE(box.find("    5 | #error calc stops"), std::string::npos) << box; // gcc's quote of the line
    EXPECT_NE(box.find(folder / "src/valve.c:2:"), std::string::npos) << box;
    EXPECT_EQ(box.find("/TEMP/"), std::string::npos) << box;
    const std::string log = readFile(folder / "work/prepexp.log");
    EXPECT_NE(log.find(folder / "src/calc.c:5:"), std::string::npos) << log;
    EXPECT_NE(log.find(folder / "src/valve.c:2:"), std::string::npos) << log;
}

// A comment never closed is left out of the copy, with a word to the user, and the generation goes on.
TEST_F(FailureBoxes, AnUnclosedCommentIsLeftOutAndTheGenerationGoesOn) {
    ModalBoxCloser boxes("failure-unclosed-comment");
    writeFile(folder / "src/calc.c", "int calc(void) { return 1; }\n/* forgotten\nint more(void) { return 2; }\n");
    generate("ALL");
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0],
              "calc.c のコメント (/*) が閉じていません。ファイルの終わりまでをコメントとして除き、続けます。");
    // The next step ran: only the converter is missing.
    EXPECT_EQ(boxes.texts[1].rfind("変換プログラム tolvern が見つかりません", 0), 0u) << boxes.texts[1];
    EXPECT_TRUE(fileExists(model + "/SVG/calc_calc.svg"));
    EXPECT_FALSE(fileExists(model + "/SVG/calc_more.svg"));
}
