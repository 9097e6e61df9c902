/*
 * Checks how a model's call list becomes a tree of files, functions and calls, and how a tree item
 * leads to a diagram or a source file. The first tests run the text functions alone, on a flat
 * vector of items linked by parent index. The dock tests drive the same items through the main
 * window, where a chosen diagram is left pending in the app until the timer takes it. The last
 * test covers the record of wired marks made from a drawing.
 */
#include "app/CFuncTreeDlg.h"

#include "app/BuildFuncData.h"
#include "app/CLumasetApp.h"
#include "app/CMainFrame.h"
#include "app/FuncTreeItems.h"
#include "editor/BlockGroupPrim.h"
#include "editor/CorneredLinePrim.h"
#include "editor/RectPrim.h"
#include "editor/TextPrim.h"
#include "editor/FuncDataList.h"
#include "workbench/CModelGenerateDlg.h"
#include "workbench/CModelPropDlg.h"

#include "AppTestSupport.h"
#include "CommandTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The tree as indented texts, one line per item.
std::string outline(const std::vector<FuncTreeItem>& items) {
    std::string text;
    for (const FuncTreeItem& item : items) {
        int depth = 0;
        // The root has a negative parent, which ends the climb. From main(5) it passes main.c and
        // the root, so the depth is 2 and the indent four spaces.
        for (int p = item.parent; p >= 0; p = items[size_t(p)].parent)
            ++depth;
        text += std::string(size_t(depth) * 2, ' ') + item.text + "\n";
    }
    return text;
}

} // namespace

// A list line holds an id, a name, the caller's id, a file and a line number. Caller 0 marks a
// definition, which goes under its file; a call goes under its caller. In the first case
// 4,sub,3,,15 names caller 3, so sub(15) stands under func(12).
TEST(FuncTreeItems, FilesFunctionsAndCallsFromTheCallList) {
    struct Case {
        const char* name;
        const char* list;
        const char* tree;
    } cases[] = {
        {"definition and call", "3,func,0,a.c,12\r\n4,sub,3,,15\r\n",
         "L\n  a.c\n    func(12)\n      sub(15)\n"},
        {"two files", "1,main,0,m.c,5\n2,f,1,,6\n3,f,0,f.c,1\n",
         "L\n  m.c\n    main(5)\n      f(6)\n  f.c\n    f(1)\n"},
        {"call of an unknown id is skipped", "1,main,0,m.c,5\n2,g,9,,6\n", "L\n  m.c\n    main(5)\n"},
        {"a file again later goes under its first item", "1,a,0,x.c,1\n2,b,0,y.c,2\n3,c,0,x.c,3\n",
         "L\n  x.c\n    a(1)\n  y.c\n    b(2)\n  x.c\n    c(3)\n"},
        // Each file of an ALL generation numbers from 1 again: a call belongs to the latest caller.
        {"ids restart per file", "1,main,0,m.c,5\n2,f,1,,6\n1,f,0,f.c,1\n2,g,1,,2\n",
         "L\n  m.c\n    main(5)\n      f(6)\n  f.c\n    f(1)\n      g(2)\n"},
        {"a call inside a call", "1,main,0,m.c,5\n2,f,1,,6\n3,g,2,,6\n",
         "L\n  m.c\n    main(5)\n      f(6)\n        g(6)\n"},
        {"fields after the fifth and no final line end", "1,main,0,m.c,5,x", "L\n  m.c\n    main(5)\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outline(buildFuncTreeItems(c.list, "L")), c.tree) << c.name;
}

TEST(FuncTreeItems, LongLinesAreReadWhole) {
    // Together the two names make a list line of over 700 characters, which a reader with a short
    // fixed buffer would cut or split into extra items.
    std::string name(400, 'n');
    std::string file(300, 'f');
    std::vector<FuncTreeItem> items = buildFuncTreeItems("1," + name + ",0," + file + ".c,7\n", "L");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].text, file + ".c");
    EXPECT_EQ(items[2].text, name + "(7)");
}

