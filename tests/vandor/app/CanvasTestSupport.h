// A main window over a fresh application object, with helpers that drive the canvas view's mouse at
// 100 % (window pixels are document units) and read what it did.
#pragma once

#include "app/CCanvasView.h"
#include "app/CLumasetApp.h"
#include "app/CMainFrame.h"
#include "editor/ConnectionRerouter.h"
#include "editor/RectPrim.h"
#include "editor/SvgDocumentReader.h"
#include "editor/SvgDocumentWriter.h"
#include "editor/TextPrim.h"
#include "editor/UndoBuffer.h"

#include "AppTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QtTest/QTest>

// Fixture for tests that work the canvas by hand. The application, its scratch folder and its
// scripted dialogs are members, so each test starts from a new set; the window is made in SetUp
// and gone before they are. Dialog answers are set through the fields at the end, and the counters
// beside them tell what was asked.
class CanvasTest : public testing::Test {
protected:
    CanvasTest() : app(scratch.path(), &dialogs) {
        // A null answer plays the user cancelling: the question is still counted, but false is
        // returned and the text stays as it was. Otherwise the answer replaces the text.
        dialogs.text = [this](const std::string&, std::string& text) {
            ++questions;
            if (answer == nullptr)
                return false;
            text = answer;
            return true;
        };
        dialogs.popupChoice = [this](const char* menu, QMenu&) {
            popups.push_back(menu);
            return popupChoice;
        };
    }

    void SetUp() override {
        window = std::make_unique<CMainFrame>(app);
        window->resize(800, 600);
        window->show();
        // The view pointer is taken only once the window is exposed; if that fails, the assertion
        // ends SetUp and view stays null.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view = window->view();
    }

    // The window holds on to the application, so it goes first; view points into it and must not
    // be used afterwards.
    void TearDown() override { window.reset(); }

    // Gives the figure an id from the document's own counter before adding it, and does not
    // render, unlike addText.
    RectPrim* addFigure(int shape, int x, int y, int w, int h) {
        auto* figure = new RectPrim(app.document);
        figure->shape = shape;
        Rect_init(&figure->geometry, x, y, w, h);
        figure->fillColor = Color_rgb(255, 230, 150);
        figure->SetId(app.document.NewElementId());
        app.document.AddPrim(figure);
        return figure;
    }

    TextPrim* addText(int x, int y, const std::string& content, int frame = TextFrame_Rectangle) {
        auto* text = new TextPrim(app.document);
        text->x = x;
        text->y = y;
        text->text = content;
        text->fontName = "IPAGothic";
        text->anchor = TextAnchor_Middle;
        text->SetFrameShape(frame);
        text->SetId(app.document.NewElementId());
        app.document.AddPrim(text);
        view->RenderDocument();
        return text;
    }

    // The halves are integer divisions: a box from 10 to 21 has its centre at 15.
    static QPoint centreOf(const TextPrim& text) {
        int left = 0, top = 0, right = 0, bottom = 0;
        text.GetFrameBox(left, top, right, bottom);
        return {(left + right) / 2, (top + bottom) / 2};
    }

    // Reads a drawing file into the application as the main window opens one.
    void readDiagram(const std::string& path) {
        // The rerouter is put in place before the read, so that the document already has it while
        // the file is being loaded.
        app.document.connectionRouting = &rerouter;
        SvgReadOptions options;
        options.constantBlocks = &app.session.constantBlocks;
        SvgDocumentReader_read(app.document, path, options);
        view->RenderDocument();
        view->Redraw();
    }

    int primCount() const {
        int count = 0;
        for (PrimNode* node = app.document.primList; node; node = node->next)
            ++count;
        return count;
    }

    std::string drawingText() { return SvgDocumentWriter_text(app.document, scratch / "a.svg", false); }

    QWidget* port() { return view->viewport(); }
    void press(QPoint p, Qt::KeyboardModifiers keys = {}) {
        QTest::mousePress(port(), Qt::LeftButton, keys, p);
    }
    void release(QPoint p, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseRelease(port(), Qt::LeftButton, keys, p);
    }
    void moveTo(QPoint p) { QTest::mouseMove(port(), p); }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {}) {
        // The pointer goes through the midpoint, so the view sees two moves: from (10, 10) to (30,
        // 20) it passes (20, 15). The keys go with the press and the release only.
        press(from, keys);
        moveTo((from + to) / 2);
        moveTo(to);
        release(to, keys);
    }
    // A left double click as the window system delivers it: press, release, double-click, release.
    void doubleClick(QPoint p, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(port(), Qt::LeftButton, keys, p);
        QMouseEvent event(QEvent::MouseButtonDblClick, p, port()->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, keys);
        // sendEvent delivers before it returns, so an event on the stack is enough.
        QApplication::sendEvent(port(), &event);
        release(p, keys);
    }
    void rightClick(QPoint p) { QTest::mouseClick(port(), Qt::RightButton, {}, p); }

    int records() const { return app.document.undoBuffer->RecordCount(); }
    // The view's undo operation (the menus keep their Undo greyed; the tests reach the operation itself).
    void undo() { view->OnEditUndo(); }

    QImage shot(const char* name) {
        QImage image = window->grab().toImage();
        QDir().mkpath(GUI_SHOT_DIR);
        image.save(QDir(GUI_SHOT_DIR).filePath(name));
        return image;
    }

    // The order of these members matters: app is constructed from scratch and dialogs, and
    // rerouter from app's document, so each must come after what it uses.
    AppScratch scratch;
    TestDialogs dialogs;
    CLumasetApp app;
    ConnectionRerouter rerouter{app.document};
    std::unique_ptr<CMainFrame> window;
    CCanvasView* view = nullptr;
    // What the text question answers; set it to null to cancel.
    const char* answer = "Hello";
    int questions = 0;
    // The command every popup menu returns; None stands for a menu closed without a choice.
    AppCommand popupChoice = AppCommand::None;
    std::vector<std::string> popups;
};
