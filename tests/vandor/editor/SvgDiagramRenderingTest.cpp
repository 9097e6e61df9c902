// An analyser diagram read through the reader, drawn offscreen into the build folder beside the SVG, for
// a person to compare the two.
#include "SvgDocumentTestSupport.h"

#include "editor/DiagramLinking.h"
#include "editor/QtPainter.h"

#include <QDir>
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

} // namespace
