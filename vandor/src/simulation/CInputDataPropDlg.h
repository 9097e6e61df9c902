// The input-data property dialog: makes a variable an input and sets its generator, and shows and sets
// the simulation timing. One instance at a time; modeless.
#pragma once

#include <QDialog>

struct SimulationSession;
class QComboBox;
class QLineEdit;

class CInputDataPropDlg : public QDialog {
    Q_OBJECT
public:
    // The generators the harness offers, in list order.
    static const char* const generators[15];

    // The dialog, made when none exists; none when one is open.
    static CInputDataPropDlg* CreateInstance(QWidget* parent, SimulationSession& session);
    static CInputDataPropDlg* Instance();
    void SetVariableKind(int kind) { kind_ = kind; }
    void SetVariableName(const std::string& name) { name_ = name; }
    void Open();
    // Writes the timing and makes the variable an input with the dialog's generator.
    void Apply();

    QLineEdit* intervalEdit() const { return interval_; }
    QComboBox* unitList() const { return unit_; }
    QLineEdit* startEdit() const { return start_; }
    QLineEdit* endEdit() const { return end_; }
    QLineEdit* initialValueEdit() const { return initialValue_; }
    QLineEdit* incrementEdit() const { return increment_; }
    QComboBox* generatorList() const { return generator_; }

private:
    CInputDataPropDlg(QWidget* parent, SimulationSession& session);
    ~CInputDataPropDlg() override;

    QLineEdit* end_;
    QLineEdit* start_;
    QComboBox* unit_;
    QComboBox* generator_;
    QLineEdit* increment_;
    QLineEdit* initialValue_;
    QLineEdit* interval_;
    SimulationSession& session_;
    std::string name_;
    int kind_ = 0;
};
