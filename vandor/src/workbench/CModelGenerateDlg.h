// The model-generation window "SVGﾌｧｲﾙ生成": the user picks one C file of the source folder or ALL, and
// OK runs the generation on a worker thread. At most one exists; it closes itself 100 ms after the
// generation (and deletes itself). While a generation runs it cannot be closed and OK starts nothing.
#pragma once

#include "workbench/ModelGeneration.h"
#include "workbench/WorkbenchParts.h"

#include <QDialog>
#include <atomic>
#include <thread>

class QComboBox;

class CModelGenerateDlg : public QDialog {
    Q_OBJECT
public:
    // Shows the window; when one is open already, nothing happens. Returns the open window.
    // The one generation window, made for `parts` when none is open.
    static CModelGenerateDlg* open(QWidget* parent, WorkbenchParts parts);
    static CModelGenerateDlg* instance();
    ~CModelGenerateDlg() override;

    QComboBox* fileCombo() const { return fileCombo_; }
    bool running() const { return running_; }
    // Starts the generation for the chosen file (the OK button).
    void startGeneration();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    CModelGenerateDlg(QWidget* parent, WorkbenchParts parts);
    void generationThread(GenerationRequest request, std::string simulinkFolder, std::string tolvernPath,
                          GenerationReporter& reporter);

    WorkbenchParts parts_;
    QComboBox* fileCombo_;
    std::vector<std::string> files_;
    std::string editorPath_; // taken when a generation starts; the worker reads it
    std::thread worker_;
    std::atomic<bool> running_{false};
};
