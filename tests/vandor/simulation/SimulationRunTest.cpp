// The run end to end, headless: the settings dialog builds the harness of a generated model with gcc, the
// run dialog starts it, the values arrive over the mailslot in the variable table and the graph; Stop and
// End work and leave no process behind.
#include "EventLoopWait.h"
#include "GeneratedProject.h"
#include "TestDialogs.h"

#include "app/CLumasetApp.h"
#include "simulation/CMonitorPropDlg.h"
#include "simulation/CSimGraphDlg.h"
#include "simulation/CSimRunDlg.h"
#include "simulation/CSimSettingDlg.h"
#include "simulation/MailslotReader.h"
#include "simulation/SimVarList.h"

#include "Mailslot.h"
#include "TextFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace {

struct Boxes {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> shown;
    size_t count(const std::string& text) {
        std::lock_guard lock(mutex);
        size_t n = 0;
        for (const auto& box : shown)
            n += box.first == text;
        return n;
    }
};

void saveShot(QWidget* widget, const char* name) {
    fs::create_directories(GUI_SHOT_DIR);
    EXPECT_TRUE(widget->grab().save(QString(GUI_SHOT_DIR) + "/" + name));
}

const std::string completed = "シミュレーションを完了しました";

class SimulationRun : public testing::Test {
protected:
    void SetUp() override {
        const GeneratedProject& project = generatedProject();
        if (!project.ready)
            GTEST_SKIP() << project.why;
        dialogs_.onMessage = [this](const std::string& text, const std::string& title) {
            std::lock_guard lock(boxes_.mutex);
            boxes_.shown.emplace_back(text, title);
        };
        app_ = std::make_unique<CLumasetApp>(project.workingFolder, &dialogs_);
        if (!app_->session.simVars) {
            app_->session.simVars = new SimVarList;
            ownsVars_ = true;
        }
        useProject(*app_, project);
    }
    void TearDown() override {
        if (CSimRunDlg* run = CSimRunDlg::Instance())
            run->OnEnd();
        MailslotReader::Shutdown();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (app_ && app_->session.simVars)
            for (int i = 0; i < app_->session.simVars->Count(); ++i)
                delete app_->session.simVars->GetGraph(i);
        if (app_ && ownsVars_) {
            delete app_->session.simVars;
            app_->session.simVars = nullptr;
        }
    }

    // Makes level a monitor with a shown graph through the monitor dialog, as the user does.
    CSimGraphDlg* monitorLevelWithGraph() {
        CMonitorPropDlg* monitor = CMonitorPropDlg::CreateInstance(nullptr, app_->session);
        monitor->SetVariableKind(SimVarFileLevel);
        monitor->SetVariableName("level");
        monitor->Open();
        monitor->graphCheck()->setChecked(true);
        monitor->showCheck()->click();
        monitor->Apply();
        monitor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int index = app_->session.simVars->FindByName("level");
        EXPECT_GE(index, 0);
        CSimGraphDlg* graph = app_->session.simVars->GetGraph(index);
        EXPECT_TRUE(graph);
        return graph;
    }

    void build() {
        CSimSettingDlg settings(nullptr, *app_);
        settings.compilerEdit()->setText("/usr/bin/gcc");
        settings.buildButton()->click();
        ASSERT_EQ(boxes_.count("シミュレーション用実行ファイルの生成に成功しました"), 1u);
    }

    Boxes boxes_;
    TestDialogs dialogs_;
    std::unique_ptr<CLumasetApp> app_;
    bool ownsVars_ = false;
};

} // namespace

