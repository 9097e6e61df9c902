// Creating primitives with the tools and by double clicks, attaching line ends to texts, the wires of the
// simulation marks, and what a double click does on links, constants and marks.
#include "CanvasTestSupport.h"

#include "app/BuildFuncData.h"
#include "editor/BlockGroupC.h"
#include "editor/ConnectGroupPrim.h"
#include "editor/CorneredLinePrim.h"
#include "editor/LinePrim.h"
#include "simulation/CInputDataPropDlg.h"
#include "simulation/CMonitorPropDlg.h"

namespace {

using CanvasCreationTest = CanvasTest;

TEST_F(CanvasCreationTest, EachToolCreatesItsPrimitiveAsOneUndoStep) {
    // The tools the user can choose by their commands; the others as the view's shared numbering has them.
    const struct {
        AppCommand command; // None: a hidden tool
        int mode;
        int type;
        int form; // the text's frame or the figure's shape
        bool asked;
    } tools[] = {
        {AppCommand::None, ToolMode_Text, PrimType_Text, TextFrame_None, true},
        {AppCommand::ToolRectangleText, ToolMode_RectangleText, PrimType_Text, TextFrame_Rectangle, false}, // a Data text: not asked
        {AppCommand::None, ToolMode_RoundRectangleText, PrimType_Text, TextFrame_RoundRectangle, true},
        {AppCommand::None, ToolMode_CircleText, PrimType_Text, TextFrame_Ellipse, true},
        {AppCommand::None, ToolMode_DiamondText, PrimType_Text, TextFrame_Diamond, true},
        {AppCommand::None, ToolMode_Line, PrimType_Line, 0, false},
        {AppCommand::ToolArrow, ToolMode_Arrow, PrimType_Line, 0, false},
        {AppCommand::None, ToolMode_TransparentEllipse, PrimType_Figure, FigureShape_Ellipse, false},
        {AppCommand::None, ToolMode_Rectangle, PrimType_Figure, FigureShape_Rectangle, false},
        {AppCommand::ToolRoundRectangle, ToolMode_RoundRectangle, PrimType_Figure, FigureShape_Monitor, false},
        {AppCommand::None, ToolMode_Ellipse, PrimType_Figure, FigureShape_Ellipse, false},
        {AppCommand::None, ToolMode_Diamond, PrimType_Figure, FigureShape_Diamond, false},
        {AppCommand::None, ToolMode_Image, PrimType_Figure, FigureShape_Image, false},
    };
    const std::string picture = scratch / "pictures/logo.png";
    dialogs.openFile = [&](const std::string&, const std::string&) { return picture; };
    app.document.canvas.width = 800;
    app.document.canvas.height = 600;
    view->UpdateScrollSizes();
    int cell = 0;
    for (const auto& tool : tools) {
        const int x = 40 + cell % 4 * 180, y = 40 + cell / 4 * 120;
        ++cell;
        SCOPED_TRACE(tool.mode);
        const int before = records();
        questions = 0;
        if (tool.command != AppCommand::None) {
            window->runCommand(tool.command);
        } else {
            window->setToolMode(tool.mode);
            view->toolArmed = true;
        }
        ASSERT_EQ(window->toolMode(), tool.mode);
        drag({x, y}, {x + 30, y + 40});
        ASSERT_NE(view->focused, nullptr);
        CadPrim* made = view->focused;
        EXPECT_EQ(made->GetType(), tool.type);
        EXPECT_EQ(questions, tool.asked ? 1 : 0);
        if (tool.type == PrimType_Text) {
            auto* text = static_cast<TextPrim*>(made);
            EXPECT_EQ(text->frameShape, tool.form);
            EXPECT_EQ(text->text, tool.asked ? "Hello" : "Data");
        } else if (tool.type == PrimType_Figure) {
            auto* figure = static_cast<RectPrim*>(made);
            EXPECT_EQ(figure->shape, tool.form);
            EXPECT_EQ(figure->geometry.x, x);
            EXPECT_GE(figure->geometry.w, 30);
            if (figure->shape == FigureShape_Image) {
                EXPECT_EQ(figure->imagePath, picture);
                EXPECT_EQ(app.view.imgFolderPath, CString((scratch / "pictures").c_str()));
            }
        } else {
            auto* line = static_cast<LinePrim*>(made);
            EXPECT_EQ(line->shape2, tool.mode == ToolMode_Arrow ? LineShape_Arrow : LineShape_Normal);
            EXPECT_EQ(line->x2, x + 30);
        }
        EXPECT_EQ(records(), before + 1);
    }
    shot("canvas-created.png");
    // A double click on an image asks for its picture again, as one undo step.
    window->runCommand(AppCommand::ToolSelect);
    const int steps = records();
    app.view.currentFile = CString((scratch / "drawing.svg").c_str());
    doubleClick({55, 420});
    auto* image = static_cast<RectPrim*>(view->focused);
    ASSERT_EQ(image->shape, FigureShape_Image);
    EXPECT_EQ(image->imagePath, "pictures/logo.png");
    EXPECT_EQ(records(), steps + 1);

    // A creation tool stays chosen; after its first creation a press on a primitive selects it again.
    window->setToolMode(ToolMode_Diamond);
    const int prims = primCount();
    QTest::mouseClick(port(), Qt::LeftButton, {}, {595, 300});
    EXPECT_EQ(primCount(), prims);
    EXPECT_EQ(view->focused->GetType(), PrimType_Figure);

    // Undo steps back through the picture's change and then the image's creation.
    undo();
    EXPECT_EQ(image->imagePath, picture);
    undo();
    EXPECT_EQ(primCount(), prims - 1);
    // A cancelled text question leaves nothing.
    answer = nullptr;
    window->setToolMode(ToolMode_Text);
    view->toolArmed = true;
    drag({300, 500}, {340, 530});
    EXPECT_EQ(primCount(), prims - 1);
}

TEST_F(CanvasCreationTest, LinesAttachToTextsAndACorneredLineThatIsNoWireGoes) {
    TextPrim* from = addText(80, 200, "from");
    TextPrim* to = addText(300, 260, "to");
    window->runCommand(AppCommand::ToolArrow);
    drag(centreOf(*from), centreOf(*to));
    auto* arrow = static_cast<LinePrim*>(view->focused);
    ASSERT_EQ(arrow->GetType(), PrimType_Line);
    EXPECT_EQ(arrow->GetLinkedPrim(1), from);
    EXPECT_EQ(arrow->GetLinkedPrim(2), to);
    EXPECT_EQ(from->anchor, TextAnchor_Middle);
    shot("canvas-arrow-between-texts.png");

    // Moving the start text drags the arrow's end along.
    window->runCommand(AppCommand::ToolSelect);
    const double startX = arrow->x1;
    drag(centreOf(*from) + QPoint(0, 4), centreOf(*from) + QPoint(-40, 4));
    EXPECT_EQ(arrow->x1, startX - 40);

    const int prims = primCount();
    const int steps = records();
    window->runCommand(AppCommand::ToolCorneredLine);
    drag({400, 100}, {450, 150});
    EXPECT_EQ(primCount(), prims);
    EXPECT_EQ(records(), steps);
    EXPECT_EQ(view->focused, nullptr);

    // An arrow begun on a text and cancelled by the right button leaves the text as it was.
    TextPrim* third = addText(400, 250, "third", TextFrame_None);
    const int anchor = third->anchor = TextAnchor_Start;
    window->runCommand(AppCommand::ToolArrow);
    press(centreOf(*third));
    moveTo({450, 100});
    rightClick({450, 100});
    release({450, 100});
    EXPECT_EQ(primCount(), prims + 1);
    EXPECT_EQ(third->anchor, anchor);
    EXPECT_EQ(arrow->GetLinkedPrim(1), from); // the earlier edits stay
    EXPECT_EQ(third->GetAttachedLineCount(), 0);
}

TEST_F(CanvasCreationTest, DoubleClickOnEmptyCanvasMakesACentredText) {
    doubleClick({200, 150}, Qt::ControlModifier | Qt::ShiftModifier);
    auto* text = dynamic_cast<TextPrim*>(view->focused);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Hello");
    EXPECT_EQ(text->frameShape, TextFrame_Ellipse);
    EXPECT_EQ(text->marginH, 10);
    EXPECT_EQ(text->marginV, 6);
    EXPECT_LE(std::abs(centreOf(*text).x() - 200), 2);
    EXPECT_LE(std::abs(centreOf(*text).y() - 150), 2);
    EXPECT_EQ(records(), 1);
}

TEST_F(CanvasCreationTest, DoubleClickOnALinkHandsTheDiagramToTheTimer) {
    TextPrim* call = addText(150, 100, "sub()");
    call->linkUrl = "calc_sub.svg";
    doubleClick(centreOf(*call));
    EXPECT_EQ(app.pendingDiagramPath(), CString("calc_sub.svg"));
    ASSERT_FALSE(app.diagramHistory.empty());
    EXPECT_EQ(app.diagramHistory.back(), CString("calc_sub.svg"));
    EXPECT_EQ(view->focused, nullptr);
    EXPECT_EQ(records(), 0);
}

// A right double click on a block opens its source at the block's line in the editor.
TEST_F(CanvasCreationTest, ARightDoubleClickOnABlockOpensItsSource) {
    readDiagram(std::string(FIXTURE_DIR) + "/kelvane/expressions/constants.svg");
    app.model.modelFolder = (scratch / "models").c_str();
    app.model.modelName = "m";
    app.tools.editorPath = "/usr/bin/gedit";
    std::vector<std::vector<std::string>> started;
    dialogs.program = [&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    };
    const QPoint p{157, 112};
    QTest::mouseClick(port(), Qt::LeftButton, {}, p);
    ASSERT_NE(view->focused, nullptr);
    auto* block = static_cast<GroupPrim*>(view->focused->GetTopParent());
    ASSERT_EQ(block->GetType(), PrimType_Group);
    QTest::mouseClick(port(), Qt::RightButton, {}, p);
    QMouseEvent event(QEvent::MouseButtonDblClick, p, port()->mapToGlobal(p), Qt::RightButton,
                      Qt::RightButton, {});
    QApplication::sendEvent(port(), &event);
    QTest::mouseRelease(port(), Qt::RightButton, {}, p);
    dialogs.program = nullptr;
    const std::string source = scratch / ("models/m/WORK/" + block->sourceFile + ".c");
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"/usr/bin/gedit", source}}));
}

