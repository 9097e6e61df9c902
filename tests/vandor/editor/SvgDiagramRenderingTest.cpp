// An analyser diagram read through the reader, drawn offscreen into the build folder beside the SVG, for
// a person to compare the two.
#include "SvgDocumentTestSupport.h"

#include "editor/DiagramLinking.h"
#include "editor/QtPainter.h"
#include "editor/TextPrim.h"

#include "TestSupport/RunProgram.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

class SvgDiagramRenderingTest : public SvgDocumentTest {
protected:
    QImage render() {
        QImage image(document.canvas.width, document.canvas.height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter qpainter(&image);
        QtPainter painter(qpainter);
        for (PrimNode* node = document.primList; node; node = node->next)
            if (!node->prim->GetParent())
                node->prim->Draw(painter, 100, false);
        return image;
    }
};

TEST_F(SvgDiagramRenderingTest, AnAnalyserDiagramDrawsOffscreen) {
    const std::string diagram = std::string(FIXTURE_DIR) + "/tolvern/branches/svg/calc_main.svg";
    read(diagram);
    render(); // measures the texts, as the first paint does
    LinkLineEnds(document);
    const QImage shot = render();
    QDir().mkpath(GUI_SHOT_DIR);
    ASSERT_TRUE(shot.save(QDir(GUI_SHOT_DIR).filePath("svg_reader_calc_main.png")));
    std::filesystem::copy_file(diagram, std::string(GUI_SHOT_DIR) + "/svg_reader_calc_main.svg",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(shot.width(), 400);
    EXPECT_EQ(shot.height(), 400);
    // The connection from (82,111) to (142,111) and the first block's frame are drawn in black.
    EXPECT_EQ(shot.pixelColor(110, 111), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(52, 110), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(300, 380), QColor(Qt::white));
}

// The analyser names its fonts MS-Mincho and MS-PMincho; they are drawn with the IPA fonts made to the
// same metrics, so that a label fits the frame the analyser sized for it. The picture beside rsvg-convert's
// rendering of the same file lets a person compare the two.
TEST_F(SvgDiagramRenderingTest, TheDiagramFontsAreTheInstalledFontsOfTheSameMetrics) {
    const std::string diagram = std::string(FIXTURE_DIR) + "/kelvane/expressions/constants.svg";
    read(diagram);
    render();
    LinkLineEnds(document);
    const QImage shot = render();
    const struct {
        const char* face;
        const char* family;
    } faces[] = {{"MS-Mincho", "IPAMincho"},
                 {"ＭＳ 明朝", "IPAMincho"},
                 {"MS-PMincho", "IPAPMincho"},
                 {"ＭＳ Ｐ明朝", "IPAPMincho"},
                 {"MS PGothic", "IPAPGothic"},
                 {"ＭＳ ゴシック", "IPAGothic"},
                 {"Arial", "Arial"}};
    for (const auto& face : faces)
        EXPECT_EQ(QtPainter::ToQFont(PainterFont{face.face, 80}).family().toStdString(), face.family);
    // "START" in its 30-unit frame, in the face the reader gave it.
    bool seen = false;
    for (PrimNode* node = document.primList; node; node = node->next) {
        const auto* text = dynamic_cast<const TextPrim*>(node->prim);
        if (!text || text->text != "START")
            continue;
        seen = true;
        const QFont font = QtPainter::ToQFont(PainterFont{text->fontName, text->fontSize * 10});
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAMincho"));
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(QStringLiteral("START")), 30);
    }
    EXPECT_TRUE(seen);

    const std::string rsvgPicture = std::string(GUI_SHOT_DIR) + "/fonts-constants-rsvg.png";
    TestSupport::RunResult rsvg = TestSupport::runProgram({"rsvg-convert", diagram, "-o", rsvgPicture});
    if (rsvg.exitCode != 0)
        GTEST_SKIP() << "rsvg-convert is not installed";
    const QImage theirs(QString::fromStdString(rsvgPicture));
    QImage both(shot.width() + theirs.width() + 10, std::max(shot.height(), theirs.height()),
                QImage::Format_RGB32);
    both.fill(Qt::gray);
    {
        QPainter painter(&both);
        painter.drawImage(0, 0, shot);
        painter.fillRect(shot.width() + 10, 0, theirs.width(), theirs.height(), Qt::white);
        painter.drawImage(shot.width() + 10, 0, theirs);
    }
    ASSERT_TRUE(both.save(QDir(GUI_SHOT_DIR).filePath("fonts-constants-vandor-left-rsvg-right.png")));
}

} // namespace