// A call leads to the diagram of the definition it stands in, not to that of the called function.
// Item 4, inner(15), climbs through sub(15) to func(12), which stands directly under a.c: file 1,
// function 2.
TEST(FuncTreeItems, AnItemOpensTheDiagramOfItsFunction) {
    std::vector<FuncTreeItem> items =
        buildFuncTreeItems("3,func,0,a.c,12\n4,sub,3,,15\n5,inner,4,,15\n", "/m/pump/pump.txt");
    struct Case {
        int item;
        bool opens;
        int file;
        int function;
    } cases[] = {{0, false, 0, 0}, {1, false, 0, 0}, {2, true, 1, 2}, {3, true, 1, 2}, {4, true, 1, 2}};
    for (const Case& c : cases) {
        int file = -1, function = -1;
        EXPECT_EQ(funcTreeTarget(items, c.item, file, function), c.opens) << c.item;
        if (c.opens) {
            EXPECT_EQ(file, c.file) << c.item;
            EXPECT_EQ(function, c.function) << c.item;
        }
    }
    // The file loses only its last extension and the function text ends at the bracket, so x.y.c
    // and f(1) give x.y_f.svg. Without a dot or a bracket the text is used whole.
    EXPECT_EQ(diagramPathOf("/m/pump/SVG", "a.c", "func(12)"), "/m/pump/SVG/a_func.svg");
    EXPECT_EQ(diagramPathOf("/m/pump/SVG", "x.y.c", "f(1)"), "/m/pump/SVG/x.y_f.svg");
    EXPECT_EQ(diagramPathOf("/m/pump/SVG", "make", "f"), "/m/pump/SVG/make_f.svg");
}

// The tree is reached through a static instance, so one left by a test would break the next test
// that expects none.
class FuncTreeTest : public CommandTest {
protected:
    void TearDown() override {
        CFuncTreeDlg::destroy();
        CommandTest::TearDown();
    }
    // A model "pump" in the scratch folder with a call list of two files.
    void makeModel(CLumasetApp& app) {
        // The call list is found through these fields. It gives seven items, which the tests name
        // by number: 0 root, 1 main.c, 2 main(5), 3 control(7), 4 control.c, 5 control(3), 6
        // clamp(9).
        app.model.modelFolder = scratch / "models";
        app.model.modelName = "pump";
        app.model.sourceFolder = scratch / "src";
        writeText(scratch / "models/pump/pump.txt",
                  "1,main,0,main.c,5\n2,control,1,,7\n1,control,0,control.c,3\n2,clamp,1,,9\n");
    }
    AppScratch scratch;
};

TEST_F(FuncTreeTest, TheCommandDocksOneTreeOnlyWithAModel) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    window.runCommand(AppCommand::FunctionTree);
    EXPECT_EQ(CFuncTreeDlg::instance(), nullptr);
    // Without a model the command says why nothing opens.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("BMﾌｧｲﾙを開くか作成してください"), std::string::npos);

    makeModel(app);
    window.runCommand(AppCommand::FunctionTree);
    CFuncTreeDlg* tree = CFuncTreeDlg::instance();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(window.dockWidgetArea(tree), Qt::LeftDockWidgetArea);
    EXPECT_EQ(tree->windowTitle(), QString::fromUtf8("関数ツリー"));
    window.runCommand(AppCommand::FunctionTree);
    EXPECT_EQ(CFuncTreeDlg::instance(), tree);
    EXPECT_EQ(outline(tree->items()), scratch / "models/pump/pump.txt" +
                                          "\n  main.c\n    main(5)\n      control(7)\n  control.c\n"
                                          "    control(3)\n      clamp(9)\n");
    EXPECT_EQ(tree->tree()->topLevelItem(0)->child(1)->child(0)->child(0)->text(0), "clamp(9)");
    // The root's whole path is its tip, however narrow the tree.
    EXPECT_EQ(tree->tree()->topLevelItem(0)->toolTip(0),
              QString::fromStdString(scratch / "models/pump/pump.txt"));
    EXPECT_EQ(tree->tree()->topLevelItem(0)->child(0)->toolTip(0), "");
    window.resize(900, 500);
    window.show();
    saveShot(window, "functree-docked.png");

    // A generation rewrites the call list: the open tree follows it.
    writeText(scratch / "models/pump/pump.txt", "1,main,0,main.c,5\n");
    app.handOffGeneratedModel("", "");
    // Called by hand, as the test does not wait for a real timer. The list must be rewritten
    // before this, since the refill reads it from disk.
    window.OnTimer();
    EXPECT_EQ(CFuncTreeDlg::instance(), tree);
    EXPECT_EQ(tree->items().size(), 3u);
    EXPECT_EQ(tree->tree()->topLevelItemCount(), 1);
}

