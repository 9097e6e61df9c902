/*
 * Paints with QtPainter into a small image and checks single pixels, mostly at the borders where a
 * shape ends. The painting happens in an inner block so that the QPainter is finished before the
 * image is read. The last test looks at fonts instead, comparing the converted size and the
 * measured text.
 */
#include "editor/QtPainter.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage canvas() {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Compares with exact black, so a pixel blended by smoothing would not count.
bool black(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == QColor(0, 0, 0);
}

TEST(QtPainter, ShapesLeaveTheirRightAndBottomEdgesOut) {
    QImage image = canvas();
    {
        QPainter qpainter(&image);
        QtPainter painter(qpainter);
        painter.SetPen(PenStyle::Solid, 1, 0);
        painter.SetBrush(BrushStyle::Solid, Color_rgb(255, 0, 0));
        painter.Rectangle(10, 10, 20, 20);
    }
    // The corners are 10 and 20, but the last painted column and row are 19, so pixel 20,20 is
    // still white.
    EXPECT_TRUE(black(image, 10, 10));
    EXPECT_TRUE(black(image, 19, 19));
    EXPECT_EQ(image.pixelColor(20, 20), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(255, 0, 0));
}

TEST(QtPainter, WithoutAPenTheFillStopsAPixelEarlier) {
    QImage image = canvas();
    {
        QPainter qpainter(&image);
        QtPainter painter(qpainter);
        painter.SetPen(PenStyle::None, 0, 0);
        painter.SetBrush(BrushStyle::Solid, 0);
        painter.Rectangle(10, 10, 20, 20);
    }
    EXPECT_TRUE(black(image, 10, 10));
    // Without a pen the same corners fill only 10 to 18, one pixel less than with an outline.
    EXPECT_TRUE(black(image, 18, 18));
    EXPECT_FALSE(black(image, 19, 19));
}

TEST(QtPainter, PixelsLinesAndNoPen) {
    QImage image = canvas();
    {
        QPainter qpainter(&image);
        QtPainter painter(qpainter);
        painter.SetPixel(3, 4, Color_rgb(0, 0, 255));
        // A pen of width 0 still paints a line. Only PenStyle::None turns the outline off.
        painter.SetPen(PenStyle::Solid, 0, 0);
        painter.Line(0, 30, 30, 30);
        painter.SetPen(PenStyle::None, 0, 0);
        painter.SetBrush(BrushStyle::Solid, Color_rgb(0, 128, 0));
        painter.Polygon({{30, 0}, {39, 0}, {39, 9}, {30, 9}});
    }
    EXPECT_EQ(image.pixelColor(3, 4), QColor(0, 0, 255));
    EXPECT_TRUE(black(image, 15, 30));
    EXPECT_EQ(image.pixelColor(35, 5), QColor(0, 128, 0));
}

TEST(QtPainter, PointFontsAreSizedForA96DpiDevice) {
    PainterFont font;
    font.face = "@IPAGothic";
    // 120 tenths are 12 points, and 12 * 96 / 72 = 16 pixels. The @ before the face name is
    // dropped in the conversion.
    font.heightTenths = 120;
    font.bold = true;
    const QFont qfont = QtPainter::ToQFont(font);
    EXPECT_EQ(qfont.family(), "IPAGothic");
    EXPECT_EQ(qfont.pixelSize(), 16);
    EXPECT_TRUE(qfont.bold());
    QImage image = canvas();
    QPainter qpainter(&image);
    QtPainter painter(qpainter);
    const TextExtent wide = painter.MeasureText(font, "wwww");
    const TextExtent narrow = painter.MeasureText(font, "w");
    EXPECT_GT(wide.width, narrow.width);
    EXPECT_GT(wide.height, wide.descent);
}

} // namespace
