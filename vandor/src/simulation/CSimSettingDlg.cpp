/*
 * Shows which variables are inputs and monitors, lets the user edit the compiler path, and starts
 * the build with it. Opening the dialog fills the fields from the session and setup.ini and also
 * stores the two script paths in the session. Build takes the path straight from the edit, so it
 * need not be saved first. The close button saves it and ends the dialog only if that succeeds.
 */
#include "simulation/CSimSettingDlg.h"

#include "PathUtil.h"
#include "ProfileFile.h"
#include "mfc/UserDialogs.h"
#include "mfc/QtText.h"
#include "simulation/DialogUnits.h"
#include "simulation/KeyFilter.h"
#include "simulation/SimVarList.h"
#include "simulation/SimulationBuild.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Reading in OnInitDialog and writing in OnClose share this file and section, so a saved path is
// found again at the next opening.
const char* const setupFile = "setup.ini";
const char* const toolSection = "build tool path";

// Walks the table once and asks the given member function about each row, so one loop serves both
// roles. Rows a, b and c with b refused give "a,c", and a null table gives an empty text.
std::string joinedNames(const SimVarList* vars, bool (SimVarList::*role)(int) const) {
    std::string text;
    if (!vars)
        return text;
    for (int i = 0; i < vars->Count(); ++i)
        if ((vars->*role)(i)) {
            if (!text.empty())
                text += ',';
            text += vars->GetName(i)->str();
        }
    return text;
}

} // namespace

CSimSettingDlg::CSimSettingDlg(QWidget* parent, SimulationParts parts) : QDialog(parent), parts_(parts) {
    setWindowTitle(fromAnsi("シミュレーション設定ダイアログ"));
    setFont(QFont("MS PGothic", 9));
    resize(dialogRect(0, 0, 309, 150).size());
    (new QGroupBox(this))->setGeometry(dialogRect(5, 5, 300, 110));
    (new QLabel(fromAnsi("入力データ："), this))->setGeometry(dialogRect(10, 20, 37, 8));
    inputs_ = new QLineEdit(this);
    inputs_->setReadOnly(true);
    inputs_->setGeometry(dialogRect(50, 19, 250, 14));
    (new QLabel(fromAnsi("モニタ項目："), this))->setGeometry(dialogRect(10, 40, 36, 8));
    monitors_ = new QLineEdit(this);
    monitors_->setReadOnly(true);
    monitors_->setGeometry(dialogRect(50, 40, 250, 14));
    (new QLabel(fromAnsi("ｺﾝﾊﾟｲﾗﾊﾟｽ："), this))->setGeometry(dialogRect(10, 60, 37, 8));
    compiler_ = new QLineEdit(this);
    compiler_->setGeometry(dialogRect(50, 60, 225, 14));
    auto* browse = new QPushButton(fromAnsi("参照..."), this);
    browse->setGeometry(dialogRect(280, 60, 20, 15));
    build_ = new QPushButton(fromAnsi("ビルド"), this);
    build_->setGeometry(dialogRect(240, 90, 50, 14));
    auto* close = new QPushButton(fromAnsi("閉じる"), this);
    close->setGeometry(dialogRect(240, 125, 50, 15));
    // Without this, Enter in the path edit could press one of the buttons, such as the one that
    // opens the file chooser.
    for (QPushButton* button : {browse, build_, close})
        button->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(build_, &QPushButton::clicked, this, [this] { OnBuild(); });
    connect(close, &QPushButton::clicked, this, [this] { OnClose(); });
    OnInitDialog();
}

std::string CSimSettingDlg::InputNames() const {
    return joinedNames(parts_.session.simVars, &SimVarList::IsInput);
}

std::string CSimSettingDlg::MonitorNames() const {
    return joinedNames(parts_.session.simVars, &SimVarList::IsMonitor);
}

void CSimSettingDlg::OnInitDialog() {
    SimulationSession& session = parts_.session;
    const ToolPaths& tools = parts_.tools;
    // These are set again at each opening, from the program folder, and replace what the session
    // held.
    session.compilerBatPath = PathUtil::join(tools.programFolder, SimulationBuild::compilerScriptName);
    session.linkerBatPath = PathUtil::join(tools.programFolder, SimulationBuild::linkerScriptName);
    inputs_->setText(fromAnsi(InputNames()));
    monitors_->setText(fromAnsi(MonitorNames()));
    // A missing or empty entry falls back to the tools' own gcc path, so an emptied edit that was
    // saved shows that default next time.
    std::string path = ProfileFile::getString(tools.workingPath(setupFile), toolSection, "PATH", "", 260);
    compiler_->setText(fromAnsi(path.empty() ? tools.gccPath.str() : path));
}

void CSimSettingDlg::OnBuild() {
    // The build runs here, on the UI thread: the dialog waits for it.
    SimulationBuild::Build(parts_, toAnsi(compiler_->text()));
}

// An empty answer from the chooser leaves the path as it was. A chosen one goes into the edit only
// and reaches setup.ini through OnClose.
void CSimSettingDlg::OnBrowse() {
    const std::string path = parts_.dialogs.chooseFileToOpen(this, std::string(), std::string());
    if (!path.empty())
        compiler_->setText(fromAnsi(path));
}

// When writing fails, the dialog stays open after the message, so the typed path is kept and can
// be corrected.
void CSimSettingDlg::OnClose() {
    if (!ProfileFile::writeString(parts_.tools.workingPath(setupFile), toolSection, "PATH", toAnsi(compiler_->text()))) {
        parts_.dialogs.message(toAnsi(QStringLiteral("コンパイラのパスを保存できません(改行を含むパスは保存できません)。")),
                       "Vandor");
        return;
    }
    accept();
}

// Keys that swallowCloseKeys takes stop here; the others get QDialog's usual handling.
void CSimSettingDlg::keyPressEvent(QKeyEvent* event) {
    if (!swallowCloseKeys(event))
        QDialog::keyPressEvent(event);
}
