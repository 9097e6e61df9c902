/*
 * Checks the canvas in two layers: first the plain arithmetic of zooming and scrolling, then real
 * windows whose painted pixels and scroll bars must agree with it. The window tests fill the
 * document, make a CMainFrame on the same application, wait until it is exposed and then drive it
 * with commands, clicks and scroll values. Canvas and window sizes belong together, because they
 * decide whether a zoom applies at once or waits for a click. The pictures saved along the way are
 * compared with nothing.
 */
#include "app/CCanvasView.h"

#include "app/CLumasetApp.h"
#include "app/CMainFrame.h"
#include "editor/CanvasGeometry.h"
#include "editor/RectPrim.h"
#include "editor/TextPrim.h"

#include "AppTestSupport.h"

#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QtTest/QTest>

namespace {

// The scrolled area is the zoomed canvas plus 6 pixels each way: 500 at 25 % is 125, so 131, and
// 300 at 800 % is 2400, so 2406. The page is the viewport's size and a line step is an eighth of
// it, 400 / 8 = 50.
TEST(CanvasGeometry, ScrollSizesAndConversions) {
    CanvasScrollSizes sizes = CanvasGeometry_scrollSizes(500, 300, 100, 400, 200);
    EXPECT_EQ(sizes.totalWidth, 506);
    EXPECT_EQ(sizes.totalHeight, 306);
    EXPECT_EQ(sizes.pageWidth, 400);
    EXPECT_EQ(sizes.lineWidth, 50);
    EXPECT_EQ(sizes.lineHeight, 25);
    EXPECT_EQ(CanvasGeometry_scrollSizes(500, 300, 25, 400, 200).totalWidth, 131);
    EXPECT_EQ(CanvasGeometry_scrollSizes(500, 300, 800, 400, 200).totalHeight, 2406);

    struct Case {
        int pos, scroll, zoom, document;
    };
    // The scroll offset is added before the zoom is divided out: (10 + 30) * 100 / 200 = 20.
    // Fractions are cut towards zero, so 3 at 200 % gives 1 and -3 gives -1, not -2 as rounding
    // down would.
    for (Case c : {Case{10, 0, 100, 10}, Case{10, 30, 200, 20}, Case{3, 0, 200, 1}, Case{1, 0, 25, 4},
                   Case{-3, 0, 200, -1}})
        EXPECT_EQ(CanvasGeometry_toDocument(c.pos, c.scroll, c.zoom), c.document) << c.pos << " " << c.zoom;
    EXPECT_EQ(CanvasGeometry_toZoomed(333, 25), 83);
    // Huge canvases at 800 % saturate instead of overflowing.
    EXPECT_EQ(CanvasGeometry_toZoomed(2000000000, 800), std::numeric_limits<int>::max());
}

TEST(CanvasGeometry, ZoomLevelsPicksAndZoomOutScroll) {
    for (int zoom : {25, 50, 100, 200, 400, 800})
        EXPECT_TRUE(CanvasGeometry_isZoomLevel(zoom));
    for (int zoom : {0, -100, 150, 1600})
        EXPECT_FALSE(CanvasGeometry_isZoomLevel(zoom));
    // 500 x 300 at 200 % is 1000 x 600: within 125 % of 800 x 480, not of 700 x 480.
    EXPECT_FALSE(CanvasGeometry_zoomNeedsPick(500, 300, 100, 200, 800, 480));
    EXPECT_TRUE(CanvasGeometry_zoomNeedsPick(500, 300, 100, 200, 700, 480));
    EXPECT_TRUE(CanvasGeometry_zoomNeedsPick(500, 300, 100, 200, 800, 479));
    EXPECT_FALSE(CanvasGeometry_zoomNeedsPick(500, 300, 200, 100, 10, 10)); // zooming out never picks
    EXPECT_EQ(CanvasGeometry_pickScroll(250, 200, 400), 300);
    // Zooming out keeps the middle of the view: 600 + 200 = 800 at 200 % becomes 400 at 100 %, and
    // half a page less is 200.
    EXPECT_EQ(CanvasGeometry_zoomOutScroll(600, 400, 200, 100), 200);
    EXPECT_EQ(CanvasGeometry_clampScroll(-5, 506, 400), 0);
    EXPECT_EQ(CanvasGeometry_clampScroll(500, 506, 400), 106);
    EXPECT_EQ(CanvasGeometry_clampScroll(50, 300, 400), 0);
}

class CanvasViewTest : public testing::Test {
protected:
    // The folder's path is needed here, so scratch has to stay declared before app: members are
    // built in that order and destroyed in the reverse one, the application before its folder.
    CanvasViewTest() : app(scratch.path()) {}

