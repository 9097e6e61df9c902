// The canvas view's editing and opening commands, run as the main window's commands offscreen.
#include "app/CCanvasView.h"
#include "app/CLumasetApp.h"
#include "app/CMainFrame.h"
#include "editor/CorneredLinePrim.h"
#include "editor/LinePrim.h"
#include "editor/RectPrim.h"
#include "editor/TextPrim.h"
#include "editor/UndoBuffer.h"

#include "AppTestSupport.h"

namespace {

class CanvasCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        app.model.modelFolder = (scratch / "models").c_str();
        app.model.modelName = "m";
        dialogs.program = [this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        };
    }
    RectPrim* addFigure(int x, int shape = FigureShape_Rectangle) {
        auto* figure = new RectPrim(app.document);
        figure->SetId(app.document.NewElementId());
        figure->geometry = {double(x), 10, 20, 20};
        figure->shape = shape;
        app.document.AddPrim(figure);
        return figure;
    }
    LinePrim* addLine(int x) {
        auto* line = new LinePrim(app.document);
        line->SetId(app.document.NewElementId());
        line->x1 = x, line->y1 = 100, line->x2 = x + 30, line->y2 = 100;
        app.document.AddPrim(line);
        return line;
    }
    TextPrim* addText(int x, const std::string& text) {
        auto* prim = new TextPrim(app.document);
        prim->SetId(app.document.NewElementId());
        prim->text = text;
        prim->x = x, prim->y = 200;
        app.document.AddPrim(prim);
        return prim;
    }
    void focus(CadPrim* prim) {
        view().ClearSelection();
        view().focused = prim;
        view().selection = {prim};
        prim->SetSelected(true);
        view().UpdateMoveSet();
    }
    std::vector<int> order() const {
        std::vector<int> ids;
        for (PrimNode* node = app.document.primList; node; node = node->next)
            ids.push_back(node->prim->GetId());
        return ids;
    }
    CCanvasView& view() { return *window.view(); }

    AppScratch scratch;
    TestDialogs dialogs;
    CLumasetApp app{scratch.path(), &dialogs};
    CMainFrame window{app};
    std::vector<std::vector<std::string>> started;
};

} // namespace

// A wire goes with its Data text and a Monitor figure with its wire: two undo steps; a multi-selection,
// a plain figure and a grouped primitive are not deleted.
TEST_F(CanvasCommandsTest, DeleteTakesTheMarkWithItsWireAsTwoUndoSteps) {
    TextPrim* data = addText(10, "Data");
    auto* wire = new CorneredLinePrim(app.document);
    wire->SetId(app.document.NewElementId());
    wire->markDataText = data;
    app.document.AddPrim(wire);
    RectPrim* plain = addFigure(300);
    const std::vector<int> all = order();

    focus(plain);
    window.runCommand(AppCommand::Delete);
    EXPECT_EQ(order(), all);

    focus(data);
    view().selection.push_back(wire);
    window.runCommand(AppCommand::Delete);
    EXPECT_EQ(order(), all);

    focus(data);
    window.runCommand(AppCommand::Delete);
    EXPECT_EQ(order(), std::vector<int>{plain->GetId()});
    EXPECT_EQ(view().focused, nullptr);
    EXPECT_FALSE(window.action(AppCommand::Delete)->isEnabled());
    view().OnEditUndo();
    EXPECT_EQ(order().size(), 2u);
    view().OnEditUndo();
    EXPECT_EQ(order().size(), 3u);
}

