// Draws a small drawing with every kind of primitive onto an image through the Qt painter and keeps the
// image in the build folder for a person to look at.
#include "EditorTestSupport.h"

#include "editor/BlockGroupV.h"
#include "editor/ConnectGroupPrim.h"
#include "editor/QtPainter.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

// Adds figures and texts to the fixture's document and renders that document through QtPainter, so
// the tests look at real pixels rather than a log of calls.
class RenderingTest : public EditorTest {
protected:
    RectPrim* figure(int shape, double x, double y, double w, double h, Color fill) {
        RectPrim* f = addFigure(shape, x, y, w, h);
        f->fillColor = fill;
        f->strokeColor = 0;
        f->strokeWidth = 1;
        return f;
    }

    TextPrim* text(int x, int y, const std::string& content, int frame) {
        TextPrim* t = addText(x, y, content);
        t->SetFrameShape(frame);
        t->fontName = "IPAGothic";
        return t;
    }

    // Paints the whole document at a zoom in percent and returns the image; 640 x 400 at 150 gives
    // 960 x 600. Drawing is not free of side effects: it measures texts and gives image figures
    // their picture's size, which later steps of the test rely on.
    QImage render(int zoom) {
        QImage image(document.canvas.width * zoom / 100, document.canvas.height * zoom / 100,
                     QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so it has to be filled before anything is painted
        // or compared with white.
        image.fill(Qt::white);
        QPainter qpainter(&image);
        // Without smoothing, edges keep their exact colours, which the pixel checks depend on.
        qpainter.setRenderHint(QPainter::Antialiasing, false);
        QtPainter painter(qpainter);
        // Follows the document's linked list in its own order, so later primitives are painted
        // over earlier ones. A primitive with a parent is skipped here, since drawing it is left
        // to the group that holds it.
        for (PrimNode* node = document.primList; node; node = node->next)
            if (!node->prim->GetParent())
                node->prim->Draw(painter, zoom, false);
        return image;
    }

    static QString shotPath(const char* name) {
        // The folder is created on demand because QImage::save does not create missing folders.
        QDir().mkpath(GUI_SHOT_DIR);
        return QDir(GUI_SHOT_DIR).filePath(name);
    }
};

TEST_F(RenderingTest, EveryPrimitiveKindDrawsOntoAnImage) {
    document.canvas.width = 640;
    document.canvas.height = 400;

    // Figures in the top row.
    RectPrim* rectangle = figure(FigureShape_Rectangle, 10, 10, 80, 50, Color_rgb(255, 230, 150));
    rectangle->filter = "url(#shadow)";
    figure(FigureShape_RoundRectangle, 110, 10, 80, 50, Color_rgb(200, 230, 255));
    figure(FigureShape_Ellipse, 210, 10, 80, 50, Color_rgb(210, 255, 210));
    RectPrim* diamond = figure(FigureShape_Diamond, 310, 10, 80, 50, Color_rgb(255, 210, 210));
    diamond->opacity = 50;
    RectPrim* turned = figure(FigureShape_Rectangle, 420, 15, 60, 40, Color_rgb(230, 210, 255));
    turned->angle = 30;
    RectPrim* arrowHead = figure(FigureShape_Polygon, 510, 15, 30, 40, 0);
    // The vertices are fractions of the 30 x 40 box; the last one, 0.5 and 1, puts the tip at the
    // middle of the lower edge, so the triangle points down.
    arrowHead->polygonX = std::make_shared<const std::vector<double>>(std::vector<double>{0, 1, 0.5});
    arrowHead->polygonY = std::make_shared<const std::vector<double>>(std::vector<double>{0, 0, 1});
    arrowHead->polygonCount = 3;
    RectPrim* monitor = figure(FigureShape_Monitor, 560, 10, 60, 30, Color_rgb(255, 255, 200));
    monitor->strokeColor = Color_rgb(0, 0, 200);

    // A single flat colour lets one pixel prove later that the picture was drawn.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    const QString picturePath =
        QDir(QString::fromStdString(testing::TempDir())).filePath("rendering-picture.png");
    ASSERT_TRUE(picture.save(picturePath));
    // The 10 x 10 size is only a placeholder. Drawing changes it to the picture's 40 x 30, so the
    // figure then covers x 560 to 600 and y 60 to 90.
    RectPrim* image = figure(FigureShape_Image, 560, 60, 10, 10, 0);
    image->imagePath = picturePath.toStdString();

    // Texts in their frames.
    text(20, 120, "rectangle", TextFrame_Rectangle);
    text(140, 120, "round", TextFrame_RoundRectangle);
    text(240, 120, "ellipse", TextFrame_Ellipse);
    text(350, 125, "diamond", TextFrame_Diamond);
    TextPrim* plain = text(470, 120, "plain & <text>", TextFrame_None);
    plain->textColor = Color_rgb(160, 0, 0);
    plain->bold = true;
    TextPrim* japanese = text(20, 180, "日本語のテキスト", TextFrame_Rectangle);
    japanese->fontName = "ＭＳ Ｐゴシック";
    TextPrim* rotated = text(240, 190, "rotated", TextFrame_Rectangle);
    rotated->angle = -20;
    TextPrim* vertical = text(600, 110, "tate", TextFrame_Rectangle);
    vertical->vertical = true;

    // Lines and cornered lines.
    LinePrim* plainLine = addLine(20, 240, 200, 240);
    plainLine->shape2 = LineShape_Arrow;
    LinePrim* dashed = addLine(20, 260, 200, 290);
    dashed->dashed = true;
    dashed->width = 3;
    dashed->colour = Color_rgb(0, 128, 0);
    LinePrim* circles = addLine(20, 310, 200, 310);
    circles->shape1 = circles->shape2 = LineShape_Circle;
    circles->colour = Color_rgb(200, 0, 0);
    // The last two coordinates are the bend's centre, here halfway between the ends: (240 + 380) /
    // 2 = 310 and (230 + 300) / 2 = 265.
    CorneredLinePrim* zType = addCorneredLine(240, 230, 380, 300, 310, 265, CornerDirection_Z);
    zType->shape2 = LineShape_Arrow;
    CorneredLinePrim* nType = addCorneredLine(400, 230, 500, 300, 450, 265, CornerDirection_N);
    nType->shape1 = LineShape_Circle;
    nType->dashed = true;

    // A block group with its box and name, and a connection from it into a text.
    auto* block = add(new BlockGroupV(document));
    // No file is read here, so the id text and the number that a reader would take from it are
    // both set by hand and have to agree.
    block->idText = "V1|a.c|3";
    block->number = 1;
    RectPrim* box = figure(FigureShape_Rectangle, 520, 330, 90, 40, Color_rgb(230, 230, 230));
    box->SetParent(block);
    TextPrim* name = text(535, 355, "level", TextFrame_None);
    name->SetParent(block);
    auto* wire = add(new ConnectGroupPrim(document));
    wire->number = 2;
    // Refers to the block by its number, so it must stay equal to block->number above.
    wire->fromNumber = 1;
    // Starts in the middle of the box's left side, at x 520 and halfway between y 330 and 370, and
    // runs left towards the target text.
    LinePrim* segment = addLine(520, 350, 300, 350);
    segment->shape2 = LineShape_Arrow;
    segment->SetParent(wire);
    TextPrim* target = text(230, 355, "target", TextFrame_Rectangle);
    target->SetSelected(true);

    render(100); // measures the texts, so that the link point is known
    // Ties the segment's second end to link point 1 of the text. This has to come after a first
    // render, since an unmeasured text has no known edges, and before the next one, which shows
    // the attached line.
    target->Link(1, segment, 2);
    const QImage shot = render(100);
    ASSERT_TRUE(shot.save(shotPath("editor_primitives.png")));
    ASSERT_TRUE(render(150).save(shotPath("editor_primitives_zoom150.png")));

    // Spot checks: a filled figure, its shadow, a text's ink, the picture and the selected text's handles.
    EXPECT_EQ(shot.pixelColor(50, 35), QColor(255, 230, 150));
    // The rectangle is painted up to 91,61 and its shadow up to 95,65, so this pixel lies outside
    // the figure but inside the shadow.
    EXPECT_EQ(shot.pixelColor(92, 62), QColor(0, 0, 0)) << "the shadow lies 4 units to the right and below";
    EXPECT_EQ(shot.pixelColor(570, 70), QColor(40, 120, 200));
    EXPECT_EQ(image->geometry.w, 40) << "an image takes its picture's size";
    // Counts pixels that are not white within the target's box. The inset of 2 on each side steps
    // past the frame's outline, which would otherwise be counted even if no letter were drawn.
    int inked = 0;
    for (int x = target->GetEdge(0) + 2; x < target->GetEdge(1) - 2; ++x)
        for (int y = target->GetEdge(2) + 2; y < target->GetEdge(3) - 2; ++y)
            inked += shot.pixelColor(x, y) != QColor(255, 255, 255);
    EXPECT_GT(inked, 10) << "the text drew its letters";
    EXPECT_GT(target->textWidth, 20);
    // Edge 4 is the horizontal centre, so the end has moved from the x of 300 it was created with
    // to the middle of the text.
    EXPECT_EQ(segment->x2, target->GetEdge(4)) << "the attached end rests on the link point";
}

} // namespace
