/*
 * Checks printing and the image copy. Printing copies the last opened diagram and its numbered
 * pages into the model's PRINT folder, writes an HTML page around each copy and starts a browser
 * on each page. The text functions are tested alone first, then the command is run through the
 * main window, with messages and program starts recorded by the fixture instead of being carried
 * out. The last test reads the zoomed canvas back from the clipboard.
 */
#include "app/CCanvasView.h"
#include "app/CLumasetApp.h"
#include "app/CMainFrame.h"
#include "app/PrintPages.h"
#include "editor/RectPrim.h"

#include "AppTestSupport.h"
#include "CommandTestSupport.h"
#include "TestSupport/Files.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <filesystem>

namespace {

class PrintingTest : public CommandTest {
protected:
    AppScratch scratch;
};

} // namespace

// The copy keeps every line whole, however long, and wraps the drawing in a group the page can scale.
TEST(PrintPages, CopyWrapsTheDrawingInAScaleGroup) {
    std::string longAttributes(3000, 'x');
    std::string diagram = "<?xml version=\"1.0\"?>\n<svg width=\"10\" data-a=\"" + longAttributes +
                          "\">\n<rect width=\"5\"/>\n</svg>\n";
    EXPECT_EQ(printCopyText(diagram),
              "<?xml version=\"1.0\"?>\n<svg width=\"10\" data-a=\"" + longAttributes +
                  "\">\n<g transform=\"scale(1)\">\n<rect width=\"5\"/>\n</g></svg>\n");
    // The two tags are handled apart from each other: an opening tag alone gets only the group's
    // start, and a closing tag alone only its end. A line that is just copied keeps its CR LF,
    // while the closing line is written with a plain line feed.
    EXPECT_EQ(printCopyText("<svg>"), "<svg>\n<g transform=\"scale(1)\">\n");
    EXPECT_EQ(printCopyText("a\r\n</svg>\r\n"), "a\r\n</g></svg>\n");
}

// The page prints through the browser's own printing: no object, no cabinet to install.
TEST(PrintPages, PageLoadsTheScriptAndEmbedsTheCopy) {
    // The paths become file URLs, so the space turns into %20 and # into %23. A bare # would start
    // a fragment and cut the file name short.
    EXPECT_EQ(printPageText("/m/pump/PRINT/print.js", "/m/pump/PRINT/a b#1.svg"),
              "<html>\n"
              "<head>\n"
              "<script src=\"file:///m/pump/PRINT/print.js\">\n"
              "</script></head>\n"
              "<body onload=\"PrintExe();\">\n"
              "<embed src=\"file:///m/pump/PRINT/a%20b%231.svg\" width=\"1600\" height=\"1200\"/>\n"
              "</body>\n"
              "</html>\n");
    // The page calls PrintExe when it has loaded, so the script must define a function of exactly
    // that name.
    EXPECT_NE(printScriptText().find("function PrintExe()"), std::string::npos);
    EXPECT_NE(printScriptText().find("window.print()"), std::string::npos);
}

TEST_F(PrintingTest, WithoutAModelNothingIsTouched) {
    for (bool japanese : {true, false}) {
        // The fixture's list lives through both passes, and each pass expects its own message
        // alone.
        messages.clear();
        CLumasetApp app(scratch.path(), &dialogs);
        app.view.japanese = japanese;
        CMainFrame window(app);
        // Setting and taking a diagram makes it the last opened one, so the missing model is the
        // sole reason for refusing.
        app.setPendingDiagram("/m/SVG/main_main.svg");
        app.takePendingDiagram();
        window.runCommand(AppCommand::Print);
        EXPECT_EQ(messages, std::vector<std::string>{japanese ? "モデルを開いてから印刷してください."
                                                              : "Open a model before printing."});
        EXPECT_TRUE(started.empty());
    }
}