    RectPrim* addFigure(int shape, double x, double y, double w, double h, Color fill) {
        auto* figure = new RectPrim(app.document);
        figure->shape = shape;
        figure->geometry = {x, y, w, h};
        figure->fillColor = fill;
        app.document.AddPrim(figure);
        return figure;
    }

    TextPrim* addText(int x, int y, const std::string& content) {
        auto* text = new TextPrim(app.document);
        text->x = x;
        text->y = y;
        text->text = content;
        text->fontName = "IPAGothic";
        text->SetFrameShape(TextFrame_Rectangle);
        text->fillColor = Color_rgb(255, 255, 200);
        app.document.AddPrim(text);
        return text;
    }

    // The window tests depend on these numbers. The fill colours differ from each other and from
    // white, so one pixel tells which figure was hit, and the last rectangle lies far enough right
    // to need scrolling at 200 %.
    void drawSample() {
        app.document.canvas.width = 500;
        app.document.canvas.height = 300;
        addFigure(FigureShape_Rectangle, 10, 10, 80, 50, Color_rgb(255, 230, 150));
        addFigure(FigureShape_RoundRectangle, 120, 10, 80, 50, Color_rgb(200, 230, 255));
        addFigure(FigureShape_Ellipse, 230, 10, 80, 50, Color_rgb(210, 255, 210));
        addFigure(FigureShape_Diamond, 340, 10, 80, 50, Color_rgb(255, 210, 210));
        addText(30, 120, "main()");
        addText(200, 120, "x = x + 1;");
        addFigure(FigureShape_Rectangle, 440, 250, 50, 40, Color_rgb(150, 150, 255));
    }

    QImage shot(QWidget* widget, const char* name) {
        QImage image = widget->grab().toImage();
        QDir().mkpath(GUI_SHOT_DIR);
        image.save(QDir(GUI_SHOT_DIR).filePath(name));
        return image;
    }

    static QRgb viewPixel(CCanvasView* view, int x, int y) {
        return view->viewport()->grab().toImage().pixel(x, y);
    }

    AppScratch scratch;
    CLumasetApp app;
};

} // namespace

TEST_F(CanvasViewTest, PaintsTheDrawingAt100And200Percent) {
    drawSample();
    CMainFrame window(app);
    // The viewport must be at least 800 x 480, since 1000 / 1.25 = 800 and 600 / 1.25 = 480; in a
    // smaller one the zoom to 200 % would wait for a pick.
    window.resize(900, 600);
    window.show();
    CCanvasView* view = window.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0); // 506 x 306 fits
    shot(&window, "main-window-100.png");
    EXPECT_EQ(viewPixel(view, 40, 30), qRgb(255, 230, 150));
    EXPECT_EQ(viewPixel(view, 460, 270), qRgb(150, 150, 255));
    EXPECT_EQ(viewPixel(view, 300, 200), qRgb(255, 255, 255));
    EXPECT_NE(viewPixel(view, 520, 200), qRgb(255, 255, 255)); // the workspace beside the canvas

    window.runCommand(AppCommand::Zoom200); // 1000 x 600 fits within 125 % of the window: applied at once
    EXPECT_EQ(view->zoom(), 200);
    EXPECT_EQ(window.toolMode(), ToolMode_Select);
    EXPECT_TRUE(window.action(AppCommand::Zoom200)->isChecked());
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), std::max(0, 1006 - view->viewport()->width()));
    shot(&window, "main-window-200.png");
    EXPECT_EQ(viewPixel(view, 80, 60), qRgb(255, 230, 150));
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    int sx = view->horizontalScrollBar()->value();
    int sy = view->verticalScrollBar()->value();
    // Both offsets must be above 0, or the checks below would pass without scrolling being taken
    // into account.
    EXPECT_GT(sx, 0);
    EXPECT_GT(sy, 0);
    // Document point (460, 270) is (920, 540) at 200 %, less the scroll offset; the two
    // conversions below go the same way back.
    EXPECT_EQ(viewPixel(view, 920 - sx, 540 - sy), qRgb(150, 150, 255));
    EXPECT_EQ(view->toDocumentX(920 - sx), 460);
    EXPECT_EQ(view->toDocumentY(540 - sy), 270);
}