// A new model made in the model window: the open tree lists the new model's call list (none yet), so no
// item is left that would open a diagram of the old model in the new model's folder.
TEST_F(FuncTreeTest, ANewModelRefillsTheOpenTree) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    makeModel(app);
    std::filesystem::create_directories(scratch / "src");
    window.OnFuncTree();
    CFuncTreeDlg* tree = CFuncTreeDlg::instance();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->items().size(), 7u);
    // The command does not return while its modal window is open, so the answer is queued first
    // and runs from that window's event loop. A failed ASSERT in here leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CModelPropDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->modelFolderEdit()->setText(QString::fromStdString(scratch / "models"));
        dialog->modelNameEdit()->setText(QStringLiteral("valve"));
        dialog->sourceFolderEdit()->setText(QString::fromStdString(scratch / "src"));
        dialog->accept();
    });
    window.runCommand(AppCommand::NewModel);
    ASSERT_EQ(app.model.modelName, "valve");
    if (CModelGenerateDlg* generation = CModelGenerateDlg::instance())
        generation->close();
    window.OnTimer();
    ASSERT_EQ(CFuncTreeDlg::instance(), tree);
    // No valve.txt was written: a missing list gives the root alone, without the old items.
    EXPECT_EQ(outline(tree->items()), scratch / "models/valve/valve.txt\n");
    EXPECT_EQ(tree->tree()->topLevelItemCount(), 1);
    EXPECT_EQ(tree->tree()->topLevelItem(0)->childCount(), 0);
    window.resize(900, 500);
    window.show();
    saveShot(window, "functree-new-model.png");
}

TEST_F(FuncTreeTest, DoubleClickHandsTheFunctionsDiagramToTheTimer) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    makeModel(app);
    // Two old entries show that opening from the tree starts the history afresh, with the new
    // diagram as its single entry.
    app.diagramHistory = {"/old/a.svg", "/old/b.svg"};
    window.OnFuncTree();
    CFuncTreeDlg* tree = CFuncTreeDlg::instance();
    ASSERT_NE(tree, nullptr);
    // clamp(9) is called by control in control.c (the second numbering of the ALL generation).
    emit tree->tree()->itemDoubleClicked(tree->widgetItem(6), 0);
    // Item 6 climbs to control(3) and control.c, hence control_control.svg. The session gets the
    // same pair, without the line number.
    std::string diagram = scratch / "models/pump/SVG/control_control.svg";
    EXPECT_EQ(app.pendingDiagramPath(), diagram);
    EXPECT_EQ(app.diagramHistory, std::vector<CString>{CString(diagram)});
    EXPECT_EQ(app.session.simSourceFile, "control.c");
    EXPECT_EQ(app.session.simFunction, "control");

    // Taking the pending path also empties it, so the check after the file item can tell that
    // nothing new was set.
    window.OnTimer();
    EXPECT_EQ(app.lastPendingDiagramPath(), diagram);

    // A file item opens nothing.
    tree->OpenDiagram(1);
    EXPECT_EQ(app.pendingDiagramPath(), "");
}

TEST_F(FuncTreeTest, UpGoesBackThroughTheHistoryThenOpensNothing) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    makeModel(app);
    window.OnFuncTree();
    CFuncTreeDlg* tree = CFuncTreeDlg::instance();
    ASSERT_NE(tree, nullptr);
    // The last entry is the diagram on show. Up drops it and makes the one before it pending; a
    // single entry stays, and nothing becomes pending.
    app.diagramHistory = {"/m/SVG/main_main.svg", "/m/SVG/control_control.svg"};
    tree->OnUp();
    EXPECT_EQ(app.takePendingDiagram(), "/m/SVG/main_main.svg");
    tree->OnUp();
    EXPECT_EQ(app.takePendingDiagram(), "");
    EXPECT_EQ(app.diagramHistory.size(), 1u);
}

