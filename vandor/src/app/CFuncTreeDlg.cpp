/*
 * Shows the analyser's call list as a tree and turns clicks on it into requests to other parts of
 * the application. The text is parsed into items_, and widgetItems_ holds the matching widget for
 * each entry at the same index, so a clicked widget is mapped back to its entry by position.
 * Diagrams are not opened here: a path is left with setPendingDiagram for the UI thread to take.
 * The single live tree is kept in theTree, which the destructor clears however the tree is
 * deleted.
 */
#include "app/CFuncTreeDlg.h"

#include "PathUtil.h"
#include "app/BuildFuncData.h"
#include "app/CLumasetApp.h"
#include "mfc/UserDialogs.h"
#include "mfc/QtText.h"
#include "workbench/ToolRunner.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <fstream>
#include <sstream>

namespace {

CFuncTreeDlg* theTree = nullptr;

// Binary mode keeps the bytes as they are in the file. A file that cannot be opened reads as an
// empty string, with no error reported.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

CFuncTreeDlg* CFuncTreeDlg::create(QMainWindow* frame, CLumasetApp& app) {
    // A second request returns null instead of the existing tree; callers that want that one use
    // instance().
    if (theTree)
        return nullptr;
    theTree = new CFuncTreeDlg(frame, app);
    frame->addDockWidget(Qt::LeftDockWidgetArea, theTree);
    theTree->show();
    return theTree;
}

CFuncTreeDlg* CFuncTreeDlg::instance() {
    return theTree;
}

void CFuncTreeDlg::destroy() {
    // Deleting null does nothing, so no check is needed; the destructor resets theTree.
    delete theTree;
}

void CFuncTreeDlg::reload() {
    if (!theTree)
        return;
    // Clearing deletes the widget items, which leaves the pointers in widgetItems_ dangling until
    // OnInitDialog rebuilds the list, so the two calls belong together.
    theTree->tree_->clear();
    theTree->OnInitDialog();
}

CFuncTreeDlg::CFuncTreeDlg(QWidget* parent, CLumasetApp& app)
    : QDockWidget(fromAnsi("関数ツリー"), parent), app_(app), tree_(new QTreeWidget) {
    setObjectName(QStringLiteral("funcTree"));
    // Closing the dock deletes it rather than hiding it. The destructor then clears theTree, and
    // create can dock a new tree.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(tree_);
    auto* buttons = new QHBoxLayout;
    auto* up = new QPushButton(fromAnsi("上へ"));
    auto* close = new QPushButton(fromAnsi("閉じる"));
    up->setAutoDefault(false);
    close->setAutoDefault(false);
    buttons->addWidget(up);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    setWidget(body);
    connect(up, &QPushButton::clicked, this, &CFuncTreeDlg::OnUp);
    connect(close, &QPushButton::clicked, this, &QDockWidget::close);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OpenDiagram(indexOf(item)); });
    // A right click below the last entry finds no item, and indexOf turns that null into -1.
    connect(tree_, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { OpenSource(indexOf(tree_->itemAt(at))); });
    OnInitDialog();
}

CFuncTreeDlg::~CFuncTreeDlg() {
    if (theTree == this)
        theTree = nullptr;
}

void CFuncTreeDlg::OnInitDialog() {
    std::string list = PathUtil::join(app_.model.modelPath().str(), app_.model.modelName.str() + ".txt");
    items_ = buildFuncTreeItems(readWhole(list), list);
    widgetItems_.clear();
    // A parent is looked up by its index among the widgets already made, so every entry must come
    // after its parent in items_. A negative parent makes a top-level item.
    for (const FuncTreeItem& entry : items_) {
        auto* item = entry.parent < 0 ? new QTreeWidgetItem(tree_)
                                      : new QTreeWidgetItem(widgetItems_[size_t(entry.parent)]);
        item->setText(0, fromAnsi(entry.text));
        // The root is the call list's whole path, which a narrow tree shows cut short.
        if (entry.parent < 0)
            item->setToolTip(0, fromAnsi(entry.text));
        widgetItems_.push_back(item);
    }
    tree_->expandAll();
}

// Linear search by pointer; null or an unknown item gives -1.
int CFuncTreeDlg::indexOf(QTreeWidgetItem* item) const {
    for (size_t i = 0; i < widgetItems_.size(); ++i)
        if (widgetItems_[i] == item)
            return int(i);
    return -1;
}

// An entry that funcTreeTarget rejects changes nothing. The question about the current drawing
// comes before any state is touched, so a refusal leaves the marks, history and session as they
// were.
void CFuncTreeDlg::OpenDiagram(int index) {
    int fileItem, functionItem;
    if (!funcTreeTarget(items_, index, fileItem, functionItem))
        return;
    const std::string& file = items_[size_t(fileItem)].text;
    std::string svgFolder = PathUtil::join(app_.model.modelPath().str(), "SVG");
    CString diagram(diagramPathOf(svgFolder, file, items_[size_t(functionItem)].text));
    if (!app_.mayLeaveDrawing())
        return;
    // The marks of the drawing being left are kept; the variable table belongs to the new function.
    BuildFuncData(app_);
    app_.clearSimulationMarks();
    {
        // The lock covers only the hand-over fields and is released before setPendingDiagram takes
        // its own mutex, so the two are not held together here.
        std::lock_guard<std::mutex> lock(app_.handOverMutex);
        // The history restarts with this diagram as its only entry, so OnUp has nothing to return
        // to until another one is added.
        app_.diagramHistory.assign(1, diagram);
        app_.session.simSourceFile = file;
        app_.session.simFunction = functionNameOf(items_[size_t(functionItem)].text);
    }
    app_.setPendingDiagram(diagram);
}

void CFuncTreeDlg::OpenSource(int index) {
    int fileItem, functionItem;
    if (!funcTreeTarget(items_, index, fileItem, functionItem))
        return;
    std::string source = PathUtil::join(app_.model.sourceFolder.str(), items_[size_t(fileItem)].text);
    app_.dialogs.startProgram(ToolRunner::editorCommand(app_.tools.editorPath.str(), source), app_.tools.programFolder);
}

void CFuncTreeDlg::OnUp() {
    if (!app_.mayLeaveDrawing())
        return;
    BuildFuncData(app_);
    CString previous;
    {
        std::lock_guard<std::mutex> lock(app_.handOverMutex);
        // The last entry is the current diagram, so it is dropped and the new last one is opened.
        // With A, B the history becomes A and A is handed over; with A alone it stays and previous
        // remains empty, which means no diagram to open.
        if (app_.diagramHistory.size() > 1) {
            app_.diagramHistory.pop_back();
            previous = app_.diagramHistory.back();
        }
    }
    app_.setPendingDiagram(previous);
}
