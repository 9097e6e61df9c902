// The canvas view's own cursors: the tool's crosshair while a creation tool is armed, the select pointer,
// the move cross on a pressed primitive and the right-drag pointer.
#include "CanvasTestSupport.h"
#include "ScreenShots.h"

#include "app/CanvasCursors.h"

#include <QPainter>

namespace {

class CanvasCursorsTest : public CanvasTest {
protected:
    bool shows(int number) {
        return port()->cursor().shape() == Qt::BitmapCursor &&
               port()->cursor().pixmap().toImage() == CanvasCursors_cursor(number).pixmap().toImage();
    }
};

TEST_F(CanvasCursorsTest, EachGestureShowsItsCursor) {
    addFigure(FigureShape_Rectangle, 40, 40, 40, 30);
    view->Redraw();
    moveTo({300, 200});
    EXPECT_TRUE(shows(105));
    window->runCommand(AppCommand::ToolArrow);
    moveTo({310, 200});
    EXPECT_TRUE(shows(142)) << "arrow tool";
    window->runCommand(AppCommand::ToolRoundRectangle);
    moveTo({320, 200});
    EXPECT_TRUE(shows(147)) << "round rectangle tool";
    window->runCommand(AppCommand::ToolSelect);
    press({60, 55});
    EXPECT_TRUE(shows(136));
    release({60, 55});
    QTest::mousePress(port(), Qt::RightButton, {}, {60, 55});
    moveTo({90, 80});
    EXPECT_TRUE(shows(157));
    QTest::mouseRelease(port(), Qt::RightButton, {}, {60, 55});

    // Every cursor the view draws, side by side.
    const int numbers[] = {105, 136, 157, 155, 149, 150, 151, 152, 153, 141,
                           142, 143, 144, 160, 145, 147, 146, 148, 156};
    QImage strip(40 * int(std::size(numbers)), 40, QImage::Format_ARGB32);
    strip.fill(QColor(200, 200, 200));
    QPainter painter(&strip);
    for (size_t i = 0; i < std::size(numbers); ++i) {
        const QPixmap picture = CanvasCursors_cursor(numbers[i]).pixmap();
        EXPECT_FALSE(picture.isNull()) << numbers[i];
        painter.drawPixmap(int(i) * 40 + 4, 4, picture);
    }
    painter.end();
    ScreenShots::save(strip, "canvas-cursors.png");
}

} // namespace
