/*
 * Checks the window in-process and then the built program as a child process. The first test
 * collects the menu entries, takes the refusal message through a recorder instead of a message
 * box, and passes a generated drawing from the app object to the window. The second starts the
 * executable with its own home folder and waits for the script it writes there. Both work in a
 * scratch folder.
 */
#include "app/WorkbenchWindow.h"

#include "app/CLumasetApp.h"
#include "app/MessageBoxes.h"
#include "workbench/CModelGenerateDlg.h"

#include "AppTestSupport.h"

#include <QApplication>
#include <QMenuBar>
#include <QProcess>

TEST(WorkbenchWindow, MenusAndHandOvers) {
    AppScratch scratch;
    CLumasetApp app(scratch.path());
    std::vector<std::string> messages;
    setMessageBoxRecorder([&](const std::string& text, const std::string&) { messages.push_back(text); });
    WorkbenchWindow window;
    QStringList entries;
    for (QAction* menu : window.menuBar()->actions())
        for (QAction* item : menu->menu()->actions())
            if (!item->isSeparator())
                entries << menu->text() + "/" + item->text();
    EXPECT_EQ(entries,
              (QStringList{"ﾌｧｲﾙ(&F)/新規モデル作成(&N)", "ﾌｧｲﾙ(&F)/モデルプロパティ(&M)",
                           "ﾌｧｲﾙ(&F)/終了(&X)", "モデル生成(&M)/開始(&B)", "モデル生成(&M)/Define設定(&D)"}));

    // Without a model the generation is refused.
    window.generateModel();
    EXPECT_EQ(messages, std::vector<std::string>{"BMﾌｧｲﾙを指定してください."});
    EXPECT_EQ(CModelGenerateDlg::instance(), nullptr);

    app.handOffGeneratedModel("/m/SVG/main_main.svg", "main.c");
    // The null entry is a mere placeholder: what counts is that the hand-over empties the list.
    app.constantBlocks.push_back(nullptr);
    window.takeHandOvers();
    EXPECT_EQ(app.currentFile, "/m/SVG/main_main.svg");
    EXPECT_TRUE(app.constantBlocks.empty());
    EXPECT_EQ(app.pendingDiagramPath(), "");
    // The recorder refers to the local messages vector, so it has to be taken off before that
    // vector goes out of scope.
    setMessageBoxRecorder({});
}

// The program itself starts offscreen and makes its working folder, script and settings.
TEST(VandorProgram, StartsAndMakesItsWorkingFolder) {
    AppScratch scratch;
    std::string program = QCoreApplication::applicationDirPath().toStdString() + "/../../vandor/vandor";
    if (!std::filesystem::exists(program))
        GTEST_SKIP() << "vandor is not built";
    QProcess vandor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VANDOR_HOME", QString::fromStdString(scratch / "home"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    vandor.setProcessEnvironment(environment);
    vandor.start(QString::fromStdString(program), {"-e"});
    ASSERT_TRUE(vandor.waitForStarted(10000));
    // Polls for up to 200 * 50 ms = 10 s and stops as soon as the script exists.
    for (int i = 0; i < 200 && !std::filesystem::exists(scratch / "home/prepexp.sh"); ++i)
        vandor.waitForFinished(50);
    // The program must still be running after writing the script; an early exit would show here.
    EXPECT_EQ(vandor.state(), QProcess::Running);
    EXPECT_NE(readText(scratch / "home/prepexp.sh").find("gcc -E -C -P -nostdinc -undef"), std::string::npos);
    vandor.terminate();
    vandor.waitForFinished(10000);
}
