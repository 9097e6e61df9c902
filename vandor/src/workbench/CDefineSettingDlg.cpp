/*
 * Loads the macro and type rows of the Define header into two grids, lets the user edit them by
 * button, key and clipboard, and writes both back together on OK. The grids are the only store in
 * between, so nothing reaches the disk before accept() succeeds. One event filter serves both
 * grids, and the editing functions are static and work on whichever grid they are given.
 */
#include "workbench/CDefineSettingDlg.h"

#include "PathUtil.h"
#include "mfc/UserDialogs.h"
#include "mfc/QtText.h"
#include "workbench/GridClip.h"
#include "workbench/ModelSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

const char* notEnterable() {
    return "この場所には入力できません";
}

// A cell that was never filled has no item and reads as empty text.
QString cellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Reuses the cell's item if there is one; a new item becomes the grid's property.
void setCellText(QTableWidget* grid, int row, int column, const QString& text) {
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

// Gives one rectangle for copy, paste and delete: the first selected range, with further ones
// ignored. Without a selection it is the current cell, and a missing current cell (-1) counts as
// row or column 0.
CellRange selectionOf(const QTableWidget* grid) {
    QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    if (ranges.isEmpty()) {
        int row = std::max(grid->currentRow(), 0), column = std::max(grid->currentColumn(), 0);
        return CellRange{row, column, row, column};
    }
    const QTableWidgetSelectionRange& r = ranges.first();
    return CellRange{r.topRow(), r.leftColumn(), r.bottomRow(), r.rightColumn()};
}

} // namespace

CDefineSettingDlg::CDefineSettingDlg(QWidget* parent, const ModelSettings& model, UserDialogs& dialogs)
    : QDialog(parent), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Define設定"));
    macroGrid_ = makeGrid(QStringLiteral("定義名"), QStringLiteral("値"));
    typeGrid_ = makeGrid(QStringLiteral("定義型名"), QStringLiteral("新しい型名"));

    auto* layout = new QGridLayout(this);
    int row = 0;
    // Each pass takes two layout rows, a label and then the grid with its buttons in column 1:
    // rows 0 and 1 for macros, 2 and 3 for types. That leaves row 4 for OK and Cancel.
    for (QTableWidget* grid : {macroGrid_, typeGrid_}) {
        layout->addWidget(
            new QLabel(grid == macroGrid_ ? QStringLiteral("Define") : QStringLiteral("typedef"), this),
            row++, 0);
        layout->addWidget(grid, row, 0);
        auto* column = new QVBoxLayout;
        auto* add = new QPushButton(QStringLiteral("追加"), this);
        auto* remove = new QPushButton(QStringLiteral("削除"), this);
        auto* clear = new QPushButton(QStringLiteral("クリア"), this);
        for (QPushButton* button : {add, remove, clear}) {
            // A QPushButton in a dialog is otherwise an auto-default button, which Enter could
            // press while the user is working in a grid.
            button->setAutoDefault(false);
            column->addWidget(button);
        }
        column->addStretch();
        connect(add, &QPushButton::clicked, this, [grid] { addRow(grid); });
        connect(remove, &QPushButton::clicked, this, [grid] { deleteRow(grid); });
        connect(clear, &QPushButton::clicked, this, [grid] { clearGrid(grid); });
        layout->addLayout(column, row++, 1);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDefineSettingDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDefineSettingDlg::reject);
    layout->addWidget(buttons, row, 0, 1, 2);

    // The path stays empty unless both folder and name are set. The grids then start blank and
    // accept() refuses to write.
    if (!model.modelFolder.IsEmpty() && !model.modelName.IsEmpty())
        headerPath_ =
            PathUtil::join({model.modelFolder.str(), model.modelName.str(), "TEMP", defineHeaderName});
    std::vector<DefineRow> macros, types;
    if (!headerPath_.empty())
        readDefineHeader(headerPath_, macros, types);
    fill(macroGrid_, macros);
    fill(typeGrid_, types);
}

// The grid starts with one blank row, and the dialog is its parent and its event filter. Single
// clicks only select; editing starts by double click, typing or the edit key.
QTableWidget* CDefineSettingDlg::makeGrid(const QString& first, const QString& second) {
    auto* grid = new QTableWidget(1, 2, this);
    grid->setHorizontalHeaderLabels({first, second});
    grid->verticalHeader()->setVisible(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                          QAbstractItemView::EditKeyPressed);
    grid->setMinimumSize(360, 150);
    grid->installEventFilter(this);
    connect(grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this] { dialogs_.message(notEnterable(), "Vandor"); });
    return grid;
}

// Keeps at least one row, so an empty header still shows a blank line to type in.
void CDefineSettingDlg::fill(QTableWidget* grid, const std::vector<DefineRow>& rows) {
    grid->clearContents();
    grid->setRowCount(std::max<int>(1, int(rows.size())));
    for (size_t r = 0; r < rows.size(); ++r) {
        setCellText(grid, int(r), 0, fromAnsi(rows[r].first));
        setCellText(grid, int(r), 1, fromAnsi(rows[r].second));
    }
}

