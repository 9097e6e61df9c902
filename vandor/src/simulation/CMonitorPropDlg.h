// The monitor property dialog: makes a variable a monitor, decides whether it has a result graph and
// whether that graph shows, shows the variable's latest value every 100 ms, and shows and sets the
// simulation timing. One instance at a time; modeless.
#pragma once

#include <QDialog>

class QCheckBox;
struct SimulationSession;
class QComboBox;
class QLineEdit;

class CMonitorPropDlg : public QDialog {
    Q_OBJECT
public:
    static CMonitorPropDlg* CreateInstance(QWidget* parent, SimulationSession& session);
    static CMonitorPropDlg* Instance();
    void SetVariableKind(int kind) { kind_ = kind; }
    void SetVariableName(const std::string& name) { name_ = name; }
    void Open();
    void Apply();
    // The timer's work: the latest value into the value edit.
    void OnTimer();

    QLineEdit* intervalEdit() const { return interval_; }
    QComboBox* unitList() const { return unit_; }
    QLineEdit* startEdit() const { return start_; }
    QLineEdit* endEdit() const { return end_; }
    QLineEdit* valueEdit() const { return value_; }
    QCheckBox* graphCheck() const { return graph_; }
    QCheckBox* showCheck() const { return show_; }
    QCheckBox* hideCheck() const { return hide_; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    CMonitorPropDlg(QWidget* parent, SimulationSession& session);
    ~CMonitorPropDlg() override;

    QLineEdit* start_;
    QLineEdit* end_;
    QComboBox* unit_;
    QCheckBox* hide_;
    QCheckBox* show_;
    QCheckBox* graph_;
    QLineEdit* value_;
    QLineEdit* interval_;
    SimulationSession& session_;
    std::string name_;
    int kind_ = 0;
    int timer_ = 0;
};