TEST_F(PrintingTest, PrintsTheLastOpenedDiagramAndItsPagesIntoThePrintFolder) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    app.model.modelFolder = scratch / "models";
    app.model.modelName = "pump";
    std::string svg = scratch / "models/pump/SVG/";
    std::string print = scratch / "models/pump/PRINT/";
    // Only the first two belong to the printing: app_main.svg and its page app_main_1.svg. The
    // others show that neither another diagram nor another file type is picked up.
    for (const char* name : {"app_main.svg", "app_main_1.svg", "app_other.svg", "app_main.txt"})
        writeText(svg + name, "<svg width=\"10\">\n<rect/>\n</svg>\n");
    // Left by an earlier printing, and a file of the user's.
    writeText(print + "old.svg.html", "old");
    // Old pages and their copies are removed and print.js is written anew, but the user's
    // notes.txt and the folder keep must survive.
    writeText(print + "old.svg", "old");
    writeText(print + "print.js", "old");
    writeText(print + "notes.txt", "mine");
    std::filesystem::create_directories(print + "keep");

    // Before any diagram was opened: the folder is prepared, nothing printed.
    window.runCommand(AppCommand::Print);
    EXPECT_EQ(TestSupport::namesIn(print), std::vector<std::string>({"keep", "notes.txt", "print.js"}));
    EXPECT_TRUE(started.empty());

    app.setPendingDiagram(CString(svg + "app_main.svg"));
    app.takePendingDiagram();
    window.runCommand(AppCommand::Print);
    EXPECT_EQ(TestSupport::namesIn(print),
              std::vector<std::string>({"app_main.svg", "app_main.svg.html", "app_main_1.svg",
                                        "app_main_1.svg.html", "keep", "notes.txt", "print.js"}));
    EXPECT_EQ(readText(print + "app_main_1.svg"),
              "<svg width=\"10\">\n<g transform=\"scale(1)\">\n<rect/>\n</g></svg>\n");
    EXPECT_EQ(readText(print + "print.js"), printScriptText());
    EXPECT_EQ(readText(print + "app_main.svg.html"),
              printPageText(print + "print.js", print + "app_main.svg"));
    // The browser is given the HTML pages, not the drawings, with one start per page and the main
    // diagram first.
    std::vector<std::vector<std::string>> expected = {{"xdg-open", print + "app_main.svg.html"},
                                                      {"xdg-open", print + "app_main_1.svg.html"}};
    EXPECT_EQ(started, expected);
}

// Without a browser the pages are written all the same, and one box says where and what to do.
TEST_F(PrintingTest, WithoutABrowserOneBoxNamesThePrintFolder) {
    for (bool japanese : {true, false}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        messages.clear();
        // A start that returns false stands for a program that cannot be run. Two pages are
        // written below, so two starts could fail, yet a single message is expected.
        dialogs.program = [](const std::vector<std::string>&) { return false; };
        CLumasetApp app(scratch.path(), &dialogs);
        CMainFrame window(app);
        app.view.japanese = japanese;
        app.model.modelFolder = scratch / "models";
        app.model.modelName = "pump";
        const std::string svg = scratch / "models/pump/SVG/";
        // No slash at the end, unlike in the test above, because the message quotes the folder in
        // this form.
        const std::string print = scratch / "models/pump/PRINT";
        for (const char* name : {"app_main.svg", "app_main_1.svg"})
            writeText(svg + name, "<svg width=\"10\">\n<rect/>\n</svg>\n");
        app.setPendingDiagram(CString(svg + "app_main.svg"));
        app.takePendingDiagram();
        window.runCommand(AppCommand::Print);
        EXPECT_TRUE(std::filesystem::exists(print + "/app_main.svg.html"));
        EXPECT_EQ(messages,
                  std::vector<std::string>{
                      japanese ? "印刷するページを " + print +
                                     " に書きましたが、ブラウザを起動する xdg-open がないため開けません."
                                     "ブラウザでそのページを開いて印刷してください."
                               : "The pages to print are written in " + print +
                                     ", but there is no xdg-open to start a browser. Open them in a browser and "
                                     "print them from there."});
    }
}

TEST_F(PrintingTest, ImageCopyPutsTheZoomedCanvasOnTheClipboard) {
    CLumasetApp app(scratch.path(), &dialogs);
    CMainFrame window(app);
    auto* figure = new RectPrim(app.document);
    figure->geometry = {10, 10, 100, 50};
    figure->fillColor = 0x0000FF; // red in the drawing's BGR colours
    app.document.AddPrim(figure);
    window.resize(1200, 900);
    window.view()->SetZoom(200);
    // The new zoom may wait until a point is picked. Picking the origin applies it, and the pixel
    // positions below hold only at 200.
    if (window.view()->pendingZoom() == 200)
        window.view()->PickZoomAt(0, 0);
    ASSERT_EQ(window.view()->zoom(), 200);
    window.runCommand(AppCommand::CopyImage);
    QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(1000, 600));
    // At 200 percent the figure covers x 20 to 220 and y 20 to 120, so (100, 60) lies inside it
    // and (900, 500) on the empty canvas.
    EXPECT_EQ(QColor(copied.pixel(100, 60)), QColor(Qt::red));
    EXPECT_EQ(QColor(copied.pixel(900, 500)), QColor(Qt::white));
    QDir().mkpath(GUI_SHOT_DIR);
    copied.save(QDir(GUI_SHOT_DIR).filePath("copied-image.png"));
}
