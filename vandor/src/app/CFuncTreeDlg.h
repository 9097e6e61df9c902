// The function tree "関数ツリー", docked beside the canvas: the model's source files, the functions they
// define and the calls each makes, from the analyser's call list. A double click opens the function's
// diagram (through the main window's timer) and makes it the simulation's function under test; a right
// click opens the source in the editor; "上へ" goes back to the diagram opened before. One at a time.
#pragma once

#include "app/FuncTreeItems.h"

#include <QDockWidget>
#include <vector>

class CLumasetApp;
class QMainWindow;
class QTreeWidget;
class QTreeWidgetItem;

class CFuncTreeDlg : public QDockWidget {
    Q_OBJECT
public:
    // Docks a new tree in `frame`, filled from the call list of the application's model; none when one
    // exists.
    static CFuncTreeDlg* create(QMainWindow* frame, CLumasetApp& app);
    static CFuncTreeDlg* instance();
    // Deletes the open tree, if any (its contents are stale after a new model or generation).
    static void destroy();
    // Fills an open tree again from the call list (a generation has rewritten it).
    static void reload();

    QTreeWidget* tree() const { return tree_; }
    const std::vector<FuncTreeItem>& items() const { return items_; }
    // The widget item of an entry of items().
    QTreeWidgetItem* widgetItem(int index) const { return widgetItems_.at(size_t(index)); }

    // What a double click on entry `index` does: hands the function's diagram to the main window.
    void OpenDiagram(int index);
    // What a right click on entry `index` does: starts the editor on the function's source file.
    void OpenSource(int index);
    // The "上へ" button: hands the diagram opened before the current one over, or nothing.
    void OnUp();

private:
    CFuncTreeDlg(QWidget* parent, CLumasetApp& app);
    ~CFuncTreeDlg() override;
    void OnInitDialog();
    int indexOf(QTreeWidgetItem* item) const;

    CLumasetApp& app_;
    QTreeWidget* tree_;
    std::vector<FuncTreeItem> items_;
    std::vector<QTreeWidgetItem*> widgetItems_;
};
