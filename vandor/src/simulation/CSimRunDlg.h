// The run dialog: starts the simulation executable with the mailslot reader, stops it, and closes only
// through End. One instance at a time.
#pragma once

#include "simulation/SimulationParts.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTimer;

class CSimRunDlg : public QDialog {
    Q_OBJECT
public:
    // The dialog, made when none exists; none when one is open (the command then does nothing).
    static CSimRunDlg* CreateInstance(QWidget* parent, SimulationParts parts);
    static CSimRunDlg* Instance();
    // Shows the window with the executable's path.
    void Open();

    void OnRun();
    void OnStop();
    void OnEnd();

    // True while the started executable has not ended; one that has is told in its box first.
    bool IsExecutableRunning();

    QLineEdit* pathEdit() const { return pathEdit_; }
    QPushButton* runButton() const { return runButton_; }
    QPushButton* stopButton() const { return stopButton_; }
    QPushButton* endButton() const { return endButton_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CSimRunDlg(QWidget* parent, SimulationParts parts);
    ~CSimRunDlg() override;
    void OnInitDialog();
    // Ends the executable (when it still runs) and reaps it.
    void killExecutable();
    // Once the executable has ended: ends the reader and shows the one box that tells how it ended.
    void watchExecutable();

    SimulationParts parts_;
    QLineEdit* pathEdit_;
    QLineEdit* notes_;
    QPushButton* runButton_;
    QPushButton* stopButton_;
    QPushButton* endButton_;
    int pid_ = -1; // the executable started last, -1 when none
    QTimer* watch_;
    bool ending_ = false;
};