// Later in the list is further in front; figures stay behind the other primitives unless moved twice.
TEST_F(CanvasCommandsTest, ZOrderMovesFollowTheFigureRules) {
    struct Case {
        const char* name;
        AppCommand command;
        int focusIndex;
        std::vector<int> expected; // indices into the starting order
    };
    // Starting order: figures 0, 1, 2, then lines 3, 4.
    const Case cases[] = {
        {"front", AppCommand::ZOrderFront, 1, {0, 2, 1, 3, 4}},
        {"front of the last", AppCommand::ZOrderFront, 4, {0, 1, 2, 3, 4}},
        {"back", AppCommand::ZOrderBack, 3, {0, 1, 3, 2, 4}},
        {"back of the first", AppCommand::ZOrderBack, 0, {0, 1, 2, 3, 4}},
        {"top of a figure further back", AppCommand::ZOrderTop, 0, {1, 2, 0, 3, 4}},
        {"top of the last figure", AppCommand::ZOrderTop, 2, {0, 1, 3, 4, 2}},
        {"top of a line", AppCommand::ZOrderTop, 3, {0, 1, 2, 4, 3}},
        {"bottom of the second line", AppCommand::ZOrderBottom, 4, {0, 1, 2, 4, 3}},
        {"bottom of the first line", AppCommand::ZOrderBottom, 3, {3, 0, 1, 2, 4}},
        {"bottom of a figure", AppCommand::ZOrderBottom, 2, {2, 0, 1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.document.ClearDocument();
        std::vector<CadPrim*> prims = {addFigure(0), addFigure(30), addFigure(60), addLine(0), addLine(40)};
        const std::vector<int> before = order();
        focus(prims[c.focusIndex]);
        window.runCommand(AppCommand::ToolArrow);
        window.runCommand(c.command);
        std::vector<int> expected;
        for (int index : c.expected)
            expected.push_back(prims[index]->GetId());
        EXPECT_EQ(order(), expected);
        EXPECT_EQ(window.toolMode(), ToolMode_Select);
        // A move that changed nothing records nothing; any other is undone in one step.
        EXPECT_EQ(app.document.undoBuffer->IsModified(), expected != before);
        view().OnEditUndo();
        EXPECT_EQ(order(), before);
    }
}

// Five presses of the Right arrow move five units and are one undo step.
TEST_F(CanvasCommandsTest, ArrowKeysMoveByOneUnitAsOneUndoStep) {
    RectPrim* figure = addFigure(40);
    focus(figure);
    for (int i = 0; i < 5; ++i)
        window.runCommand(AppCommand::MoveRight);
    window.runCommand(AppCommand::MoveUp);
    EXPECT_EQ(figure->geometry.x, 45);
    EXPECT_EQ(figure->geometry.y, 9);
    window.updateCommands();
    EXPECT_TRUE(window.action(AppCommand::Save)->isEnabled()); // the series is pending, not yet recorded
    view().OnEditUndo();
    auto* restored = static_cast<RectPrim*>(app.document.primList->prim);
    EXPECT_EQ(restored->geometry.x, 40);
    EXPECT_EQ(restored->geometry.y, 10);
    EXPECT_FALSE(app.document.undoBuffer->CanUndo());
}

TEST_F(CanvasCommandsTest, SelectAllSelectsWhatCanBeMultiSelected) {
    RectPrim* figure = addFigure(0);
    LinePrim* line = addLine(0);
    window.runCommand(AppCommand::SelectAll);
    EXPECT_EQ(view().selection.size(), 2u);
    EXPECT_EQ(view().focused, line);
    EXPECT_EQ(view().selection.front(), line);
    EXPECT_TRUE(figure->IsSelected());
}

// Space makes a framed "ABC" text asked for at once; they go down in steps of 30; Cancel removes it.
TEST_F(CanvasCommandsTest, QuickTextsGoDownTheCanvasAndCancelRemovesThem) {
    std::vector<std::string> answers = {"first", "second"};
    dialogs.text = [&](const std::string& caption, std::string& text) {
        EXPECT_EQ(caption, "Text");
        if (answers.empty())
            return false;
        text = answers.front();
        answers.erase(answers.begin());
        return true;
    };
    for (int i = 0; i < 3; ++i)
        window.runCommand(AppCommand::QuickText);
    std::vector<std::pair<std::string, int>> texts;
    for (PrimNode* node = app.document.primList; node; node = node->next) {
        auto* text = static_cast<TextPrim*>(node->prim);
        texts.emplace_back(text->text, text->y);
        EXPECT_EQ(text->frameShape, TextFrame_Rectangle);
        EXPECT_EQ(text->x, 30);
    }
    EXPECT_EQ(texts, (std::vector<std::pair<std::string, int>>{{"first", 30}, {"second", 60}}));
    EXPECT_EQ(view().quickTextY, 90);

    // Enter edits the focused text as one undo step.
    focus(app.document.primList->prim);
    answers = {"edited"};
    window.runCommand(AppCommand::EditText);
    EXPECT_EQ(static_cast<TextPrim*>(app.document.primList->prim)->text, "edited");
    view().OnEditUndo();
    EXPECT_EQ(static_cast<TextPrim*>(app.document.primList->prim)->text, "first");
}

// A block's source opens in the editor by argument vector, and only as a plain name of the model's WORK
// folder.
TEST_F(CanvasCommandsTest, TheSourceOfABlockOpensByArgumentVectorInsideTheWorkFolder) {
    const std::string work = scratch / "models/m/WORK/";
    struct Case {
        std::string editor;
        std::string file;
        std::vector<std::string> expected; // empty: nothing is started
    };
    const Case cases[] = {
        {"/opt/Hidemaru.exe", "main", {"/opt/Hidemaru.exe", "/j42", work + "main.c"}},
        {"/usr/bin/gedit", "main", {"/usr/bin/gedit", work + "main.c"}},
        {"", "main", {"xdg-open", work + "main.c"}},
        {"/usr/bin/gedit", "a b; rm -rf ~", {"/usr/bin/gedit", work + "a b; rm -rf ~.c"}},
        {"/usr/bin/gedit", "../../etc/passwd", {}},
        {"/usr/bin/gedit", "/etc/passwd", {}},
        {"/usr/bin/gedit", "sub/main", {}},
        {"/usr/bin/gedit", "..", {}},
        {"/usr/bin/gedit", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        started.clear();
        app.tools.editorPath = c.editor.c_str();
        view().OpenSourceAtLine(c.file, 41);
        if (c.expected.empty())
            EXPECT_TRUE(started.empty());
        else
            EXPECT_EQ(started, std::vector<std::vector<std::string>>{c.expected});
    }
}

// The browser gets a page of the program's own, in its working folder, for diagrams of the model only.
TEST_F(CanvasCommandsTest, ALinkedDiagramOpensInTheBrowserThroughAnEscapedPage) {
    const std::string svg = scratch / "models/m/SVG/";
    std::filesystem::create_directories(svg);
    TextPrim* text = addText(10, "body");
    struct Case {
        std::string link;
        bool opened;
    };
    const Case cases[] = {
        {svg + "a&b'c<d>.svg", true},         {svg + "../../../x.svg", false},
        {scratch / "elsewhere/x.svg", false}, {svg + "page.html", false},
        {"http://example.com/x.svg", false},  {"x.svg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        started.clear();
        text->linkUrl = c.link;
        focus(text);
        window.runCommand(AppCommand::OpenInViewer);
        EXPECT_EQ(started.size(), c.opened ? 1u : 0u);
    }
    const std::string page = scratch / "a&b'c<d>.svg.html";
    EXPECT_EQ(readText(page),
              "<html>\n<head>\n</head>\n<body>\n<embed src=\"file://" + svg +
                  "a&amp;b&#39;c%3Cd%3E.svg\" width=\"1600\" height=\"1200\"/>\n</body>\n</html>\n");
    text->linkUrl = svg + "a&b'c<d>.svg";
    focus(text);
    started.clear();
    window.runCommand(AppCommand::OpenInViewer);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "file://" + page}));
    EXPECT_EQ(view().focused, nullptr);
    // Nothing was written anywhere else.
    EXPECT_FALSE(std::filesystem::exists(svg + "a&b'c<d>.svg.html"));
}

// Back returns to the diagram before the last one followed, through the timer; at the first it stays.
TEST_F(CanvasCommandsTest, BackOpensThePreviousDiagramOfTheHistory) {
    app.diagramHistory = {"/m/SVG/a_main.svg", "/m/SVG/a_main_4.svg"};
    view().FollowDiagramBack();
    EXPECT_EQ(app.pendingDiagramPath(), "/m/SVG/a_main.svg");
    window.OnTimer();
    EXPECT_EQ(app.view.currentFile, "/m/SVG/a_main.svg");
    view().FollowDiagramBack();
    EXPECT_EQ(app.pendingDiagramPath(), "");
    EXPECT_EQ(app.diagramHistory, std::vector<CString>{"/m/SVG/a_main.svg"});
}