TEST_F(CanvasCreationTest, AConstantsValueEditIsRecordedAndANonNumberRefused) {
    readDiagram(std::string(FIXTURE_DIR) + "/kelvane/expressions/constants.svg");
    ASSERT_FALSE(app.session.constantBlocks.empty());
    auto* block = dynamic_cast<BlockGroupC*>(app.session.constantBlocks.front());
    ASSERT_NE(block, nullptr);
    ASSERT_NE(block->valueText, nullptr);
    ASSERT_EQ(block->value, 16);
    std::vector<std::string>& messages = dialogs.messages;

    answer = "abc";
    doubleClick({157, 112});
    EXPECT_EQ(block->value, 16);
    EXPECT_EQ(block->valueText->text, "16");
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(records(), 0);

    answer = "2.5";
    doubleClick({157, 112});
    EXPECT_EQ(block->value, 2.5);
    EXPECT_EQ(block->valueText->text, "2.5");
    EXPECT_TRUE(app.document.undoBuffer->IsModified());
    undo();
    EXPECT_EQ(block->valueText->text, "16");
    EXPECT_EQ(block->value, 16);
}

// The wires of the simulation marks: from a Data text to the connection that leaves a variable block,
// and from the connection that enters one to a monitor figure; double clicks open their dialogs.
TEST_F(CanvasCreationTest, WiresMakeMarksWhoseDialogsOpen) {
    readDiagram(std::string(FIXTURE_DIR) + "/tolvern/do_while/svg/do_while_count_39.svg");
    TextPrim* data = addText(225, 40, "Data");
    window->runCommand(AppCommand::ToolCorneredLine);
    drag({225, 112}, centreOf(*data));
    auto* wire = dynamic_cast<CorneredLinePrim*>(view->focused);
    ASSERT_NE(wire, nullptr) << "the wire was not kept";
    EXPECT_EQ(wire->markDataText, data);
    ASSERT_NE(wire->markBlock, nullptr);
    EXPECT_EQ(static_cast<GroupPrim*>(wire->markBlock)->idText.substr(0, 2), "P7");
    EXPECT_EQ(window->toolMode(), ToolMode_Select);

    // A monitor figure, then a wire from the connection into block P4 to it.
    window->runCommand(AppCommand::ToolRoundRectangle);
    drag({370, 30}, {420, 60});
    auto* monitor = static_cast<RectPrim*>(view->focused);
    ASSERT_EQ(monitor->shape, FigureShape_Monitor);
    window->runCommand(AppCommand::ToolCorneredLine);
    drag({380, 112}, {395, 45});
    auto* monitorWire = dynamic_cast<CorneredLinePrim*>(view->focused);
    ASSERT_NE(monitorWire, nullptr);
    EXPECT_EQ(monitorWire->markFigure, monitor);
    EXPECT_EQ(monitorWire->y2, monitor->geometry.y + monitor->geometry.h); // above the line: its bottom
    shot("canvas-marks.png");

    QTest::mouseClick(port(), Qt::LeftButton, {}, {600, 500});
    doubleClick({395, 40});
    ASSERT_NE(CMonitorPropDlg::Instance(), nullptr);
    CMonitorPropDlg::Instance()->grab().save(QDir(GUI_SHOT_DIR).filePath("canvas-monitor-dialog.png"));
    QTest::mouseClick(port(), Qt::LeftButton, {}, {600, 500});
    doubleClick(centreOf(*data));
    ASSERT_NE(CInputDataPropDlg::Instance(), nullptr);
    CInputDataPropDlg::Instance()->grab().save(QDir(GUI_SHOT_DIR).filePath("canvas-input-data-dialog.png"));
    CMonitorPropDlg::Instance()->close();
    CInputDataPropDlg::Instance()->close();
}

