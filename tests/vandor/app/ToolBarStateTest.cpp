// The tool bars follow every change, also those made with the mouse alone: the Save button after a drag
// and after its undo, the zoom buttons after a picked zoom; a sticky tool looks unlike a checked one.
#include "CanvasTestSupport.h"
#include "ScreenShots.h"

#include <QToolBar>
#include <QToolButton>

namespace {

class ToolBarStateTest : public CanvasTest {
protected:
    QToolButton* button(QToolBar* bar, AppCommand command) {
        return qobject_cast<QToolButton*>(bar->widgetForAction(window->action(command)));
    }
};

TEST_F(ToolBarStateTest, SaveFollowsMouseEditsAndTheirUndo) {
    addFigure(FigureShape_Rectangle, 40, 40, 40, 30);
    view->Redraw();
    QToolButton* save = button(window->fileBar(), AppCommand::Save);
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    drag({60, 55}, {120, 105});
    EXPECT_TRUE(save->isEnabled());
    view->OnEditUndo();
    EXPECT_FALSE(save->isEnabled());
}

TEST_F(ToolBarStateTest, ThePickedZoomMovesTheCheckToItsButton) {
    app.document.canvas.width = 1500;
    app.document.canvas.height = 1000;
    view->UpdateScrollSizes();
    QToolButton* full = button(window->fileBar(), AppCommand::Zoom100);
    QToolButton* twice = button(window->fileBar(), AppCommand::Zoom200);
    ASSERT_TRUE(full && twice);
    window->runCommand(AppCommand::Zoom100);
    EXPECT_TRUE(full->isChecked());
    QTest::mouseClick(twice, Qt::LeftButton);
    ASSERT_EQ(window->toolMode(), ToolMode_ZoomPick);
    EXPECT_TRUE(full->isChecked()); // nothing zoomed yet
    EXPECT_FALSE(twice->isChecked());
    QTest::mouseClick(port(), Qt::LeftButton, {}, {300, 200});
    EXPECT_EQ(view->zoom(), 200);
    EXPECT_FALSE(full->isChecked());
    EXPECT_TRUE(twice->isChecked());
}

TEST_F(ToolBarStateTest, AStickyToolLooksUnlikeACheckedOne) {
    QToolButton* arrow = button(window->primBar(), AppCommand::ToolArrow);
    ASSERT_NE(arrow, nullptr);
    window->runCommand(AppCommand::ToolArrow);
    ASSERT_FALSE(window->isSticky());
    const QImage checked = arrow->grab().toImage();
    ScreenShots::save(window->primBar()->grab().toImage(), "toolbar-checked.png");
    window->runCommand(AppCommand::ToolArrow);
    ASSERT_TRUE(window->isSticky());
    EXPECT_TRUE(arrow->isChecked());
    const QImage sticky = arrow->grab().toImage();
    ScreenShots::save(window->primBar()->grab().toImage(), "toolbar-sticky.png");
    EXPECT_NE(checked, sticky);
    // Back to the select tool, the arrow looks as it did before it was chosen.
    window->runCommand(AppCommand::ToolSelect);
    window->runCommand(AppCommand::ToolArrow);
    EXPECT_EQ(arrow->grab().toImage(), checked);
}

} // namespace
