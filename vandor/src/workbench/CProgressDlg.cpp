#include "workbench/CProgressDlg.h"

#include "Except3.h"
#include "PathUtil.h"
#include "mfc/UserDialogs.h"
#include "workbench/LogExcerpt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
CProgressDlg* singleton = nullptr;
}

CProgressDlg* CProgressDlg::create(QWidget* parent, UserDialogs& dialogs) {
    if (singleton)
        return nullptr;
    singleton = new CProgressDlg(parent, dialogs);
    return singleton;
}

CProgressDlg* CProgressDlg::instance() {
    return singleton;
}

CProgressDlg::CProgressDlg(QWidget* parent, UserDialogs& dialogs) : QDialog(parent), dialogs_(dialogs) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("モデル生成中"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    textEdit_ = new QLineEdit(this);
    textEdit_->setReadOnly(true);
    textEdit_->setMinimumWidth(320);
    stopButton_ = new QPushButton(QStringLiteral("終了"), this);
    stopButton_->setAutoDefault(false);
    stopButton_->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(stopButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textEdit_);
    layout->addLayout(buttons);
    connect(stopButton_, &QPushButton::clicked, this, [this] {
        // The converter thread alone waits for the converter; here it is only asked to stop.
        if (converter_)
            converter_->cancel();
        stopButton_->setEnabled(false);
    });
}

CProgressDlg::~CProgressDlg() {
    if (converterThread_.joinable()) {
        if (converter_)
            converter_->cancel();
        converterThread_.join();
    }
    if (singleton == this)
        singleton = nullptr;
}

void CProgressDlg::setText(const QString& text) {
    textEdit_->setText(text);
    textEdit_->repaint();
}

QString CProgressDlg::text() const {
    return textEdit_->text();
}

void CProgressDlg::startConverter(const ConverterRequest& request) {
    if (converter_)
        return;
    converter_ = std::make_unique<ConverterRun>(request);
    converterModel_ = request.mdlPath;
    stopButton_->show();
    setText(QStringLiteral("MDL変換処理を実行中です ..."));
    ConverterRun* run = converter_.get();
    // The window outlives the thread: its destructor joins it, and the queued call is dropped when the
    // window is gone first.
    converterThread_ = std::thread([this, run] {
        Except3_guard([run] { run->run(); });
        QMetaObject::invokeMethod(
            this, [this] { finish(); }, Qt::QueuedConnection);
    });
}

bool CProgressDlg::converterRunning() const {
    return converter_ && !converter_->done();
}

void CProgressDlg::finish() {
    if (converterThread_.joinable())
        converterThread_.join();
    // A converter that failed says why; one that was stopped says that the model was not written.
    if (converter_ && converter_->done() && !converter_->modelWritten()) {
        std::string text;
        if (converter_->cancelled())
            text = "MDL変換を中止しました。モデル " + converterModel_ + " は書き込まれていません。\n";
        else
            text = "MDL変換に失敗しました (tolvern の終了コード " + std::to_string(converter_->exitCode()) +
                   ")\n" + logTail(converter_->logPath());
        if (converter_->earlierModelKept())
            text += converterModel_ + " は前回のモデルのままです。今の図とは合いません。\n";
        // After this window has gone: the box is no child of a closing window.
        QTimer::singleShot(0, qApp, [text, dialogs = &dialogs_] { dialogs->message(text, "Vandor"); });
    }
    // Its log read, the run lets go of the generation's lock and working folder.
    if (converter_ && converter_->done())
        converter_.reset();
    ending_ = true;
    // A new progress window may be made at once, while this one waits for its deletion.
    if (singleton == this)
        singleton = nullptr;
    done(QDialog::Accepted);
}

void CProgressDlg::closeEvent(QCloseEvent* event) {
    // The close box does nothing; the window ends with its work.
    if (ending_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void CProgressDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void CProgressDlg::reject() {
    if (ending_)
        QDialog::reject();
}
