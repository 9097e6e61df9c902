#include "workbench/CModelGenerateDlg.h"

#include "Except3.h"
#include "FileSystem.h"
#include "PathUtil.h"
#include "mfc/UserDialogs.h"
#include "mfc/QtText.h"
#include "workbench/CProgressDlg.h"
#include "workbench/LogExcerpt.h"
#include "workbench/ToolRunner.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

CModelGenerateDlg* singleton = nullptr;

// Shows the generation's steps in the progress window, posting from the worker to the UI thread. The
// posted calls share their state, so they stay valid after the worker has returned.
class WindowReporter : public GenerationReporter {
public:
    WindowReporter(QWidget* owner, UserDialogs& dialogs, std::string editorPath, std::string workingFolder)
        : owner_(owner), dialogs_(dialogs), editorPath_(std::move(editorPath)), workingFolder_(std::move(workingFolder)),
          state_(std::make_shared<State>()) {}

    // Opens the progress window on the UI thread before the work starts, so that it is there and painted
    // from the first step on. A progress window that is open already belongs to someone else (a converter
    // still running): no texts then.
    void openWindow() {
        if (CProgressDlg* dialog = CProgressDlg::create(owner_, dialogs_)) {
            state_->own = dialog;
            dialog->show();
            dialog->raise();
        }
    }
    void progress(const std::string& text) override {
        QString shown = fromAnsi(text);
        std::shared_ptr<State> state = state_;
        QMetaObject::invokeMethod(
            owner_,
            [state, shown] {
                if (state->own)
                    state->own->setText(shown);
            },
            Qt::QueuedConnection);
    }
    void progressDone() override {
        std::shared_ptr<State> state = state_;
        QMetaObject::invokeMethod(
            owner_,
            [state] {
                if (state->own)
                    state->own->finish();
                state->own = nullptr;
            },
            Qt::QueuedConnection);
    }
    void message(const std::string& text) override { dialogs_.message(text, "Vandor"); }
    void notice(const std::string& text) override { dialogs_.notice(text); }
    // Without an editor and without xdg-open (missing on many systems) the lines are shown in a box of
    // the program: an error list that opens nowhere would say nothing.
    void openInEditor(const std::string& file) override {
        const bool opener = !editorPath_.empty() || !FileSystem::findProgram("xdg-open").empty();
        if (opener && ToolRunner::openInEditor(editorPath_, file, workingFolder_))
            return;
        dialogs_.message(file + ":\n" + logExcerpt(PathUtil::join(workingFolder_, file), 40), "Vandor");
    }

private:
    // Touched on the UI thread only.
    struct State {
        QPointer<CProgressDlg> own;
    };
    QWidget* owner_;
    UserDialogs& dialogs_;
    std::string editorPath_;
    std::string workingFolder_;
    std::shared_ptr<State> state_;
};

} // namespace

CModelGenerateDlg* CModelGenerateDlg::open(QWidget* parent, WorkbenchParts parts) {
    if (!singleton) {
        // A window of its own, not a child of `parent`: closing the main window must not delete it (and
        // wait for its worker) while a generation runs; the program ends when it has closed too.
        Q_UNUSED(parent);
        singleton = new CModelGenerateDlg(nullptr, parts);
        singleton->show();
    }
    return singleton;
}

CModelGenerateDlg* CModelGenerateDlg::instance() {
    return singleton;
}

CModelGenerateDlg::CModelGenerateDlg(QWidget* parent, WorkbenchParts parts)
    : QDialog(parent), parts_(parts) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("SVGﾌｧｲﾙ生成"));
    fileCombo_ = new QComboBox(this);
    fileCombo_->setMinimumWidth(240);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CModelGenerateDlg::startGeneration);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (!running_)
            close();
    });
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Cソースファイル名"), this), 0, 0);
    layout->addWidget(fileCombo_, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);

    if (!parts_.model.sourceFolder.IsEmpty())
        files_ = listSourceFiles(parts_.model.sourceFolder.str());
    if (!files_.empty()) {
        QStringList items;
        items << QString::fromLatin1(allFilesChoice);
        for (const std::string& file : files_)
            items << fromAnsi(file);
        items.sort();
        fileCombo_->addItems(items);
        fileCombo_->setCurrentIndex(0);
    }
}

CModelGenerateDlg::~CModelGenerateDlg() {
    if (worker_.joinable())
        worker_.join();
    if (singleton == this)
        singleton = nullptr;
}

void CModelGenerateDlg::startGeneration() {
    if (running_)
        return;
    const ModelSettings& model = parts_.model;
    const ToolPaths& tools = parts_.tools;
    running_ = true;
    GenerationRequest request;
    request.modelFolder = model.modelFolder.str();
    request.modelName = model.modelName.str();
    request.sourceFolder = model.sourceFolder.str();
    request.workingFolder = tools.programFolder;
    request.kelvanePath = tools.kelvanePath;
    request.file = toAnsi(fileCombo_->currentText());
    request.files = files_;
    editorPath_ = tools.editorPath.str();
    if (worker_.joinable())
        worker_.join();
    auto reporter = std::make_shared<WindowReporter>(this, parts_.dialogs, editorPath_, request.workingFolder);
    reporter->openWindow();
    worker_ = std::thread([this, request = std::move(request), simulink = model.simulinkModelFolder.str(),
                           tolvern = tools.tolvernPath, reporter] {
        Except3_guard([&] { generationThread(request, simulink, tolvern, *reporter); });
    });
}

void CModelGenerateDlg::generationThread(GenerationRequest request, std::string simulinkFolder,
                                         std::string tolvernPath, GenerationReporter& reporter) {
    GenerationResult result = runModelGeneration(request, reporter);
    parts_.handOff.handOffGeneratedModel(result.mainDiagram, result.mainSource);
    ConverterRequest converter;
    bool convert = !simulinkFolder.empty() && result.generated;
    if (convert && !FileSystem::isExecutableFile(tolvernPath)) {
        reporter.message("変換プログラム tolvern が見つかりません: " + tolvernPath +
                         "\nVandor と同じフォルダに置いてください (ツールパスの設定はエディタと gcc だけを指定します)。");
        convert = false;
    }
    if (convert) {
        // The converter runs in the generation's own folder, under the model's lock, which go with it.
        converter.generation = result.hold;
        converter.workingFolder = result.hold->workingFolder();
        converter.keptLogFolder = request.workingFolder;
        converter.tolvernPath = tolvernPath;
        converter.svgFolder = PathUtil::join({request.modelFolder, request.modelName, "SVG"});
        converter.mdlPath = PathUtil::join(simulinkFolder, request.modelName + ".mdl");
    }
    // Whichever way the generation ended, its window goes before the converter's can open.
    reporter.progressDone();
    QMetaObject::invokeMethod(
        this,
        [this, convert, converter] {
            running_ = false;
            if (convert) {
                // Not a child of this window, which closes long before the converter ends.
                if (CProgressDlg* progress = CProgressDlg::create(nullptr, parts_.dialogs)) {
                    progress->show();
                    progress->startConverter(converter);
                }
            }
            QTimer::singleShot(100, this, [this] { close(); });
        },
        Qt::QueuedConnection);
}

void CModelGenerateDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void CModelGenerateDlg::closeEvent(QCloseEvent* event) {
    if (running_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void CModelGenerateDlg::reject() {
    if (!running_)
        QDialog::reject();
}
