// The Define settings window "Define設定": the macro rows and the type rows of the Define header in two
// grids. OK writes the header; Cancel leaves it.
#pragma once

#include "workbench/DefineHeader.h"

#include <QDialog>

struct ModelSettings;
class QTableWidget;
class UserDialogs;

class CDefineSettingDlg : public QDialog {
    Q_OBJECT
public:
    // The Define header of `model`'s TEMP folder; none without a model. What cannot be done is told
    // through `dialogs`.
    CDefineSettingDlg(QWidget* parent, const ModelSettings& model, UserDialogs& dialogs);

    QTableWidget* macroGrid() const { return macroGrid_; }
    QTableWidget* typeGrid() const { return typeGrid_; }
    // The header this window edits; empty without a model.
    std::string headerPath() const { return headerPath_; }

    static std::vector<DefineRow> rowsOf(const QTableWidget* grid);
    static void copySelection(QTableWidget* grid);
    static void pasteClipboard(QTableWidget* grid);
    static void addRow(QTableWidget* grid);
    // The only row is emptied, any other removed.
    static void deleteRow(QTableWidget* grid);
    static void clearGrid(QTableWidget* grid);

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    UserDialogs& dialogs_;

    QTableWidget* makeGrid(const QString& first, const QString& second);
    static void fill(QTableWidget* grid, const std::vector<DefineRow>& rows);

    std::string headerPath_;
    QTableWidget* macroGrid_;
    QTableWidget* typeGrid_;
};
