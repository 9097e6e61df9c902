// The run's boxes as real modal dialogs: Stop, End and a new Run while the reader ends never freeze the
// program, and a flood of unknown variable names opens no box inside another.
#include "EventLoopWait.h"
#include "ModalBoxCloser.h"

#include "Mailslot.h"
#include "app/CLumasetApp.h"
#include "simulation/CSimRunDlg.h"
#include "simulation/MailslotReader.h"
#include "simulation/SimVarList.h"

#include "TestSupport/Files.h"
#include "TestSupport/ScratchFolder.h"

#include <QElapsedTimer>
#include <QTest>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

namespace {

const std::string completed = "シミュレーションを完了しました";
const std::string stopped = "シミュレーションを停止しました";

class MailslotReaderBoxes : public testing::Test {
protected:
    void TearDown() override {
        if (CSimRunDlg* run = CSimRunDlg::Instance())
            run->OnEnd();
        MailslotReader::Shutdown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The executable the run dialog starts: a shell script of the given body in the source folder.
    void useExecutable(const std::string& body) {
        std::filesystem::create_directories(folder / "src");
        const std::filesystem::path script = folder / "src" / "harness.sh";
        TestSupport::writeFile(script.string(), "#!/bin/sh\n" + body);
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        app.model.sourceFolder = (folder / "src").string();
        app.session.simExeName = "harness.sh";
    }

    TestSupport::ScratchFolder folder{"vandor-boxes"};
    // An endpoint of this test's own, so that test programs running side by side never share one.
    bool runtimeSet = [this] {
        const std::filesystem::path runtime = folder / "runtime";
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        return ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1) == 0;
    }();
    CLumasetApp app{(folder / "work").string()};
};

} // namespace

TEST_F(MailslotReaderBoxes, StopEndAndRunAgainWhileTheEndBoxIsDue) {
    ModalBoxCloser boxes("simulation-completed-box");
    useExecutable("exec sleep 30\n"); // a harness that sends nothing until it is ended
    CSimRunDlg* run = CSimRunDlg::CreateInstance(nullptr, app);
    ASSERT_TRUE(run);
    run->Open();

    // Stop with a reader but no harness: the reader ends without a word, and so does the UI thread, which
    // waits for it.
    ASSERT_TRUE(MailslotReader::Start(app.session, app.dialogs));
    run->stopButton()->click();
    EXPECT_FALSE(MailslotReader::IsRunning());

    // Run again while a reader that never got a harness still waits: the old reader ends the same way,
    // and the new one waits for the harness now started.
    ASSERT_TRUE(MailslotReader::Start(app.session, app.dialogs));
    run->runButton()->click();
    EXPECT_TRUE(MailslotReader::IsRunning());
    EXPECT_TRUE(run->IsExecutableRunning());

    // End stops that run and closes the dialog, the active window, which the box saying so must not
    // take with it.
    QApplication::setActiveWindow(run);
    run->endButton()->click();
    EXPECT_TRUE(waitFor([&] { return boxes.count(stopped) == 1; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(300);
    QApplication::processEvents();
    EXPECT_EQ(CSimRunDlg::Instance(), nullptr);
    EXPECT_FALSE(MailslotReader::IsRunning());
    EXPECT_EQ(boxes.count(completed), 0u) << "no run completed";
    EXPECT_EQ(boxes.deepest, 1);
}

TEST_F(MailslotReaderBoxes, AFloodOfUnknownNamesOpensOneBoxAtATime) {
    ModalBoxCloser boxes("simulation-unknown-names-box");
    ASSERT_TRUE(MailslotReader::Start(app.session, app.dialogs));
    auto writer = Mailslot::Writer::open(MailslotReader::mailslotName);
    ASSERT_TRUE(writer);
    constexpr int names = 5000;
    std::string message;
    for (int i = 0; i < names; ++i) {
        message += "ghost" + std::to_string(i) + ",1.000000;";
        if (message.size() > 3000 || i + 1 == names) {
            ASSERT_TRUE(writer->write(message.c_str(), message.size() + 1));
            message.clear();
        }
    }
    ASSERT_TRUE(writer->write("end", 4));
    ASSERT_TRUE(waitFor([&] {
        return !MailslotReader::IsRunning() && MailslotReader::PendingSamples() == 0 &&
               boxes.count(completed) == 1;
    }));
    QApplication::processEvents();

    // The end box may open over a report box; report boxes never open over each other.
    EXPECT_EQ(boxes.deepestStartingWith("変数がありません"), 1);
    const size_t reports = boxes.countStartingWith("変数がありません: ghost");
    EXPECT_GE(reports, 1u);
    EXPECT_LE(reports, 10u); // a few bursts at most, never one box per name
    EXPECT_EQ(app.session.simVars->Count(), 0);
}

TEST_F(MailslotReaderBoxes, AHarnessThatCrashesOrFailsIsReported) {
    ModalBoxCloser boxes("simulation-harness-failure-box");
    useExecutable("kill -SEGV $$\n");
    CSimRunDlg* run = CSimRunDlg::CreateInstance(nullptr, app);
    run->Open();
    run->runButton()->click();
    EXPECT_TRUE(waitFor([&] { return boxes.texts.size() == 1; }));
    EXPECT_EQ(boxes.texts,
              std::vector<std::string>{
                  "シミュレーション用実行ファイルがシグナル SIGSEGV (Segmentation fault) で異常終了しました"});
    run->OnEnd();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    useExecutable("exit 3\n");
    run = CSimRunDlg::CreateInstance(nullptr, app);
    run->Open();
    run->runButton()->click();
    EXPECT_TRUE(waitFor(
        [&] { return boxes.count("シミュレーション用実行ファイルが終了コード 3 で終了しました") == 1; }));
}
