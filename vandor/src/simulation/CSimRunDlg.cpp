#include "simulation/CSimRunDlg.h"

#include "Mailslot.h"
#include "PathUtil.h"
#include "Process.h"
#include "mfc/UserDialogs.h"
#include "mfc/QtText.h"
#include "simulation/CSimGraphDlg.h"
#include "simulation/DialogUnits.h"
#include "simulation/KeyFilter.h"
#include "simulation/MailslotReader.h"
#include "simulation/SimVarList.h"
#include "simulation/WindowPlaces.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <optional>
#include <string>

namespace {

CSimRunDlg* instance = nullptr;

} // namespace

CSimRunDlg* CSimRunDlg::CreateInstance(QWidget* parent, SimulationParts parts) {
    if (instance)
        return nullptr;
    instance = new CSimRunDlg(parent, parts);
    return instance;
}

CSimRunDlg* CSimRunDlg::Instance() {
    return instance;
}

CSimRunDlg::CSimRunDlg(QWidget* parent, SimulationParts parts) : QDialog(parent), parts_(parts) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(fromAnsi("シミュレーション実行画面"));
    setFont(QFont("MS PGothic", 9));
    // The template's 85-unit path field showed only the end of a path; the dialog is 120 units wider,
    // all of it given to the path field, and the rest keeps its place (the buttons stay centred).
    constexpr int wider = 120;
    resize(dialogRect(0, 0, 209 + wider, 115).size());
    auto* frame = new QGroupBox(this);
    frame->setGeometry(dialogRect(5, 5, 200 + wider, 75));
    auto* label = new QLabel(fromAnsi("実行モジュール："), this);
    label->setGeometry(dialogRect(20, 21, 50, 8));
    pathEdit_ = new QLineEdit(this);
    pathEdit_->setReadOnly(true);
    pathEdit_->setGeometry(dialogRect(75, 20, 85 + wider, 14));
    auto* reference = new QPushButton("ref", this); // has no action
    reference->setGeometry(dialogRect(170 + wider, 20, 20, 14));
    reference->setAutoDefault(false);
    notes_ = new QLineEdit(this);
    notes_->setGeometry(dialogRect(20, 45, 170 + wider, 25));
    runButton_ = new QPushButton(fromAnsi("実行"), this);
    runButton_->setGeometry(dialogRect(45 + wider / 2, 90, 25, 14));
    stopButton_ = new QPushButton(fromAnsi("停止"), this);
    stopButton_->setGeometry(dialogRect(90 + wider / 2, 90, 25, 14));
    endButton_ = new QPushButton(fromAnsi("終了"), this);
    endButton_->setGeometry(dialogRect(135 + wider / 2, 90, 25, 14));
    for (QPushButton* button : {runButton_, stopButton_, endButton_})
        button->setAutoDefault(false);
    connect(runButton_, &QPushButton::clicked, this, [this] { OnRun(); });
    connect(stopButton_, &QPushButton::clicked, this, [this] { OnStop(); });
    connect(endButton_, &QPushButton::clicked, this, [this] { OnEnd(); });
    watch_ = new QTimer(this);
    watch_->setInterval(300);
    connect(watch_, &QTimer::timeout, this, [this] { watchExecutable(); });
    OnInitDialog();
}

CSimRunDlg::~CSimRunDlg() {
    killExecutable(); // no simulation outlives its dialog
    if (instance == this)
        instance = nullptr;
}

void CSimRunDlg::OnInitDialog() {
    pathEdit_->setText(fromAnsi(PathUtil::join(parts_.model.sourceFolder.str(), parts_.session.simExeName.str())));
    // A path longer than the field shows its start, where the folders are; the whole path is the tip.
    pathEdit_->setCursorPosition(0);
    pathEdit_->setToolTip(pathEdit_->text());
}

void CSimRunDlg::Open() {
    WindowPlaces_placeRunDialog(*this);
    show();
}

bool CSimRunDlg::IsExecutableRunning() {
    // An executable found ended is told as its watch would tell it, never reaped unseen.
    watchExecutable();
    return pid_ >= 0;
}

