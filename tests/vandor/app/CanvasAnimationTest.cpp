// The hop of a drag copy and the accelerating replay of a drag move, as the painted frames show them.
#include "CanvasTestSupport.h"

#include <QEvent>

#include <functional>

namespace {

// Calls `seen` before every paint of the watched widget.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* widget, std::function<void()> seen) : seen_(std::move(seen)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            seen_();
        return false;
    }

private:
    std::function<void()> seen_;
};

class CanvasAnimationTest : public CanvasTest {};

TEST_F(CanvasAnimationTest, ACopyHopsUpTenUnitsAndLandsWhereItWasDropped) {
    RectPrim* figure = addFigure(FigureShape_Rectangle, 40, 40, 40, 30);
    view->Redraw();
    QApplication::processEvents();
    std::vector<int> heights;
    PaintWatch watch(port(), [&] {
        if (view->focused && view->focused != figure)
            heights.push_back(int(static_cast<RectPrim*>(view->focused)->geometry.y));
    });
    QTest::mousePress(port(), Qt::RightButton, {}, {60, 55});
    moveTo({160, 155});
    QTest::mouseRelease(port(), Qt::RightButton, Qt::ControlModifier, {160, 155});
    ASSERT_FALSE(heights.empty());
    auto* copy = static_cast<RectPrim*>(view->focused);
    EXPECT_EQ(copy->geometry.y, 140);
    // It rose (a slow machine may merge frames, so the top of the hop may be skipped).
    EXPECT_LT(*std::min_element(heights.begin(), heights.end()), 140);
    EXPECT_EQ(heights.back(), 140);
    // Every frame is on the hop's path (frames may be merged, never invented).
    for (int y : heights)
        EXPECT_TRUE(y == 140 || y == 136 || y == 133 || y == 131 || y == 130) << y;
}

TEST_F(CanvasAnimationTest, ADragMoveStartsSlowlyAndSpeedsUp) {
    RectPrim* figure = addFigure(FigureShape_Rectangle, 40, 40, 40, 30);
    view->Redraw();
    QApplication::processEvents();
    std::vector<int> lefts;
    PaintWatch watch(port(), [&] {
        if (lefts.empty() || lefts.back() != int(figure->geometry.x))
            lefts.push_back(int(figure->geometry.x));
    });
    QTest::mousePress(port(), Qt::RightButton, {}, {60, 55});
    moveTo({360, 55});
    QTest::mouseRelease(port(), Qt::RightButton, Qt::ShiftModifier, {360, 55});
    EXPECT_EQ(figure->geometry.x, 340);
    ASSERT_GE(lefts.size(), 3u);
    EXPECT_TRUE(std::is_sorted(lefts.begin(), lefts.end()));
    // The first step covers little of the way: the motion starts slowly.
    EXPECT_LT(lefts[1] - lefts[0], (340 - 40) / 4);
}

} // namespace