// A mark drawn from its Data text to the connection keeps its tie when the diagram is opened again, as the
// function tree does it: the wire, its dot and the variable it feeds all come back.
TEST_F(CanvasCreationTest, AMarkDrawnFromItsTextIsTiedAgainAfterReopening) {
    const std::string path = scratch / "do_while_count_39.svg";
    std::filesystem::copy_file(std::string(FIXTURE_DIR) + "/tolvern/do_while/svg/do_while_count_39.svg", path);
    window->setDiagramReader(window->svgFileReader());
    ASSERT_TRUE(window->OpenSvgFile(CString(path)));
    TextPrim* data = addText(225, 40, "Data");
    window->runCommand(AppCommand::ToolCorneredLine);
    drag(centreOf(*data), {225, 112});
    auto* drawn = dynamic_cast<CorneredLinePrim*>(view->focused);
    ASSERT_NE(drawn, nullptr) << "the wire was not kept";
    ASSERT_NE(drawn->markBlock, nullptr);
    const std::string variable = static_cast<GroupPrim*>(drawn->markBlock)->idText.substr(0, 2);

    BuildFuncData(app);
    window->NewDrawing();
    ASSERT_TRUE(window->OpenSvgFile(CString(path)));
    view->Redraw();
    std::vector<CorneredLinePrim*> wires;
    for (PrimNode* node = app.document.primList; node; node = node->next)
        if (auto* wire = dynamic_cast<CorneredLinePrim*>(node->prim))
            wires.push_back(wire);
    ASSERT_EQ(wires.size(), 1u);
    ASSERT_NE(wires[0]->markDataText, nullptr);
    EXPECT_EQ(wires[0]->markDataText->text, "Data");
    ASSERT_NE(wires[0]->markBlock, nullptr) << "the mark lost its connection";
    EXPECT_EQ(static_cast<GroupPrim*>(wires[0]->markBlock)->idText.substr(0, 2), variable);
    EXPECT_NE(wires[0]->markLine, nullptr);
    EXPECT_FALSE(wires[0]->markRole);
    shot("canvas-mark-from-text-reopened.png");
}

} // namespace
