/*
 * Makes one variable a monitor, shows its current value and manages its graph window, next to the
 * session's timing. Kind and name are set first, then Open fills the fields and starts a timer
 * that keeps the value current. Apply stores the choices in the session's variable list and
 * creates, deletes, shows or hides the graph to match. The list holds the pointer to the graph, so
 * the graph can outlast this dialog, which deletes itself when closed.
 */
#include "simulation/CMonitorPropDlg.h"

#include "mfc/QtText.h"
#include "simulation/CSimGraphDlg.h"
#include "simulation/DialogUnits.h"
#include "simulation/SimVarList.h"
#include "simulation/SimulationSession.h"
#include "simulation/TimingFields.h"
#include "simulation/WindowPlaces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimerEvent>

namespace {

// Non-null from CreateInstance until the destructor runs, which keeps the dialog to one at a time.
CMonitorPropDlg* instance = nullptr;

} // namespace

// Returns null instead of the existing dialog, so a caller can tell a new dialog, which still
// needs its kind and name, from one in use.
CMonitorPropDlg* CMonitorPropDlg::CreateInstance(QWidget* parent, SimulationSession& session) {
    if (instance)
        return nullptr;
    instance = new CMonitorPropDlg(parent, session);
    return instance;
}

CMonitorPropDlg* CMonitorPropDlg::Instance() {
    return instance;
}

CMonitorPropDlg::CMonitorPropDlg(QWidget* parent, SimulationSession& session)
    : QDialog(parent), session_(session) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(fromAnsi("モニタプロパティ"));
    setFont(QFont("MS PGothic", 9));
    resize(dialogRect(0, 0, 95, 185).size());
    const struct {
        const char* text;
        int y;
        int width;
    } labels[] = {{"演算間隔：", 10, 32}, {"単位：", 30, 18}, {"開始時間：", 50, 32},
                  {"終了時間", 70, 28},   {"値：", 90, 11},   {"グラフ表示：", 130, 36}};
    for (const auto& label : labels)
        (new QLabel(fromAnsi(label.text), this))->setGeometry(dialogRect(5, label.y, label.width, 8));
    interval_ = new QLineEdit(this);
    interval_->setGeometry(dialogRect(45, 10, 40, 14));
    unit_ = new QComboBox(this);
    unit_->addItems({"msec", "sec"});
    unit_->setGeometry(dialogRect(45, 30, 48, 14));
    start_ = new QLineEdit(this);
    start_->setGeometry(dialogRect(45, 50, 40, 14));
    end_ = new QLineEdit(this);
    end_->setGeometry(dialogRect(45, 70, 40, 14));
    value_ = new QLineEdit(this);
    // The timer rewrites this field, and Apply never reads it.
    value_->setReadOnly(true);
    value_->setGeometry(dialogRect(45, 90, 40, 14));
    graph_ = new QCheckBox(fromAnsi("グラフモニター追加："), this);
    graph_->setLayoutDirection(Qt::RightToLeft); // text on the left
    graph_->setGeometry(dialogRect(5, 110, 75, 10));
    show_ = new QCheckBox(fromAnsi("する"), this);
    show_->setGeometry(dialogRect(45, 130, 25, 8));
    hide_ = new QCheckBox(fromAnsi("しない"), this);
    hide_->setGeometry(dialogRect(45, 145, 30, 8));
    // The two behave as one choice, but either may start unchecked.
    connect(show_, &QCheckBox::clicked, this, [this] {
        // A click on the box already checked would uncheck it, so it is set again. setChecked does
        // not emit clicked, so the two handlers cannot set each other off.
        show_->setChecked(true);
        hide_->setChecked(false);
    });
    connect(hide_, &QCheckBox::clicked, this, [this] {
        hide_->setChecked(true);
        show_->setChecked(false);
    });
    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(dialogRect(5, 165, 25, 14));
    auto* cancel = new QPushButton(fromAnsi("ｷｬﾝｾﾙ"), this);
    cancel->setGeometry(dialogRect(35, 165, 25, 14));
    auto* apply = new QPushButton(fromAnsi("適用"), this);
    apply->setGeometry(dialogRect(65, 165, 25, 14));
    connect(ok, &QPushButton::clicked, this, [this] {
        Apply();
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
}

CMonitorPropDlg::~CMonitorPropDlg() {
    if (instance == this)
        instance = nullptr;
}

// For a variable not in the list the three boxes keep their state, which in a new dialog is
// unchecked.
void CMonitorPropDlg::Open() {
    showTiming(session_, interval_, unit_, start_, end_);
    if (session_.simVars) {
        int index = session_.simVars->FindByName(name_);
        if (index >= 0) {
            graph_->setChecked(session_.simVars->IsGraphWanted(index));
            bool shown = session_.simVars->IsGraphShown(index);
            show_->setChecked(shown);
            hide_->setChecked(!shown);
        }
    }
    WindowPlaces_setTitle(*this, WindowPlaces_variableTitle("モニタプロパティ", name_));
    show();
    // Ten updates a second; the timer ends with the dialog, as Qt stops an object's timers when it
    // is destroyed.
    timer_ = startTimer(100);
}

// The variable is looked up by name on each tick, so no index is kept that a changed list would
// make wrong. When it is not found, the last value stays on display.
void CMonitorPropDlg::OnTimer() {
    if (!session_.simVars)
        return;
    int index = session_.simVars->FindByName(name_);
    if (index >= 0)
        value_->setText(valueText(session_.simVars->GetValue(index)));
}

// Other timer events are left to the base class.
void CMonitorPropDlg::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timer_)
        OnTimer();
    QDialog::timerEvent(event);
}

// The order matters: the variable is made a monitor first, and only then are its index, its
// display choice and its graph dealt with.
void CMonitorPropDlg::Apply() {
    storeTiming(session_, interval_, unit_, start_, end_);
    if (!session_.simVars)
        return;
    SimVarList& vars = *session_.simVars;
    const bool wanted = graph_->isChecked();
    vars.SetMonitor(kind_, name_, wanted);
    // Looked up only after SetMonitor, which may have changed the list.
    int index = vars.FindByName(name_);
    if (index < 0)
        return;
    // Stored even when no graph is wanted, so Open can show the choice again. With neither box
    // checked this stores false.
    vars.SetGraphShown(index, show_->isChecked());
    if (!vars.IsMonitor(index))
        return;
    CSimGraphDlg* graph = vars.GetGraph(index);
    if (graph && !wanted) {
        // The list lets go of the graph before it is deleted, so it never holds a pointer to a
        // deleted window.
        vars.SetGraph(index, nullptr);
        delete graph;
        graph = nullptr;
    } else if (!graph && wanted) {
        // Counted before the new graph enters the list: with two graphs open the new one is placed
        // with 2, the first of all with 0.
        int graphsBefore = 0;
        for (int i = 0; i < vars.Count(); ++i)
            graphsBefore += vars.GetGraph(i) ? 1 : 0;
        // The graph's parent is this dialog's parent; as a child of the dialog it would be deleted
        // when the dialog closes.
        graph = new CSimGraphDlg(parentWidget(), &session_);
        WindowPlaces_setTitle(*graph, WindowPlaces_variableTitle("シミュレーション結果グラフ", name_));
        WindowPlaces_placeGraph(*graph, graphsBefore);
        vars.SetGraph(index, graph);
    }
    if (wanted && graph)
        graph->setVisible(show_->isChecked());
}