TEST_F(FuncTreeTest, RightClickOpensTheSourceInTheEditorByArgumentVector) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    makeModel(app);
    window.OnFuncTree();
    CFuncTreeDlg* tree = CFuncTreeDlg::instance();
    ASSERT_NE(tree, nullptr);
    // An empty editor path falls back to xdg-open. A call opens the file it is made in: control(7)
    // climbs through main(5) to main.c, not to the file that defines control.
    app.tools.editorPath = "";
    tree->OpenSource(3); // control(7), a call in main.c
    // The space must not split the path: program and file are separate arguments, so no quoting is
    // needed.
    app.tools.editorPath = "/usr/bin/my editor";
    tree->OpenSource(5); // control(3)
    tree->OpenSource(0); // the root: nothing
    std::vector<std::vector<std::string>> expected = {{"xdg-open", scratch / "src/main.c"},
                                                      {"/usr/bin/my editor", scratch / "src/control.c"}};
    EXPECT_EQ(started, expected);
}

TEST_F(FuncTreeTest, ClosingDeletesTheTree) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    makeModel(app);
    window.OnFuncTree();
    ASSERT_NE(CFuncTreeDlg::instance(), nullptr);
    CFuncTreeDlg::instance()->close();
    // Closing only posts the deletion, and no event loop runs here to carry it out, so it is
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CFuncTreeDlg::instance(), nullptr);
}

// Leaving a drawing keeps its marks: the wire's indices name the marks the record holds.
TEST(BuildFuncData, KeepsTheWiredMarksWithIndicesIntoTheRecord) {
    AppScratch scratch;
    CLumasetApp app(scratch.path());
    app.view.currentFile = "/m/SVG/main_main.svg";
    // Added before the wired text: if unwired marks were recorded too, the wired one would get
    // index 1 instead of 0.
    auto* unwired = new TextPrim(app.document);
    unwired->frameShape = TextFrame_Rectangle;
    unwired->x = 5, unwired->y = 6;
    auto* data = new TextPrim(app.document);
    data->frameShape = TextFrame_Rectangle;
    data->x = 40, data->y = 50;
    auto* monitor = new RectPrim(app.document);
    monitor->shape = FigureShape_Monitor;
    // Fractions are cut, not rounded: 70.7 is recorded as 70, and the wire's 1.9 below as 1.
    monitor->geometry = {70.7, 80.2, 32, 20};
    auto* block = new BlockGroupPrim(app.document);
    block->blockCode = BlockCode_Variable;
    auto* wire = new CorneredLinePrim(app.document);
    wire->x1 = 1.9, wire->y1 = 2, wire->x2 = 40, wire->y2 = 50;
    // The wire points at its marks; the record holds indices instead, which GetDataMark and
    // GetMonitorMark turn back into positions.
    wire->markDataText = data;
    wire->markFigure = monitor;
    wire->markBlock = block;
    app.document.AddPrim(block);
    app.document.AddPrim(unwired);
    app.document.AddPrim(data);
    app.document.AddPrim(monitor);
    app.document.AddPrim(wire);
    BuildFuncData(app);
    FuncData* record = app.session.funcDataList->FindByName("/m/SVG/main_main.svg");
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->GetWireCount(), 1);
    int x1, y1, x2, y2, dataMark, monitorMark;
    ASSERT_TRUE(record->GetWire(0, x1, y1, x2, y2, dataMark, monitorMark));
    EXPECT_EQ(std::vector<int>({x1, y1, x2, y2, dataMark, monitorMark}),
              std::vector<int>({1, 2, 40, 50, 0, 0}));
    int x, y;
    ASSERT_TRUE(record->GetDataMark(dataMark, x, y));
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({40, 50}));
    ASSERT_TRUE(record->GetMonitorMark(monitorMark, x, y));
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({70, 80}));

    // A second call replaces the record.
    BuildFuncData(app);
    EXPECT_EQ(app.session.funcDataList->Count(), 1);
}
