/*
 * Builds the workbench menus and polls the application object once a second for results to take
 * over. Menu commands run their dialogs from local objects, except model generation, which is
 * opened through a static function. The application object is reached through its instance
 * pointer, which the methods test for null before use. Polling runs in the window's own event
 * loop, so the title and status bar are changed from there.
 */
#include "app/WorkbenchWindow.h"

#include "app/CLumasetApp.h"
#include "app/MessageBoxes.h"
#include "app/QtText.h"
#include "workbench/CDefineSettingDlg.h"
#include "workbench/CModelGenerateDlg.h"
#include "workbench/CModelPropDlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

WorkbenchWindow::WorkbenchWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Vandor"));
    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->addAction(QStringLiteral("新規モデル作成(&N)"), this, &WorkbenchWindow::newModel);
    file->addAction(QStringLiteral("モデルプロパティ(&M)"), this, &WorkbenchWindow::modelProperties);
    file->addSeparator();
    file->addAction(QStringLiteral("終了(&X)"), this, &QWidget::close);
    QMenu* model = menuBar()->addMenu(QStringLiteral("モデル生成(&M)"));
    model->addAction(QStringLiteral("開始(&B)"), this, &WorkbenchWindow::generateModel);
    model->addAction(QStringLiteral("Define設定(&D)"), this, &WorkbenchWindow::defineSettings);
    setCentralWidget(new QLabel(this));
    // Called for its side effect: QMainWindow creates the status bar on first use, so its space is
    // taken before the first message.
    statusBar();
    resize(640, 400);

    // Having the window as parent, the timer is deleted with it and needs no destructor here.
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &WorkbenchWindow::takeHandOvers);
    timer_->start(1000);
}

void WorkbenchWindow::newModel() {
    CModelPropDlg dialog(this, true);
    dialog.exec();
}

void WorkbenchWindow::modelProperties() {
    CModelPropDlg dialog(this, false);
    dialog.exec();
}

void WorkbenchWindow::generateModel() {
    CLumasetApp* app = CLumasetApp::instance();
    // A missing application object and an empty source folder get the same message, and the
    // generation dialog stays closed.
    if (app && !app->sourceFolder.IsEmpty())
        CModelGenerateDlg::open(this);
    else
        showMessageBox("BMﾌｧｲﾙを指定してください.", "Vandor");
}

void WorkbenchWindow::defineSettings() {
    CDefineSettingDlg dialog(this);
    dialog.exec();
}

void WorkbenchWindow::takeHandOvers() {
    CLumasetApp* app = CLumasetApp::instance();
    if (!app)
        return;
    // Old simulation marks are cleared before a pending diagram is taken over in the same tick.
    if (app->takeSimulationMarksStale())
        app->clearSimulationMarks();
    app->modelChanged = false;
    // Empty when no diagram is pending; the current file, title and status bar then stay as they
    // are.
    CString diagram = app->takePendingDiagram();
    if (!diagram.IsEmpty()) {
        app->currentFile = diagram;
        setWindowTitle(fromAnsi(diagram.str()) + QStringLiteral(" - Vandor"));
        statusBar()->showMessage(fromAnsi(diagram.str()));
    }
}

void WorkbenchWindow::closeEvent(QCloseEvent* event) {
    // The settings are saved before the base class handles the close, and the result is not looked
    // at, so a failed save does not hold the window open.
    if (CLumasetApp* app = CLumasetApp::instance())
        app->SaveIni();
    QMainWindow::closeEvent(event);
}
