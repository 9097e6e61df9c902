// The small progress window "モデル生成中": one line of text, and a "終了" button while the converter
// runs. At most one exists. A model generation shows its steps in it; a converter run is started in it
// and ends it. Lives on the UI thread only; workers post their texts to it.
#pragma once

#include "workbench/ConverterRun.h"

#include <QDialog>
#include <memory>
#include <string>
#include <thread>

class QLineEdit;
class UserDialogs;
class QPushButton;

class CProgressDlg : public QDialog {
    Q_OBJECT
public:
    // A new progress window when none exists, else null. It deletes itself when closed. A converter that
    // fails or is stopped is told through `dialogs`.
    static CProgressDlg* create(QWidget* parent, UserDialogs& dialogs);
    static CProgressDlg* instance();
    ~CProgressDlg() override;

    void setText(const QString& text);
    QString text() const;

    // Runs the converter on a thread of its own; the window closes when the converter has ended.
    void startConverter(const ConverterRequest& request);
    bool converterRunning() const;
    // Ends the window (after the converter thread, when one runs, has ended).
    void finish();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    CProgressDlg(QWidget* parent, UserDialogs& dialogs);

    UserDialogs& dialogs_;
    QLineEdit* textEdit_;
    QPushButton* stopButton_;
    std::unique_ptr<ConverterRun> converter_;
    std::string converterModel_;  // the model it writes
    std::thread converterThread_;
    bool ending_ = false;
};
