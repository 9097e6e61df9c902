// The input-data, monitor and settings dialogs.
#include "app/CLumasetApp.h"
#include "simulation/CInputDataPropDlg.h"
#include "simulation/CMonitorPropDlg.h"
#include "simulation/CSimGraphDlg.h"
#include "simulation/CSimRunDlg.h"
#include "simulation/CSimSettingDlg.h"
#include "simulation/SimVarList.h"

#include "ProfileFile.h"
#include "TestDialogs.h"
#include "TestSupport/ScratchFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Gives each test an application over its own scratch work folder and a variable table that is
// sure to exist. The dialogs work on app_->session, so what one dialog applies is what the next
// one opened in the same test shows.
class PropertyDialogs : public testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<CLumasetApp>((scratch_ / "work").string(), &dialogs_);
        // A table is made only when the session came without one. ownsVars_ records that, so
        // TearDown deletes just what was created here.
        if (!app_->session.simVars) {
            app_->session.simVars = new SimVarList;
            ownsVars_ = true;
        }
    }
    void TearDown() override {
        // The dialogs are reached through Instance() and can outlast a test that stopped at a
        // failed assertion. One left open would make CreateInstance return null in the next test.
        for (QDialog* open :
             std::initializer_list<QDialog*>{CInputDataPropDlg::Instance(), CMonitorPropDlg::Instance()})
            if (open)
                open->close();
        // No event loop runs here, so deferred deletions are delivered by hand, while the session
        // the dialogs were given still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The graph windows go before the table because the loop reads their pointers from it. A
        // variable without a graph gives null, which delete accepts.
        for (int i = 0; i < app_->session.simVars->Count(); ++i)
            delete app_->session.simVars->GetGraph(i);
        if (ownsVars_) {
            delete app_->session.simVars;
            // Cleared before app_ is reset, so the session holds no pointer to a deleted table
            // while the application is destroyed.
            app_->session.simVars = nullptr;
        }
        app_.reset();
    }

    // Kind and name are set before Open, so the fields read afterwards belong to that variable. An
    // earlier input dialog must be closed first, since CreateInstance gives null while one exists.
    CInputDataPropDlg* openInput(const char* name) {
        CInputDataPropDlg* dialog = CInputDataPropDlg::CreateInstance(nullptr, app_->session);
        EXPECT_TRUE(dialog);
        dialog->SetVariableKind(SimVarParameter);
        dialog->SetVariableName(name);
        dialog->Open();
        return dialog;
    }
    // Same order as openInput, for a file-level variable. It passes no parent, so a test that
    // needs one creates the dialog itself.
    CMonitorPropDlg* openMonitor(const char* name) {
        CMonitorPropDlg* dialog = CMonitorPropDlg::CreateInstance(nullptr, app_->session);
        EXPECT_TRUE(dialog);
        dialog->SetVariableKind(SimVarFileLevel);
        dialog->SetVariableName(name);
        dialog->Open();
        return dialog;
    }
    // Delivers the deferred deletion at once, so the next CreateInstance can succeed in the same
    // test. Treat the pointer as dead after this call.
    static void closeNow(QDialog* dialog) {
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declared before app_, which is given a path in this folder and a pointer to dialogs_.
    // Members are destroyed in reverse order, so both outlast the application.
    TestSupport::ScratchFolder scratch_{"vandor-dialogs"};
    TestDialogs dialogs_;
    std::unique_ptr<CLumasetApp> app_;
    bool ownsVars_ = false;
};

} // namespace

// Follows one variable from the default fields through Apply into the table and back into a
// reopened dialog. Interval and unit are stored in the session and not per variable, which is why
// the monitor dialog of another variable shows them too.
TEST_F(PropertyDialogs, InputDialogForANewVariableAddsItAsAnInput) {
    CInputDataPropDlg* dialog = openInput("speed");
    EXPECT_EQ(CInputDataPropDlg::CreateInstance(nullptr, app_->session), nullptr); // one at a time
    EXPECT_EQ(dialog->initialValueEdit()->text(), "0");
    EXPECT_EQ(dialog->incrementEdit()->text(), "0");
    EXPECT_EQ(dialog->generatorList()->currentText(), "x");
    EXPECT_EQ(dialog->intervalEdit()->text(), "100");
    EXPECT_EQ(dialog->endEdit()->text(), "10000");
    EXPECT_EQ(dialog->unitList()->currentText(), "msec");
    fs::create_directories(GUI_SHOT_DIR);
    dialog->grab().save(QString(GUI_SHOT_DIR) + "/simulation-input-dialog.png");

    dialog->initialValueEdit()->setText("2");
    dialog->incrementEdit()->setText("0.1");
    dialog->generatorList()->setCurrentText("sin(x)");
    dialog->intervalEdit()->setText("0.5");
    dialog->unitList()->setCurrentText("sec");
    dialog->Apply();
    closeNow(dialog);
    ASSERT_EQ(app_->session.simVars->Count(), 1);
    EXPECT_TRUE(app_->session.simVars->IsInput(0));
    EXPECT_EQ(app_->session.simVars->GetKind(0), SimVarParameter);
    EXPECT_EQ(app_->session.simVars->GetInitialValue(0), 2.0);
    // The exact comparison holds because the text "0.1" and the literal round to the same double.
    // A detour through float would give about 0.1000000015 and fail.
    EXPECT_EQ(app_->session.simVars->GetIncrement(0), 0.1);
    EXPECT_EQ(*app_->session.simVars->GetGenerator(0), "sin(x)");
    EXPECT_EQ(app_->session.simInterval, 0.5);
    EXPECT_EQ(app_->session.simUnit, "sec");

    // The other dialog shows the new timing; the input dialog shows the stored generator.
    CMonitorPropDlg* monitor = openMonitor("level");
    EXPECT_EQ(monitor->intervalEdit()->text(), "0.5");
    EXPECT_EQ(monitor->unitList()->currentText(), "sec");
    closeNow(monitor);
    dialog = openInput("speed");
    // Stored numbers come back with six decimals, so the typed "2" reads "2.000000", while a new
    // variable starts with a plain "0".
    EXPECT_EQ(dialog->initialValueEdit()->text(), "2.000000");
    EXPECT_EQ(dialog->incrementEdit()->text(), "0.100000");
    EXPECT_EQ(dialog->generatorList()->currentText(), "sin(x)");
    closeNow(dialog);
}

