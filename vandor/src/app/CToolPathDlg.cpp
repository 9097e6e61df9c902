#include "app/CToolPathDlg.h"

#include "ProfileFile.h"
#include "app/CLumasetApp.h"
#include "mfc/UserDialogs.h"
#include "mfc/QtText.h"
#include "simulation/DialogUnits.h"
#include "simulation/KeyFilter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The gcc offered when none is set.
constexpr const char* defaultGcc = "/usr/bin/gcc";

} // namespace

CToolPathDlg::CToolPathDlg(QWidget* parent, CLumasetApp& app) : QDialog(parent), app_(app) {
    setWindowTitle(fromAnsi("ｴﾃﾞｨﾀ,GCCﾊﾟｽ指定"));
    resize(dialogRect(0, 0, 260, 80).size());
    (new QLabel(fromAnsi("ｴﾃﾞｨﾀﾊﾟｽ"), this))->setGeometry(dialogRect(7, 12, 40, 8));
    editor_ = new QLineEdit(this);
    editor_->setGeometry(dialogRect(50, 10, 170, 14));
    auto* browseEditor = new QPushButton(fromAnsi("参照"), this);
    browseEditor->setGeometry(dialogRect(225, 10, 28, 14));
    (new QLabel(fromAnsi("GCCﾊﾟｽ"), this))->setGeometry(dialogRect(7, 32, 40, 8));
    gcc_ = new QLineEdit(this);
    gcc_->setGeometry(dialogRect(50, 30, 170, 14));
    auto* browseGcc = new QPushButton(fromAnsi("参照"), this);
    browseGcc->setGeometry(dialogRect(225, 30, 28, 14));
    auto* ok = new QPushButton(fromAnsi("OK"), this);
    ok->setGeometry(dialogRect(140, 58, 50, 14));
    auto* cancel = new QPushButton(fromAnsi("ｷｬﾝｾﾙ"), this);
    cancel->setGeometry(dialogRect(200, 58, 50, 14));
    for (QPushButton* button : {browseEditor, browseGcc, ok, cancel})
        button->setAutoDefault(false);
    connect(browseEditor, &QPushButton::clicked, this, [this] { browse(editor_); });
    connect(browseGcc, &QPushButton::clicked, this, [this] { browse(gcc_); });
    connect(ok, &QPushButton::clicked, this, &CToolPathDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CToolPathDlg::OnCancel);
    OnInitDialog();
}

void CToolPathDlg::OnInitDialog() {
    const ToolPaths& tools = app_.tools;
    // A setting carried over from a Windows installation names no program here.
    editor_->setText(tools.editorPath == CString("notepad.exe") ? QString()
                                                                : fromAnsi(tools.editorPath.str()));
    gcc_->setText(fromAnsi(tools.gccPath.IsEmpty() ? std::string(defaultGcc) : tools.gccPath.str()));
}

void CToolPathDlg::browse(QLineEdit* edit) {
    const std::string chosen = app_.dialogs.chooseProgram(this, toAnsi(edit->text()));
    if (!chosen.empty())
        edit->setText(fromAnsi(chosen));
}

void CToolPathDlg::OnOK() {
    std::string editor = toAnsi(editor_->text());
    std::string gcc = toAnsi(gcc_->text());
    // A line break would end the setting's line and the rest would be read as settings of their own.
    if (ProfileFile::holdsLineBreak(editor) || ProfileFile::holdsLineBreak(gcc)) {
        app_.dialogs.message(toAnsi(QStringLiteral("パスに改行を含めることはできません。設定は変更していません。")),
                       "Vandor");
        return;
    }
    // No editor: files open with the desktop's handler.
    app_.tools.editorPath = editor;
    if (!gcc.empty())
        app_.tools.gccPath = gcc;
    std::string setup = app_.tools.workingPath("setup.ini");
    ProfileFile::writeString(setup, "editor path", "PATH", editor);
    ProfileFile::writeString(setup, "gcc path", "PATH", gcc);
    // The script follows the text as typed: an empty one runs the gcc found on PATH.
    app_.WritePrepexpBat(CString(gcc));
    accept();
}

void CToolPathDlg::OnCancel() {
    reject();
}

void CToolPathDlg::keyPressEvent(QKeyEvent* event) {
    if (!swallowCloseKeys(event))
        QDialog::keyPressEvent(event);
}
