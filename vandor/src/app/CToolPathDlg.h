// The tool paths dialog "ｴﾃﾞｨﾀ,GCCﾊﾟｽ指定": the editor that shows sources and error lists and the gcc
// that preprocesses the sources. OK stores both in the application's tool paths and in setup.ini and
// rewrites the preprocessing script. Enter and Escape do not close it.
#pragma once

#include <QDialog>

class CLumasetApp;
class QLineEdit;

class CToolPathDlg : public QDialog {
    Q_OBJECT
public:
    CToolPathDlg(QWidget* parent, CLumasetApp& app);

    QLineEdit* editorEdit() const { return editor_; }
    QLineEdit* gccEdit() const { return gcc_; }

    void OnOK();
    void OnCancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnInitDialog();
    void browse(QLineEdit* edit);

    CLumasetApp& app_;
    QLineEdit* editor_;
    QLineEdit* gcc_;
};
