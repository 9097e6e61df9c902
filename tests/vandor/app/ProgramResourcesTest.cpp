// The files delivered with the program: found beside the executable first, else where the program was
// built from; the help drawing of a first start in the interface's language, read and drawn.
#include "app/ProgramResources.h"

#include "AppTestSupport.h"
#include "ScreenShots.h"

#include "app/CCanvasView.h"

#include <QApplication>
#include <QtTest/QTest>

namespace {

class ProgramResourcesTest : public MainWindowTest {
protected:
    AppScratch scratch;
};

TEST_F(ProgramResourcesTest, BesideTheExecutableComesFirst) {
    CLumasetApp app(scratch.path(), &dialogs);
    const std::string delivered = ProgramResources_find(app, "help/help.svg");
    ASSERT_FALSE(delivered.empty());
    app.tools.executableFolder = scratch / "bin";
    writeText(scratch / "bin/help/help.svg", "<svg/>");
    EXPECT_EQ(ProgramResources_find(app, "help/help.svg"), scratch / "bin/help/help.svg");
    EXPECT_EQ(ProgramResources_find(app, "help/help-e.svg"),
              delivered.substr(0, delivered.size() - 4) + "-e.svg");
    EXPECT_EQ(ProgramResources_find(app, "help/none.svg"), "");
    EXPECT_TRUE(ProgramResources_helpPage(app).ends_with("/help/html/Lumaset.htm"));
}

TEST_F(ProgramResourcesTest, AFirstStartShowsTheHelpDrawingOfItsLanguage) {
    for (bool japanese : {true, false}) {
        CLumasetApp app(scratch.path(), &dialogs);
        app.view.japanese = japanese;
        const std::string help = ProgramResources_firstStartHelp(app);
        ASSERT_TRUE(help.ends_with(japanese ? "/help/help.svg" : "/help/help-e.svg")) << help;
        CMainFrame window(app);
        window.setDiagramReader(window.svgFileReader());
        window.resize(760, 720);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.OpenSvgFile(CString(help)));
        EXPECT_TRUE(messages.empty());
        int texts = 0;
        for (PrimNode* node = app.document.primList; node; node = node->next)
            texts += node->prim->GetType() == PrimType_Text ? 1 : 0;
        EXPECT_GT(texts, 15);
        QApplication::processEvents();
        ScreenShots::save(ScreenShots::composed(window, {}),
                          japanese ? "help-drawing-ja.png" : "help-drawing-en.png");
        // Once the settings are written the help drawing is not shown again.
        ASSERT_TRUE(app.view.SaveIni());
        EXPECT_EQ(ProgramResources_firstStartHelp(app), "");
        std::filesystem::remove(app.tools.workingPath("vandor.ini"));
    }
}

} // namespace