TEST_F(PropertyDialogs, TextsThatBeginNoItemLeaveTheFirstItemSelected) {
    // Generator and unit are set directly in the table and the session, since the point is how the
    // dialog shows stored texts that its lists do not offer.
    app_->session.simVars->SetInput(SimVarParameter, "a", 0, 0, "cube(x)");
    app_->session.simUnit = "hours";
    CInputDataPropDlg* dialog = openInput("a");
    EXPECT_EQ(dialog->generatorList()->currentText(), "x");
    EXPECT_EQ(dialog->unitList()->currentText(), "msec");
    dialog->startEdit()->setText("not a number");
    dialog->Apply();
    EXPECT_EQ(app_->session.simStart, 0.0);
    closeNow(dialog);
}

// Each Apply brings the graph window in line with the boxes: wanted and shown makes a visible one,
// not wanted destroys it, wanted and hidden makes one that stays invisible.
TEST_F(PropertyDialogs, MonitorGraphIsCreatedShownHiddenAndDestroyed) {
    CMonitorPropDlg* dialog = openMonitor("level");
    EXPECT_FALSE(dialog->graphCheck()->isChecked());
    EXPECT_FALSE(dialog->showCheck()->isChecked());
    EXPECT_FALSE(dialog->hideCheck()->isChecked());
    fs::create_directories(GUI_SHOT_DIR);
    dialog->grab().save(QString(GUI_SHOT_DIR) + "/simulation-monitor-dialog.png");

    // The two graph-display boxes act as one choice.
    dialog->showCheck()->click();
    EXPECT_TRUE(dialog->showCheck()->isChecked());
    EXPECT_FALSE(dialog->hideCheck()->isChecked());
    dialog->hideCheck()->click();
    EXPECT_FALSE(dialog->showCheck()->isChecked());
    EXPECT_TRUE(dialog->hideCheck()->isChecked());
    dialog->showCheck()->click();

    dialog->graphCheck()->setChecked(true);
    dialog->Apply();
    int index = app_->session.simVars->FindByName("level");
    ASSERT_GE(index, 0);
    EXPECT_TRUE(app_->session.simVars->IsMonitor(index));
    EXPECT_TRUE(app_->session.simVars->IsGraphWanted(index));
    EXPECT_TRUE(app_->session.simVars->IsGraphShown(index));
    CSimGraphDlg* graph = app_->session.simVars->GetGraph(index);
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->isVisible());
    // Puts samples into this window, so that the count of 0 further down proves a new graph and
    // not the old one brought back.
    graph->AddValues({1, 2});

    dialog->graphCheck()->setChecked(false);
    dialog->Apply();
    EXPECT_EQ(app_->session.simVars->GetGraph(index), nullptr); // destroyed
    dialog->graphCheck()->setChecked(true);
    dialog->hideCheck()->click();
    dialog->Apply();
    // Fetched again because the earlier Apply destroyed the window this pointer referred to.
    graph = app_->session.simVars->GetGraph(index);
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->SampleCount(), 0); // a new, empty one
    EXPECT_FALSE(graph->isVisible());
    EXPECT_FALSE(app_->session.simVars->IsGraphShown(index));

    // The timer shows the latest value.
    app_->session.simVars->SetValue(index, 42.5);
    // Called directly, so the test need not wait for a real timer tick.
    dialog->OnTimer();
    EXPECT_EQ(dialog->valueEdit()->text(), "42.500000");
    closeNow(dialog);

    // Reopened, the dialog shows the stored graph settings.
    dialog = openMonitor("level");
    EXPECT_TRUE(dialog->graphCheck()->isChecked());
    EXPECT_FALSE(dialog->showCheck()->isChecked());
    EXPECT_TRUE(dialog->hideCheck()->isChecked());
    closeNow(dialog);
}