TEST_F(CanvasViewTest, AnOverflowingZoomInWaitsForThePickedPoint) {
    drawSample();
    CMainFrame window(app);
    window.resize(500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CCanvasView* view = window.view();
    window.runCommand(AppCommand::ToolArrow); // the arrow tool is active when the pick starts
    window.runCommand(AppCommand::Zoom400);
    EXPECT_EQ(view->zoom(), 100);
    EXPECT_EQ(view->pendingZoom(), 400);
    EXPECT_EQ(window.toolMode(), ToolMode_ZoomPick);
    shot(&window, "main-window-zoom-pick.png");

    // Clicking the document point (250, 150) zooms to 400 % around it and restores the tool.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(250, 150));
    EXPECT_EQ(view->zoom(), 400);
    EXPECT_EQ(window.toolMode(), ToolMode_Arrow);
    int cw = view->viewport()->width();
    // The clicked 250 is 1000 at 400 %, moved to the middle of the viewport; 2006 is 500 * 4 + 6.
    EXPECT_EQ(view->horizontalScrollBar()->value(), CanvasGeometry_clampScroll(1000 - cw / 2, 2006, cw));

    // A smaller zoom while a pick is pending applies at once and ends the picking.
    window.runCommand(AppCommand::Zoom800);
    EXPECT_EQ(window.toolMode(), ToolMode_ZoomPick);
    window.runCommand(AppCommand::Zoom50);
    EXPECT_EQ(view->zoom(), 50);
    EXPECT_EQ(window.toolMode(), ToolMode_Arrow);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);

    view->SetZoom(150); // not a zoom level
    EXPECT_EQ(view->zoom(), 50);
    window.runCommand(AppCommand::Zoom50); // the current zoom again changes nothing
    EXPECT_EQ(view->zoom(), 50);
}

// A canvas too large for any off-screen picture still paints at 800 %: only the window is painted.
TEST_F(CanvasViewTest, AHugeCanvasAt800PercentPaintsOnlyTheWindow) {
    // At 800 % this is 480000 x 320000 pixels, over 600 GB at four bytes each.
    app.document.canvas.width = 60000;
    app.document.canvas.height = 40000;
    addFigure(FigureShape_Rectangle, 59000, 39000, 500, 500, Color_rgb(255, 0, 0));
    CMainFrame window(app);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CCanvasView* view = window.view();
    view->SetZoom(800);
    // The zoom overflows the window, so SetZoom leaves it pending and this click completes it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(0, 0));
    ASSERT_EQ(view->zoom(), 800);
    // Brings document point (59100, 39100) to the viewport's corner, so pixel (10, 10) lies about
    // 101 units inside the red figure that starts at (59000, 39000).
    view->horizontalScrollBar()->setValue(59100 * 8);
    view->verticalScrollBar()->setValue(39100 * 8);
    EXPECT_EQ(view->horizontalScrollBar()->value(), 59100 * 8);
    EXPECT_EQ(viewPixel(view, 10, 10), qRgb(255, 0, 0));
}
