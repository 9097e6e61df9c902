/*
 * Lets the user enter a model's folders, name, outline and display form, and saves them on OK. The
 * constructor builds the controls and, for an existing model, fills them from the model in
 * `parts_` and from its .bm file. The settings read from that file are kept whole in
 * hiddenOptions_, and accept() lays the visible fields over them before handing them to saveModel.
 * A save that does not succeed leaves the window open; a successful one opens the generation
 * window and closes this one.
 */
#include "workbench/CModelPropDlg.h"

#include "PathUtil.h"
#include "mfc/UserDialogs.h"
#include "mfc/QtText.h"
#include "workbench/CModelGenerateDlg.h"
#include "workbench/ModelSetup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CModelPropDlg::CModelPropDlg(QWidget* parent, WorkbenchParts parts, bool newModel)
    : QDialog(parent), parts_(parts), newModel_(newModel) {
    setWindowTitle(QStringLiteral("モデル生成画面"));
    modelFolderEdit_ = new QLineEdit(this);
    modelNameEdit_ = new QLineEdit(this);
    sourceFolderEdit_ = new QLineEdit(this);
    simulinkFolderEdit_ = new QLineEdit(this);
    outlineEdit_ = new QPlainTextEdit(this);
    outlineEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outlineEdit_->setMinimumHeight(90);
    auto* modelBrowse = new QPushButton(QStringLiteral("参照..."), this);
    auto* sourceBrowse = new QPushButton(QStringLiteral("参照..."), this);
    simulinkBrowse_ = new QPushButton(QStringLiteral("参照..."), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could open a
    // folder chooser instead of pressing OK.
    for (QPushButton* button : {modelBrowse, sourceBrowse, simulinkBrowse_})
        button->setAutoDefault(false);
    connect(modelBrowse, &QPushButton::clicked, this, [this] { browseInto(modelFolderEdit_); });
    connect(sourceBrowse, &QPushButton::clicked, this, [this] { browseInto(sourceFolderEdit_); });
    connect(simulinkBrowse_, &QPushButton::clicked, this, [this] { browseInto(simulinkFolderEdit_); });

    auto* formGroup = new QGroupBox(QStringLiteral("表示形式"), this);
    flowchartRadio_ = new QRadioButton(QStringLiteral("フローチャート形式"), formGroup);
    simulinkRadio_ = new QRadioButton(QStringLiteral("Simulink形式"), formGroup);
    simulinkRadio_->setEnabled(false);
    makeMdlCheck_ = new QCheckBox(QStringLiteral(".mdlファイル作成"), formGroup);
    auto* formLayout = new QGridLayout(formGroup);
    formLayout->addWidget(flowchartRadio_, 0, 0);
    formLayout->addWidget(simulinkRadio_, 1, 0);
    formLayout->addWidget(makeMdlCheck_, 1, 1);
    formLayout->addWidget(new QLabel(QStringLiteral("格納先："), formGroup), 2, 0);
    formLayout->addWidget(simulinkFolderEdit_, 2, 1);
    formLayout->addWidget(simulinkBrowse_, 2, 2);
    // clicked comes from the user's clicks, not from setChecked, so clearing the tick here does
    // not run the tick's own handler and updateMdlControls() must be called by hand.
    connect(flowchartRadio_, &QRadioButton::clicked, this, [this] {
        if (flowchartRadio_->isChecked()) {
            makeMdlCheck_->setChecked(false);
            makeMdlCheck_->setEnabled(false);
            updateMdlControls();
        }
    });
    connect(simulinkRadio_, &QRadioButton::clicked, this, [this] {
        if (simulinkRadio_->isChecked())
            makeMdlCheck_->setEnabled(true);
    });
    connect(makeMdlCheck_, &QCheckBox::clicked, this, [this] { updateMdlControls(); });

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CModelPropDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CModelPropDlg::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("モデル格納先："), this), 0, 0);
    grid->addWidget(modelFolderEdit_, 0, 1);
    grid->addWidget(modelBrowse, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("モデル名："), this), 1, 0);
    grid->addWidget(modelNameEdit_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ｃソース入力\nディレクトリ："), this), 2, 0);
    grid->addWidget(sourceFolderEdit_, 2, 1);
    grid->addWidget(sourceBrowse, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("概要："), this), 3, 0, Qt::AlignTop);
    grid->addWidget(outlineEdit_, 3, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(formGroup);
    layout->addWidget(buttons);
    setMinimumWidth(460);

    const ModelSettings& model = parts_.model;
    if (newModel_) {
        flowchartRadio_->setChecked(true);
    } else {
        modelFolderEdit_->setText(fromAnsi(model.modelFolder.str()));
        modelNameEdit_->setText(fromAnsi(model.modelName.str()));
        sourceFolderEdit_->setText(fromAnsi(model.sourceFolder.str()));
        simulinkFolderEdit_->setText(fromAnsi(model.simulinkModelFolder.str()));
        // With the model name engine this is engine.bm in the subfolder engine of the model
        // folder.
        std::string path =
            PathUtil::join({model.modelFolder.str(), model.modelName.str(), model.modelName.str() + ".bm"});
        hiddenOptions_ = readModelSettings(path);
        outlineEdit_->setPlainText(fromAnsi(joinOutline(hiddenOptions_.outline)));
        // The Simulink button takes no clicks while disabled, but setChecked still works on it, so
        // a model stored in that form is shown as such.
        simulinkRadio_->setChecked(hiddenOptions_.fSimulink);
        flowchartRadio_->setChecked(!hiddenOptions_.fSimulink);
    }
    // The setChecked calls above ran no click handler, so the dependent controls are brought into
    // line here: the form decides the tick's availability, the tick that of the folder controls.
    makeMdlCheck_->setEnabled(simulinkRadio_->isChecked());
    // The tick is derived from the model: a non-empty Simulink folder stands for it. A new model
    // starts unticked even when the current one has such a folder.
    makeMdlCheck_->setChecked(!model.simulinkModelFolder.IsEmpty() && !newModel_);
    updateMdlControls();
}

