// Selecting, moving, resizing and cancelling with the mouse on the canvas, and the undo steps the
// gestures leave.
#include "CanvasTestSupport.h"

#include "editor/ConnectGroupPrim.h"
#include "editor/LinePrim.h"

namespace {

using CanvasMouseTest = CanvasTest;

TEST_F(CanvasMouseTest, AClickSelectsADragMovesAndOneUndoPutsItBack) {
    RectPrim* figure = addFigure(FigureShape_Rectangle, 50, 50, 80, 40);
    press({90, 70});
    EXPECT_EQ(QWidget::mouseGrabber(), port());
    release({90, 70});
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(view->focused, figure);
    EXPECT_TRUE(figure->IsSelected());
    EXPECT_EQ(records(), 0); // a click without movement records nothing

    // Within the 4-pixel threshold nothing moves; beyond it the whole motion applies.
    press({90, 70});
    moveTo({93, 72});
    EXPECT_EQ(figure->geometry.x, 50);
    moveTo({120, 100});
    release({120, 100});
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(figure->geometry.x, 80);
    EXPECT_EQ(figure->geometry.y, 80);
    EXPECT_EQ(records(), 1);
    EXPECT_TRUE(app.document.undoBuffer->IsModified());

    undo();
    EXPECT_EQ(figure->geometry.x, 50);
    EXPECT_EQ(figure->geometry.y, 50);
}

TEST_F(CanvasMouseTest, AHandleResizesAndTheCanvasCornerResizesTheCanvas) {
    RectPrim* figure = addFigure(FigureShape_Ellipse, 50, 50, 80, 40);
    press({90, 70});
    release({90, 70});
    drag({131, 91}, {171, 121}); // the lower right handle
    EXPECT_EQ(figure->geometry.x, 50);
    EXPECT_EQ(figure->geometry.y, 50);
    EXPECT_GT(figure->geometry.w, 110);
    EXPECT_GT(figure->geometry.h, 60);

    drag({500, 300}, {600, 420});
    EXPECT_EQ(app.document.canvas.width, 598);
    EXPECT_EQ(app.document.canvas.height, 418);
    EXPECT_EQ(view->focused, nullptr);
    undo();
    EXPECT_EQ(app.document.canvas.width, 500);
    EXPECT_EQ(app.document.canvas.height, 300);
    drag({500, 300}, {1, 2}); // below (3, 3): a 1 x 1 canvas
    EXPECT_EQ(app.document.canvas.width, 1);
    EXPECT_EQ(app.document.canvas.height, 1);
}

TEST_F(CanvasMouseTest, CtrlClicksAndTheRubberBandSelect) {
    RectPrim* a = addFigure(FigureShape_Rectangle, 40, 40, 40, 30);
    RectPrim* b = addFigure(FigureShape_Rectangle, 120, 40, 40, 30);
    RectPrim* c = addFigure(FigureShape_Rectangle, 300, 200, 40, 30);

    press({20, 20});
    moveTo({100, 60});
    moveTo({200, 100});
    shot("canvas-rubber-band.png");
    EXPECT_FALSE(view->rubberBand.isEmpty());
    release({200, 100});
    EXPECT_EQ(view->selection, (std::vector<CadPrim*>{a, b}));
    EXPECT_EQ(view->focused, b);
    EXPECT_TRUE(view->rubberBand.isEmpty());

    // Ctrl toggles: a click removes a selected figure and adds another.
    QTest::mouseClick(port(), Qt::LeftButton, Qt::ControlModifier, {60, 55});
    EXPECT_EQ(view->selection, (std::vector<CadPrim*>{b}));
    EXPECT_FALSE(a->IsSelected());
    QTest::mouseClick(port(), Qt::LeftButton, Qt::ControlModifier, {320, 215});
    EXPECT_EQ(view->selection, (std::vector<CadPrim*>{b, c}));
    EXPECT_EQ(view->focused, c);

    // A band with Ctrl over selected figures deselects them.
    drag({100, 20}, {400, 300}, Qt::ControlModifier);
    EXPECT_TRUE(view->selection.empty());
    EXPECT_EQ(records(), 0);
}

TEST_F(CanvasMouseTest, ARightClickCancelsOnlyWhatTheGestureRecorded) {
    RectPrim* a = addFigure(FigureShape_Rectangle, 40, 40, 40, 30);
    RectPrim* b = addFigure(FigureShape_Rectangle, 200, 40, 40, 30);
    drag({60, 55}, {90, 75});
    ASSERT_EQ(a->geometry.x, 70);
    ASSERT_EQ(records(), 1);

    // A press without movement, then the right button: the earlier edit stays.
    press({220, 55});
    rightClick({220, 55});
    release({220, 55});
    EXPECT_EQ(a->geometry.x, 70);
    EXPECT_EQ(records(), 1);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

    // A rubber band cancelled: likewise.
    press({300, 200});
    moveTo({350, 250});
    rightClick({350, 250});
    release({350, 250});
    EXPECT_EQ(a->geometry.x, 70);

    // A drag cancelled: the drag is undone, the earlier edit stays.
    press({220, 55});
    moveTo({260, 95});
    ASSERT_EQ(b->geometry.x, 240);
    rightClick({260, 95});
    release({260, 95});
    EXPECT_EQ(b->geometry.x, 200);
    EXPECT_EQ(b->geometry.y, 40);
    EXPECT_EQ(a->geometry.x, 70);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(CanvasMouseTest, TheRightButtonShowsThePopupOrDragsACopy) {
    RectPrim* figure = addFigure(FigureShape_Rectangle, 40, 40, 40, 30);
    rightClick({60, 55});
    EXPECT_EQ(popups, (std::vector<std::string>{"PrimRight"}));
    EXPECT_EQ(view->focused, figure);

    // A right drag with Ctrl copies the figure to where the button was let go.
    QTest::mousePress(port(), Qt::RightButton, {}, {60, 55});
    moveTo({160, 155});
    QTest::mouseRelease(port(), Qt::RightButton, Qt::ControlModifier, {160, 155});
    ASSERT_NE(view->focused, figure);
    auto* copy = static_cast<RectPrim*>(view->focused);
    EXPECT_EQ(copy->geometry.x, 140);
    EXPECT_EQ(copy->geometry.y, 140);
    EXPECT_NE(copy->GetId(), figure->GetId());
    EXPECT_EQ(figure->geometry.x, 40);
    const int copyId = copy->GetId();
    undo();
    EXPECT_EQ(FindPrimById(app.document.primList, copyId), nullptr);

    // Without keys the drag menu asks; Move moves the original.
    popupChoice = AppCommand::DragMove;
    QTest::mousePress(port(), Qt::RightButton, {}, {60, 55});
    QTest::mouseRelease(port(), Qt::RightButton, {}, {90, 95});
    popupChoice = AppCommand::None;
    EXPECT_EQ(popups.back(), "DragMenu");
    EXPECT_EQ(figure->geometry.x, 70);
    EXPECT_EQ(figure->geometry.y, 80);
}

// Moving an analyser block re-routes its connections and creates segments; dragging one segment of a
// connection creates more. Each is one undo step that restores the whole drawing.
TEST_F(CanvasMouseTest, DraggingABlockOrASegmentIsUndoneInOneStep) {
    readDiagram(std::string(FIXTURE_DIR) + "/tolvern/do_while/svg/do_while_count_39.svg");
    const std::string before = drawingText();
    const int prims = primCount();
    // The box of block P7 (x135 y96): a press on it selects the block's child; the drag moves the block.
    drag({160, 110}, {150, 150});
    shot("canvas-block-dragged.png");
    EXPECT_NE(drawingText(), before);
    EXPECT_GT(primCount(), prims);
    EXPECT_EQ(records() > 0, true);
    undo();
    EXPECT_EQ(drawingText(), before);
    EXPECT_EQ(primCount(), prims);

    // The vertical middle segment of L10, (240,165)-(240,117), dragged 20 to the right.
    int h = 0, dx = 0, dy = 0, cursor = 0;
    CadPrim* hit = app.document.HitTestDocument(240, 140, 100, false, h, dx, dy, cursor, nullptr, false);
    ASSERT_NE(hit, nullptr);
    ASSERT_EQ(hit->GetType(), PrimType_Line);
    ASSERT_EQ(static_cast<GroupPrim*>(hit->GetTopParent())->kind, GroupKind_Connection);
    drag({240, 140}, {260, 140});
    auto* segment = static_cast<LinePrim*>(hit);
    EXPECT_EQ(segment->x1, 260);
    EXPECT_EQ(segment->x2, 260);
    shot("canvas-segment-dragged.png");
    undo();
    EXPECT_EQ(drawingText(), before);
}

TEST_F(CanvasMouseTest, DraggingAMultiSelectionMovesOnlyItsBlocks) {
    readDiagram(std::string(FIXTURE_DIR) + "/tolvern/do_while/svg/do_while_count_39.svg");
    RectPrim* loose = addFigure(FigureShape_Rectangle, 20, 400, 30, 20);
    const std::string before = drawingText();
    // Select the boxes of P7 and P14 and the loose figure by Ctrl clicks, then drag one of the boxes.
    QTest::mouseClick(port(), Qt::LeftButton, {}, {160, 110});
    QTest::mouseClick(port(), Qt::LeftButton, Qt::ControlModifier, {160, 216});
    QTest::mouseClick(port(), Qt::LeftButton, Qt::ControlModifier, {30, 410});
    ASSERT_EQ(view->selection.size(), 3u);
    auto* p7 = static_cast<GroupPrim*>(view->selection[0]->GetTopParent());
    auto* box = static_cast<RectPrim*>(p7->children[0]);
    const double boxX = box->geometry.x;
    drag({160, 110}, {160 + 30, 110});
    EXPECT_EQ(box->geometry.x, boxX + 30);
    EXPECT_EQ(loose->geometry.x, 20);
    undo();
    EXPECT_EQ(drawingText(), before);
}

} // namespace