// Each window names its variable in a title it is wide enough to show; a graph does not stand under the run
// dialog.
TEST_F(PropertyDialogs, WindowsNameTheirVariableAndGraphsStayClearOfTheRunDialog) {
    // Parent for the monitor and run dialogs. The run dialog must end up inside this 800 by 600
    // rectangle.
    QWidget main;
    main.setGeometry(100, 100, 800, 600);
    main.show();
    // Measures the title in the application font. The frame's icon and buttons are not counted.
    auto titleFits = [](QWidget& window) {
        return window.width() > QFontMetrics(QApplication::font()).horizontalAdvance(window.windowTitle());
    };
    CInputDataPropDlg* input = openInput("speed");
    EXPECT_EQ(input->windowTitle(), QString::fromUtf8("入力データプロパティ - speed"));
    EXPECT_TRUE(titleFits(*input));
    closeNow(input);

    CMonitorPropDlg* monitor = CMonitorPropDlg::CreateInstance(&main, app_->session);
    monitor->SetVariableKind(SimVarFileLevel);
    monitor->SetVariableName("level");
    monitor->Open();
    EXPECT_EQ(monitor->windowTitle(), QString::fromUtf8("モニタプロパティ - level"));
    EXPECT_TRUE(titleFits(*monitor));
    monitor->graphCheck()->setChecked(true);
    monitor->showCheck()->click();
    monitor->Apply();
    closeNow(monitor);
    // Closing the monitor dialog leaves the graph alive, so it is reached through the variable's
    // record.
    CSimGraphDlg* graph = app_->session.simVars->GetGraph(app_->session.simVars->FindByName("level"));
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->windowTitle(), QString::fromUtf8("シミュレーション結果グラフ - level"));
    EXPECT_TRUE(titleFits(*graph));

    CSimRunDlg* run = CSimRunDlg::CreateInstance(&main, *app_);
    ASSERT_TRUE(run);
    run->Open();
    // Checked together with the geometry, so that hiding the graph cannot pass for keeping it
    // clear of the run dialog.
    EXPECT_TRUE(graph->isVisible());
    EXPECT_FALSE(graph->geometry().intersects(run->geometry()));
    EXPECT_TRUE(main.geometry().contains(run->geometry()));
    run->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The record is cleared before the delete, otherwise TearDown would find the pointer and
    // delete the graph a second time.
    app_->session.simVars->SetGraph(app_->session.simVars->FindByName("level"), nullptr);
    delete graph;
}

// A dialog has its fields filled once constructed, hence three of them: for an empty table, for a
// filled one and for a changed setup.ini.
TEST_F(PropertyDialogs, SettingsDialogListsTheVariablesAndKeepsTheCompilerPath) {
    CSimSettingDlg empty(nullptr, *app_);
    EXPECT_EQ(empty.inputEdit()->text(), "");
    EXPECT_EQ(empty.compilerEdit()->text().toStdString(), app_->tools.gccPath.str()); // nothing in setup.ini
    EXPECT_EQ(app_->session.compilerBatPath, app_->tools.programFolder + "/__vandor_compiler.sh");
    EXPECT_EQ(app_->session.linkerBatPath, app_->tools.programFolder + "/__vandor_linker.sh");

    // x is only an input, m only a monitor and y both, so y stands in both lists. Names follow the
    // table order x, m, y.
    app_->session.simVars->SetInput(SimVarParameter, "x", 0, 0, "x");
    app_->session.simVars->SetMonitor(SimVarFileLevel, "m", false);
    app_->session.simVars->SetInput(SimVarParameter, "y", 0, 0, "x");
    app_->session.simVars->SetMonitor(SimVarParameter, "y", false);
    CSimSettingDlg dialog(nullptr, *app_);
    EXPECT_EQ(dialog.inputEdit()->text(), "x,y");
    EXPECT_EQ(dialog.monitorEdit()->text(), "m,y");
    fs::create_directories(GUI_SHOT_DIR);
    dialog.grab().save(QString(GUI_SHOT_DIR) + "/simulation-settings-dialog.png");

    // Enter and Escape do not close it; "閉じる" writes whatever the edit holds, also nothing.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    dialog.compilerEdit()->setText("");
    dialog.OnClose();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const std::string setup = app_->tools.workingPath("setup.ini");
    EXPECT_TRUE(fs::exists(setup));
    // The default "unset" tells a stored empty path from a missing entry, which would also look
    // like nothing.
    EXPECT_EQ(ProfileFile::getString(setup, "build tool path", "PATH", "unset", 260), "");

    // Written past the dialog, so the next one can only have this path from the file.
    ProfileFile::writeString(setup, "build tool path", "PATH", std::string("/opt/gcc/bin/gcc"));
    CSimSettingDlg again(nullptr, *app_);
    EXPECT_EQ(again.compilerEdit()->text(), "/opt/gcc/bin/gcc");
}
