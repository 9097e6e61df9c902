// The model settings window "モデル生成画面": creates a new model or edits the current one. OK writes the
// model's folders and .bm file and goes on to the model generation.
#pragma once

#include "workbench/ModelSettingsFile.h"
#include "workbench/WorkbenchParts.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CModelPropDlg : public QDialog {
    Q_OBJECT
public:
    // Edits `parts.model` (a new one when `newModel`); OK opens the generation window with `parts`.
    CModelPropDlg(QWidget* parent, WorkbenchParts parts, bool newModel);

    // The controls, for the window's users and its tests.
    QLineEdit* modelFolderEdit() const { return modelFolderEdit_; }
    QLineEdit* modelNameEdit() const { return modelNameEdit_; }
    QLineEdit* sourceFolderEdit() const { return sourceFolderEdit_; }
    QLineEdit* simulinkFolderEdit() const { return simulinkFolderEdit_; }
    QPlainTextEdit* outlineEdit() const { return outlineEdit_; }
    QRadioButton* flowchartRadio() const { return flowchartRadio_; }
    QRadioButton* simulinkRadio() const { return simulinkRadio_; }
    QCheckBox* makeMdlCheck() const { return makeMdlCheck_; }
    QPushButton* simulinkBrowseButton() const { return simulinkBrowse_; }

public slots:
    void accept() override;

private:
    void browseInto(QLineEdit* edit);
    void updateMdlControls();

    WorkbenchParts parts_;
    bool newModel_;
    // The analyser's option switches: never shown, kept as the file holds them (defaults for a new model).
    ModelSettingsData hiddenOptions_;
    QLineEdit* modelFolderEdit_;
    QLineEdit* modelNameEdit_;
    QLineEdit* sourceFolderEdit_;
    QLineEdit* simulinkFolderEdit_;
    QPlainTextEdit* outlineEdit_;
    QRadioButton* flowchartRadio_;
    QRadioButton* simulinkRadio_;
    QCheckBox* makeMdlCheck_;
    QPushButton* simulinkBrowse_;
};