TEST_F(SimulationRun, ValuesArriveInTheTableAndTheGraph) {
    app_->session.simEnd = 10000; // 100 steps
    app_->session.simVars->SetInput(SimVarParameter, "inflow", 0.0, 1.0, "x");
    CSimGraphDlg* graph = monitorLevelWithGraph();
    ASSERT_TRUE(graph);
    app_->session.simVars->SetMonitor(SimVarReturn, "return", false);
    graph->minimumEdit()->setText("0");
    graph->maximumEdit()->setText("120");
    build();

    CSimRunDlg* run = CSimRunDlg::CreateInstance(nullptr, *app_);
    ASSERT_TRUE(run);
    EXPECT_EQ(CSimRunDlg::CreateInstance(nullptr, *app_), nullptr); // one at a time
    run->Open();
    EXPECT_EQ(run->pathEdit()->text().toStdString(), app_->model.sourceFolder.str() + "/__vandor_module");
    // A path wider than the field shows its start; the whole path is the tip.
    EXPECT_EQ(run->pathEdit()->cursorPosition(), 0);
    EXPECT_EQ(run->pathEdit()->toolTip(), run->pathEdit()->text());

    run->runButton()->click();
    ASSERT_TRUE(
        waitFor([&] { return boxes_.count(completed) == 1 && MailslotReader::PendingSamples() == 0; }));
    QApplication::processEvents();
    EXPECT_FALSE(MailslotReader::IsRunning());
    EXPECT_TRUE(waitFor([&] { return !run->IsExecutableRunning(); }));

    // The tank's level is capped at 100 long before step 99; the return value is twice the level.
    EXPECT_EQ(app_->session.simVars->GetValue(app_->session.simVars->FindByName("level")), 100.0);
    EXPECT_EQ(app_->session.simVars->GetValue(app_->session.simVars->FindByName("return")), 200.0);
    EXPECT_EQ(graph->SampleCount(), 100);
    EXPECT_TRUE(graph->isVisible());
    graph->resize(520, 360);
    saveShot(graph, "simulation-graph.png");
    saveShot(run, "simulation-run-dialog.png");

    // Enter and Escape do not close the dialogs; neither does the close box of the run dialog.
    QTest::keyClick(run, Qt::Key_Escape);
    QTest::keyClick(run, Qt::Key_Return);
    run->close();
    EXPECT_TRUE(run->isVisible());
    QTest::keyClick(graph, Qt::Key_Escape);
    EXPECT_TRUE(graph->isVisible());

    // The graph's close button hides it and clears its shown flag.
    graph->closeButton()->click();
    EXPECT_FALSE(graph->isVisible());
    EXPECT_FALSE(app_->session.simVars->IsGraphShown(app_->session.simVars->FindByName("level")));

    // End closes the dialog; the next command makes a new one.
    run->endButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CSimRunDlg::Instance(), nullptr);
    CSimRunDlg* again = CSimRunDlg::CreateInstance(nullptr, *app_);
    EXPECT_TRUE(again);
    again->OnEnd();
}

TEST_F(SimulationRun, StopKillsARunningSimulationAndEndsTheReader) {
    app_->session.simEnd = 1e12; // runs until stopped
    // The level rises by 0.0005 i per step: 90 at step 600, capped at 100 from step 633.
    app_->session.simVars->SetInput(SimVarParameter, "inflow", 2.5, 0.001, "x");
    CSimGraphDlg* graph = monitorLevelWithGraph();
    ASSERT_TRUE(graph);
    graph->minimumEdit()->setText("0");
    graph->maximumEdit()->setText("120");
    build();
    // A run of a trillion steps; the graph shows the first thousand.
    app_->session.simEnd = 100000;

    CSimRunDlg* run = CSimRunDlg::CreateInstance(nullptr, *app_);
    run->Open();
    run->OnRun();
    ASSERT_TRUE(waitFor([&] { return graph->SampleCount() >= 600; }));
    EXPECT_TRUE(run->IsExecutableRunning());
    EXPECT_TRUE(MailslotReader::IsRunning());
    graph->resize(520, 360);
    saveShot(graph, "simulation-graph-running.png");

    run->OnRun(); // ignored while the executable runs
    EXPECT_TRUE(MailslotReader::IsRunning());

    run->stopButton()->click();
    EXPECT_FALSE(run->IsExecutableRunning());
    EXPECT_FALSE(MailslotReader::IsRunning());
    // A stopped run says it was stopped, not that it completed; the reader's box would come queued.
    QTest::qWait(300);
    QApplication::processEvents();
    EXPECT_EQ(boxes_.count("シミュレーションを停止しました"), 1u);
    EXPECT_EQ(boxes_.count(completed), 0u);
    // Stop and End with nothing running tell nothing.
    run->stopButton()->click();
    QTest::qWait(300);
    QApplication::processEvents();
    EXPECT_EQ(boxes_.shown.size(), 2u); // the build's box and the stop's

    // No process of the simulation is left.
    const fs::path exe = fs::path(app_->model.sourceFolder.str()) / "__vandor_module";
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::error_code error;
        fs::path target = fs::read_symlink(entry.path() / "exe", error);
        if (!error) {
            EXPECT_NE(target, exe) << entry.path();
        }
    }
    run->OnEnd();
}

TEST_F(SimulationRun, UnknownNamesAreReportedOncePerRun) {
    MailslotReader::ApplySamples(app_->session, app_->dialogs, {{"ghost", 1.0}, {"ghost", 2.0}, {"spook", 3.0}});
    EXPECT_EQ(boxes_.count("変数がありません: ghost, spook"), 1u);
    MailslotReader::ApplySamples(app_->session, app_->dialogs, {{"ghost", 4.0}});
    EXPECT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(app_->session.simVars->Count(), 0);
}

