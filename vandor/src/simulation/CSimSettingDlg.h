// The simulation settings dialog: shows the inputs and monitors, holds the compiler's path and runs the
// build. Modal.
#pragma once

#include "simulation/SimulationParts.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class CSimSettingDlg : public QDialog {
    Q_OBJECT
public:
    CSimSettingDlg(QWidget* parent, SimulationParts parts);

    // The names of the inputs and of the monitors, in table order, joined by ",".
    std::string InputNames() const;
    std::string MonitorNames() const;

    void OnBuild();
    void OnBrowse();
    // Writes the compiler's path to setup.ini and closes the dialog with OK.
    void OnClose();

    QLineEdit* inputEdit() const { return inputs_; }
    QLineEdit* monitorEdit() const { return monitors_; }
    QLineEdit* compilerEdit() const { return compiler_; }
    QPushButton* buildButton() const { return build_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnInitDialog();

    SimulationParts parts_;
    QLineEdit* compiler_;
    QLineEdit* monitors_;
    QLineEdit* inputs_;
    QPushButton* build_;
};