// Blank rows are included as pairs of empty strings; nothing is filtered out here.
std::vector<DefineRow> CDefineSettingDlg::rowsOf(const QTableWidget* grid) {
    std::vector<DefineRow> rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows.push_back(DefineRow{toAnsi(cellText(grid, r, 0)), toAnsi(cellText(grid, r, 1))});
    return rows;
}

void CDefineSettingDlg::addRow(QTableWidget* grid) {
    grid->setRowCount(grid->rowCount() + 1);
}

// Without a current row, row 0 is the one removed.
void CDefineSettingDlg::deleteRow(QTableWidget* grid) {
    int row = std::max(grid->currentRow(), 0);
    if (grid->rowCount() <= 1) {
        setCellText(grid, 0, 0, QString());
        setCellText(grid, 0, 1, QString());
    } else {
        grid->removeRow(row);
    }
}

void CDefineSettingDlg::clearGrid(QTableWidget* grid) {
    grid->clearContents();
    grid->setRowCount(1);
}

// Cells go to the clipboard as UTF-8, unlike the header's rows, which pass through toAnsi.
void CDefineSettingDlg::copySelection(QTableWidget* grid) {
    CellRange s = selectionOf(grid);
    CellBlock cells;
    for (int r = s.top; r <= s.bottom; ++r) {
        cells.emplace_back();
        for (int c = s.left; c <= s.right; ++c)
            cells.back().push_back(cellText(grid, r, c).toStdString());
    }
    QApplication::clipboard()->setText(QString::fromStdString(makeClip(cells)));
}

// Lays the clipboard block over the range that pasteRange chooses from the selection, the block's
// size and the grid's size. Rows may differ in length, so the widest one gives the block's width.
void CDefineSettingDlg::pasteClipboard(QTableWidget* grid) {
    CellBlock block = parseClip(QApplication::clipboard()->text().toStdString());
    int blockCols = 0;
    for (const auto& row : block)
        blockCols = std::max(blockCols, int(row.size()));
    bool repeat = false;
    CellRange target = pasteRange(selectionOf(grid), int(block.size()), blockCols, grid->rowCount(),
                                  grid->columnCount(), repeat);
    for (int r = target.top; r <= target.bottom; ++r) {
        size_t blockRow = size_t(r - target.top);
        // Repeating wraps the rows only: a block of 2 rows pasted over grid rows 1 to 4 puts block
        // row 0 into row 3, since (3 - 1) % 2 = 0.
        if (repeat)
            blockRow %= block.size();
        if (blockRow >= block.size())
            break;
        for (int c = target.left; c <= target.right; ++c) {
            size_t blockCol = size_t(c - target.left);
            // Cells beyond the end of a short block row keep their old text.
            if (blockCol < block[blockRow].size())
                setCellText(grid, r, c, QString::fromStdString(block[blockRow][blockCol]));
        }
    }
    // The old selection is cleared over the whole grid first, so that just the pasted range ends
    // up selected and the next copy or delete acts on it.
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, grid->rowCount() - 1, grid->columnCount() - 1),
                           false);
    grid->setRangeSelected(QTableWidgetSelectionRange(target.top, target.left, target.bottom, target.right),
                           true);
}

// Returning true keeps a handled key from the grid's own processing; all other events go on to
// QDialog.
bool CDefineSettingDlg::eventFilter(QObject* watched, QEvent* event) {
    auto* grid = qobject_cast<QTableWidget*>(watched);
    if (grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            copySelection(grid);
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            pasteClipboard(grid);
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            CellRange s = selectionOf(grid);
            for (int r = s.top; r <= s.bottom; ++r)
                for (int c = s.left; c <= s.right; ++c)
                    setCellText(grid, r, c, QString());
            return true;
        }
        // Clears the current cell alone, where Delete empties the whole selected range.
        if (key->key() == Qt::Key_Backspace) {
            setCellText(grid, std::max(grid->currentRow(), 0), std::max(grid->currentColumn(), 0), QString());
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter on a grid edits the current cell instead of closing the window.
            int row = std::max(grid->currentRow(), 0), column = std::max(grid->currentColumn(), 0);
            // editItem needs an item to open, and a blank cell may have none yet.
            if (!grid->item(row, column))
                setCellText(grid, row, column, QString());
            grid->editItem(grid->item(row, column));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape is swallowed here because QDialog would reject on it, and the edits would be lost.
void CDefineSettingDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void CDefineSettingDlg::accept() {
    // An open cell editor hands its text to the grid first.
    for (QTableWidget* grid : {macroGrid_, typeGrid_})
        if (grid->isAncestorOf(QApplication::focusWidget()))
            grid->setFocus();
    if (headerPath_.empty()) {
        dialogs_.message("BMﾌｧｲﾙを指定してください.", "Vandor");
        return;
    }
    // Read after the focus change above, so text from a cell editor that was still open is
    // included.
    DefineHeaderText header = defineHeaderText(rowsOf(macroGrid_), rowsOf(typeGrid_));
    // An incomplete row brings up the message but does not stop the writing.
    if (header.incompleteRow)
        dialogs_.message(notEnterable(), "Vandor");
    // On failure the window stays open with the grids unchanged, so the user can try again.
    if (!writeDefineHeader(headerPath_, header.text)) {
        dialogs_.message(headerPath_ + "を作成できませんでした.", "Vandor");
        return;
    }
    QDialog::accept();
}