TEST_F(SimulationRun, RunWithoutAnExecutableNameSaysWhichSettingIsMissing) {
    app_->session.simExeName = "";
    CSimRunDlg* run = CSimRunDlg::CreateInstance(nullptr, *app_);
    ASSERT_TRUE(run);
    run->Open();
    run->runButton()->click();
    EXPECT_EQ(boxes_.count("シミュレーション用実行ファイル名が設定されていません。シミュレーション設定で実行ファイルを生成してください"),
              1u);
    EXPECT_FALSE(run->IsExecutableRunning());
    EXPECT_FALSE(MailslotReader::IsRunning());
    run->OnEnd();
}

namespace {

struct HarnessEnding {
    const char* name;
    const char* script; // the body of a stand-in harness; null: the harness built from the model
    const char* text;   // the one box its ending shows
    const char* title;
};

const HarnessEnding harnessEndings[] = {
    {"normal", nullptr, "シミュレーションを完了しました", "シミュレーション完了"},
    {"exit 3", "exit 3", "シミュレーション用実行ファイルが終了コード 3 で終了しました", "シミュレーション"},
    {"SIGSEGV", "kill -SEGV $$",
     "シミュレーション用実行ファイルがシグナル SIGSEGV (Segmentation fault) で異常終了しました", "シミュレーション"},
    {"SIGFPE", "kill -FPE $$",
     "シミュレーション用実行ファイルがシグナル SIGFPE (Floating point exception) で異常終了しました",
     "シミュレーション"},
};

} // namespace

// Each way a harness ends ends the reader and shows one box that says how; the next Run starts and
// completes, with no box of the run before.
TEST_F(SimulationRun, EachHarnessEndingShowsOneBoxAndTheNextRunStarts) {
    app_->session.simEnd = 1000;
    app_->session.simVars->SetInput(SimVarParameter, "inflow", 0.0, 1.0, "x");
    app_->session.simVars->SetMonitor(SimVarFileLevel, "level", false);
    build();
    const std::string harness = app_->model.sourceFolder.str() + "/__vandor_module";
    CSimRunDlg* run = CSimRunDlg::CreateInstance(nullptr, *app_);
    ASSERT_TRUE(run);
    run->Open();
    auto runUntilEnded = [&](const std::string& program, size_t boxes) {
        run->pathEdit()->setText(QString::fromStdString(program));
        run->runButton()->click();
        EXPECT_TRUE(waitFor([&] {
            std::lock_guard lock(boxes_.mutex);
            return boxes_.shown.size() >= boxes && !MailslotReader::IsRunning() && !run->IsExecutableRunning();
        }));
        // A box that would come late, queued by the reader, has its time to arrive.
        QTest::qWait(500);
        QApplication::processEvents();
    };
    for (const HarnessEnding& ending : harnessEndings) {
        SCOPED_TRACE(ending.name);
        {
            std::lock_guard lock(boxes_.mutex);
            boxes_.shown.clear();
        }
        std::string program = harness;
        if (ending.script) {
            program = app_->model.sourceFolder.str() + "/ending.sh";
            ASSERT_TRUE(TextFile::write(program, std::string("#!/bin/sh\n") + ending.script + "\n"));
            fs::permissions(program, fs::perms::owner_all);
        }
        runUntilEnded(program, 1);
        EXPECT_EQ(boxes_.shown, (std::vector<std::pair<std::string, std::string>>{{ending.text, ending.title}}));
        EXPECT_FALSE(MailslotReader::IsRunning());

        runUntilEnded(harness, 2);
        EXPECT_EQ(boxes_.shown, (std::vector<std::pair<std::string, std::string>>{
                                    {ending.text, ending.title}, {completed, "シミュレーション完了"}}));
    }
    saveShot(run, "simulation-run-after-endings.png");
    run->OnEnd();
}

// A second window of the same user cannot receive while the first one's run goes on: the box says so in
// the user's words; once the first run ends, the second runs.
TEST_F(SimulationRun, AMailslotHeldByAnotherWindowIsNamedForTheUser) {
    std::string error;
    auto other = Mailslot::Reader::create(MailslotReader::mailslotName, &error);
    ASSERT_TRUE(other) << error;
    app_->session.simVars->SetMonitor(SimVarFileLevel, "level", false);
    build();
    CSimRunDlg* run = CSimRunDlg::CreateInstance(nullptr, *app_);
    run->Open();
    run->runButton()->click();
    EXPECT_EQ(boxes_.shown.back(),
              (std::pair<std::string, std::string>{
                  "シミュレーションの値を受け取る口(メールスロット)を、別の Vandor のシミュレーションが使っています。"
                  "そちらのシミュレーションが終わるか、停止または終了されてから、もう一度実行してください",
                  "メールスロット"}));
    EXPECT_FALSE(run->IsExecutableRunning());
    other.reset();
    run->runButton()->click();
    EXPECT_TRUE(waitFor([&] { return boxes_.count(completed) == 1; }));
    run->OnEnd();
}