void CSimRunDlg::killExecutable() {
    if (pid_ < 0)
        return;
    if (!Process::waitFor(pid_, 0)) {
        Process::kill(pid_);
        Process::wait(pid_);
    }
    pid_ = -1;
}

void CSimRunDlg::OnRun() {
    if (IsExecutableRunning())
        return; // a run is going: the press is ignored
    const SimulationSession& session = parts_.session;
    // The executable by its absolute path as the one element of an argument vector: the path is not
    // split or interpreted by anything.
    std::string path = toAnsi(pathEdit_->text());
    if (session.simExeName.IsEmpty() || path.empty()) {
        // Without a name there is nothing to start, and "cannot start" followed by a bare folder or by
        // nothing would leave the user guessing which setting is missing.
        parts_.dialogs.message("シミュレーション用実行ファイル名が設定されていません。シミュレーション設定で実行ファイルを生成してください",
                       "シミュレーション");
        return;
    }
    if (path.front() != '/')
        path = PathUtil::join(parts_.tools.programFolder, path);

    // A reader left from a run that never started its harness ends without a word.
    if (MailslotReader::IsRunning())
        MailslotReader::EndQuietly();
    if (session.simVars)
        for (int i = 0; i < session.simVars->Count(); ++i)
            if (session.simVars->IsMonitor(i) && session.simVars->IsGraphWanted(i))
                if (CSimGraphDlg* graph = session.simVars->GetGraph(i))
                    graph->Reset(session.simStart, session.simEnd, session.simInterval);

    std::string error;
    if (!MailslotReader::Start(parts_.session, parts_.dialogs, &error)) {
        parts_.dialogs.message(error, "メールスロット");
        return;
    }
    Process::RunOptions options;
    options.workingFolder = parts_.tools.programFolder;
    // The harness finds the mailslot's folder where this process made it.
    if (std::string folder = Mailslot::folderEnvironment(); !folder.empty())
        options.environment.push_back(folder);
    pid_ = Process::start({path}, options);
    if (pid_ < 0) {
        MailslotReader::EndQuietly(); // nothing will send to it
        parts_.dialogs.message("シミュレーション用実行ファイルを起動できません: " + path, "シミュレーション");
        return;
    }
    // Until the harness ends; its ending ends the reader and is told in one box.
    watch_->start();
}

void CSimRunDlg::watchExecutable() {
    if (pid_ < 0) {
        watch_->stop();
        return;
    }
    std::optional<Process::Ending> ending = Process::waitForEnding(pid_, 0);
    if (!ending)
        return;
    pid_ = -1;
    watch_->stop();
    if (ending->signal == 0 && ending->exitCode == 0) {
        // A harness that ended well sent "end" (the reader says the run completed); one that did not is
        // finished all the same, and the reader's box says so.
        if (MailslotReader::IsRunning())
            MailslotReader::SendEndMessage();
        return;
    }
    // A failed harness sends no "end": the reader is ended here, and this box alone tells how.
    if (MailslotReader::IsRunning())
        MailslotReader::EndQuietly();
    if (ending->signal != 0)
        parts_.dialogs.message("シミュレーション用実行ファイルがシグナル " + Process::signalName(ending->signal) +
                                   " で異常終了しました",
                               "シミュレーション");
    else
        parts_.dialogs.message("シミュレーション用実行ファイルが終了コード " + std::to_string(ending->exitCode) +
                                   " で終了しました",
                               "シミュレーション");
}

void CSimRunDlg::OnStop() {
    const bool stopped = IsExecutableRunning();
    watch_->stop();
    killExecutable();
    if (MailslotReader::IsRunning())
        MailslotReader::EndQuietly();
    // Only a run that was going ends here: with nothing running there is nothing to tell.
    if (stopped)
        parts_.dialogs.message("シミュレーションを停止しました", "シミュレーション");
}

void CSimRunDlg::OnEnd() {
    OnStop();
    ending_ = true;
    close();
}

void CSimRunDlg::keyPressEvent(QKeyEvent* event) {
    if (!swallowCloseKeys(event))
        QDialog::keyPressEvent(event);
}

void CSimRunDlg::closeEvent(QCloseEvent* event) {
    // The close box does nothing: the dialog closes through End only.
    if (ending_)
        event->accept();
    else
        event->ignore();
}