// Disabling the field keeps its text, so a folder entered earlier is there again when the tick is
// set back.
void CModelPropDlg::updateMdlControls() {
    simulinkFolderEdit_->setEnabled(makeMdlCheck_->isChecked());
    simulinkBrowse_->setEnabled(makeMdlCheck_->isChecked());
}

void CModelPropDlg::browseInto(QLineEdit* edit) {
    const std::string folder = parts_.dialogs.chooseFolder(this, toAnsi(edit->text()));
    // An empty answer leaves the field as it was.
    if (!folder.empty())
        edit->setText(fromAnsi(folder));
}

void CModelPropDlg::accept() {
    // Starting from the kept settings carries along the option switches that have no control here;
    // a fresh object would reset them to their defaults.
    ModelSettingsData settings = hiddenOptions_;
    settings.modelFolder = toAnsi(modelFolderEdit_->text());
    settings.modelName = toAnsi(modelNameEdit_->text());
    settings.sourceFolder = toAnsi(sourceFolderEdit_->text());
    bool makeMdl = makeMdlCheck_->isChecked();
    // The disabled field may still hold a folder, so the tick decides, not the text.
    settings.simulinkModelFolder = makeMdl ? toAnsi(simulinkFolderEdit_->text()) : std::string();
    settings.outline = splitOutline(toAnsi(outlineEdit_->toPlainText()));
    settings.fSimulink = simulinkRadio_->isChecked();
    ModelSaveResult result = saveModel(parts_.model, settings, newModel_, makeMdl);
    // Nothing is shown from here for this outcome; the window stays open with its entries.
    if (result.outcome == ModelSaveOutcome::Incomplete)
        return;
    if (result.outcome != ModelSaveOutcome::Saved) {
        parts_.dialogs.message(result.message, "Vandor");
        return;
    }
    // Parented to this window's parent, because a child of this window would be destroyed with it.
    CModelGenerateDlg::open(parentWidget(), parts_);
    QDialog::accept();
}
