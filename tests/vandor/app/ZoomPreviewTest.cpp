// The zoom picking mode's clear rectangle that follows the mouse, the unclipped message, and the moment of
// the zoom-out transition.
#include "CanvasTestSupport.h"
#include "ScreenShots.h"

#include "app/ZoomPreview.h"

#include <QScrollBar>

namespace {

TEST(ZoomPreview, TheRectangleIsCentredOnThePointAndKeptInsideTheVisibleCanvas) {
    ZoomPreviewView view;
    view.zoom = 100;
    view.pickZoom = 200;
    view.clientWidth = 400;
    view.clientHeight = 300;
    view.canvasRight = 1000;
    view.canvasBottom = 800;
    const struct {
        int x, y;
        QRect expected;
    } cases[] = {
        {200, 150, QRect(QPoint(100, 75), QPoint(300, 225))},  // w = 100 * 400 / 200, centred
        {10, 10, QRect(QPoint(0, 0), QPoint(200, 150))},       // moved right and down onto the canvas
        {399, 299, QRect(QPoint(199, 149), QPoint(399, 299))}, // moved back inside the window
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomPreview_rect(view, c.x, c.y), c.expected) << c.x << "," << c.y;
    // Scrolled and at another zoom: document point to window pixels first.
    view.zoom = 200;
    view.pickZoom = 400;
    view.scrollX = 100;
    view.scrollY = 50;
    EXPECT_EQ(ZoomPreview_rect(view, 150, 100), QRect(QPoint(100, 75), QPoint(300, 225)));
    // A canvas smaller than the window bounds the rectangle by the canvas.
    view = {100, 200, 0, 0, 400, 300, 150, 120};
    EXPECT_EQ(ZoomPreview_rect(view, 75, 60), QRect(QPoint(-51, -31), QPoint(149, 119)));
}

class ZoomPreviewTest : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        app.document.canvas.width = 1500;
        app.document.canvas.height = 1000;
        for (int i = 0; i < 12; ++i)
            addText(60 + i % 4 * 300, 80 + i / 4 * 300, "block " + std::to_string(i + 1));
        view->UpdateScrollSizes();
        view->Redraw();
    }
    // A part of the window in window pixels of the main window.
    QRect inWindow(const QRect& portRect) {
        return portRect.translated(port()->mapTo(window.get(), QPoint(0, 0)));
    }
};

TEST_F(ZoomPreviewTest, TheClearRectangleFollowsTheMouseAndTheMessageIsWhole) {
    for (bool japanese : {true, false}) {
        app.view.japanese = japanese;
        window->runCommand(AppCommand::Zoom100);
        QApplication::processEvents();
        const QImage clear = window->grab().toImage();
        window->runCommand(AppCommand::Zoom200);
        ASSERT_EQ(window->toolMode(), ToolMode_ZoomPick);
        EXPECT_TRUE(view->zoomPreviewRect().isEmpty()); // until the mouse comes
        for (QPoint at : {QPoint(500, 380), QPoint(200, 150)}) {
            moveTo(at);
            const QRect preview = view->zoomPreviewRect();
            // Half the window: what the window will show at twice the zoom.
            EXPECT_LE(std::abs(preview.width() - port()->width() / 2), 1);
            EXPECT_LE(std::abs(preview.height() - port()->height() / 2), 1);
            EXPECT_TRUE(preview.contains(at));
        }
        QApplication::processEvents();
        const QImage veiled = window->grab().toImage();
        ScreenShots::save(ScreenShots::composed(*window, {}),
                          japanese ? "zoom-preview-ja.png" : "zoom-preview-en.png");
        // Inside the rectangle the drawing is as it was; outside it is veiled.
        const QRect inside =
            inWindow(QRect(view->zoomPreviewRect().topLeft() + QPoint(2, 2), QSize(100, 100)));
        EXPECT_EQ(veiled.copy(inside), clear.copy(inside));
        const QRect outside = inWindow(QRect(QPoint(420, 300), QSize(60, 60)));
        EXPECT_NE(veiled.copy(outside), clear.copy(outside));
        // The message stands whole in the window, in its yellow box.
        const QPoint centre = port()->mapTo(window.get(), QPoint(port()->width() / 2, port()->height() / 2));
        const QColor yellow(255, 255, 0);
        int from = centre.x(), to = centre.x();
        while (from > 0 && veiled.pixelColor(from - 1, centre.y() - 8) == yellow)
            --from;
        while (to + 1 < veiled.width() && veiled.pixelColor(to + 1, centre.y() - 8) == yellow)
            ++to;
        EXPECT_GT(to - from, 100);
        EXPECT_GT(from, port()->mapTo(window.get(), QPoint(0, 0)).x());
        QTest::mouseClick(port(), Qt::LeftButton, {}, {200, 150});
        EXPECT_EQ(view->zoom(), 200);
    }
}

TEST_F(ZoomPreviewTest, ZoomingOutShowsWhereTheOldViewWasForAMoment) {
    window->runCommand(AppCommand::Zoom200);
    QTest::mouseClick(port(), Qt::LeftButton, {}, {300, 200});
    ASSERT_EQ(view->zoom(), 200);
    window->runCommand(AppCommand::Zoom100);
    EXPECT_EQ(view->zoom(), 100);
    const QRect shown = view->zoomOutTransitionRect();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_LE(std::abs(shown.width() - port()->width() / 2), 1);
    QApplication::processEvents();
    ScreenShots::save(ScreenShots::composed(*window, {}), "zoom-out-transition.png");
    QTest::qWait(300);
    EXPECT_TRUE(view->zoomOutTransitionRect().isEmpty());
}

} // namespace
