/*
 * Edits one variable's input settings together with the timing held by the session. The caller
 * creates the dialog, sets the variable's kind and name, and then calls Open, which fills the
 * fields from the session. Apply writes them back, and OK is Apply followed by close. Closing
 * deletes the dialog, and the destructor frees the single-instance slot for the next one.
 */
#include "simulation/CInputDataPropDlg.h"

#include "mfc/QtText.h"
#include "simulation/DialogUnits.h"
#include "simulation/SimVarList.h"
#include "simulation/SimulationSession.h"
#include "simulation/TimingFields.h"
#include "simulation/WindowPlaces.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Set by CreateInstance and cleared by the destructor; the pointer does not own the dialog.
CInputDataPropDlg* instance = nullptr;

} // namespace

const char* const CInputDataPropDlg::generators[15] = {
    "x",       "cos(x)",  "sin(x)", "tan(x)", "acos(x)",  "asin(x)", "atan(x)", "cosh(x)",
    "sinh(x)", "tanh(x)", "exp(x)", "log(x)", "log10(x)", "sqrt(x)", "fabs(x)"};

// Null means a dialog already exists; the caller reaches that one through Instance.
CInputDataPropDlg* CInputDataPropDlg::CreateInstance(QWidget* parent, SimulationSession& session) {
    if (instance)
        return nullptr;
    instance = new CInputDataPropDlg(parent, session);
    return instance;
}

CInputDataPropDlg* CInputDataPropDlg::Instance() {
    return instance;
}

CInputDataPropDlg::CInputDataPropDlg(QWidget* parent, SimulationSession& session)
    : QDialog(parent), session_(session) {
    // The dialog is made with new and deletes itself once closed, so a pointer to it must not be
    // kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(fromAnsi("入力データプロパティ"));
    setFont(QFont("MS PGothic", 9));
    resize(dialogRect(0, 0, 123, 169).size());
    const struct {
        const char* text;
        int y;
        int width;
    } labels[] = {{"演算間隔：", 5, 32}, {"単位：", 25, 18},  {"開始時間：", 45, 32}, {"終了時間：", 65, 32},
                  {"初期値：", 85, 25},  {"増加量", 105, 22}, {"関数：", 125, 18}};
    for (const auto& label : labels)
        (new QLabel(fromAnsi(label.text), this))->setGeometry(dialogRect(5, label.y, label.width, 8));
    interval_ = new QLineEdit(this);
    interval_->setGeometry(dialogRect(55, 5, 40, 14));
    unit_ = new QComboBox(this);
    unit_->addItems({"msec", "sec"});
    unit_->setGeometry(dialogRect(55, 25, 48, 14));
    start_ = new QLineEdit(this);
    start_->setGeometry(dialogRect(55, 45, 40, 14));
    end_ = new QLineEdit(this);
    end_->setGeometry(dialogRect(55, 65, 40, 14));
    initialValue_ = new QLineEdit(this);
    initialValue_->setGeometry(dialogRect(55, 85, 40, 14));
    increment_ = new QLineEdit(this);
    increment_->setGeometry(dialogRect(55, 105, 40, 15));
    generator_ = new QComboBox(this);
    for (const char* generator : generators)
        generator_->addItem(generator);
    generator_->setGeometry(dialogRect(55, 125, 48, 14));
    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(dialogRect(5, 150, 30, 14));
    auto* cancel = new QPushButton(fromAnsi("ｷｬﾝｾﾙ"), this);
    cancel->setGeometry(dialogRect(45, 150, 30, 14));
    auto* apply = new QPushButton(fromAnsi("適用"), this);
    apply->setGeometry(dialogRect(85, 150, 30, 14));
    connect(ok, &QPushButton::clicked, this, [this] {
        Apply();
        close();
    });
    // Cancel only closes: values already written by the apply button stay in the session.
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
}

CInputDataPropDlg::~CInputDataPropDlg() {
    if (instance == this)
        instance = nullptr;
}

// The name must be set before this call, as it selects the variable and goes into the title.
// Timing is shown in any case.
void CInputDataPropDlg::Open() {
    showTiming(session_, interval_, unit_, start_, end_);
    // Defaults for a variable the list does not know, or when there is no list: 0, 0 and the first
    // generator, "x".
    initialValue_->setText("0");
    increment_->setText("0");
    generator_->setCurrentIndex(0);
    if (session_.simVars) {
        int index = session_.simVars->FindByName(name_);
        if (index >= 0) {
            initialValue_->setText(valueText(session_.simVars->GetInitialValue(index)));
            increment_->setText(valueText(session_.simVars->GetIncrement(index)));
            selectItemBeginningWith(generator_, fromAnsi(session_.simVars->GetGenerator(index)->str()));
        }
    }
    WindowPlaces_setTitle(*this, WindowPlaces_variableTitle("入力データプロパティ", name_));
    show();
}

// Timing belongs to the whole session, so it is stored even when there is no variable list to take
// the input.
void CInputDataPropDlg::Apply() {
    storeTiming(session_, interval_, unit_, start_, end_);
    if (session_.simVars)
        session_.simVars->SetInput(kind_, name_, editNumber(initialValue_), editNumber(increment_),
                              toAnsi(generator_->currentText()));
}
