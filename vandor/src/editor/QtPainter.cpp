/*
 * Translates the GDI-like drawing calls into QPainter calls. SetPen and SetBrush store their state
 * in the borrowed QPainter, and the shape calls that follow use it, so callers must set both
 * before drawing. Boxes pass through shapeBox to make up for the different edge rules, and text
 * passes through ToQFont so that measuring and drawing pick the same font. The QPainter must
 * outlive this object.
 */
#include "editor/QtPainter.h"

#include "editor/FontFamilies.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

namespace {

QColor toQColor(Color c) {
    return QColor(Color_red(c), Color_green(c), Color_blue(c));
}

Color fromQColor(const QColor& c) {
    return Color_rgb(c.red(), c.green(), c.blue());
}

QPolygon toPolygon(const std::vector<DevicePoint>& points) {
    QPolygon polygon;
    for (const DevicePoint& p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}

// The box of a GDI shape: with a pen its outline covers left..right-1, without one the fill stops a pixel
// earlier. A Qt rectangle one pixel smaller behaves alike, since Qt strokes it on its far edges.
QRect shapeBox(int left, int top, int right, int bottom) {
    // Corners may come in either order. A box from 10 to 20 gets width 9, and Qt's outline then
    // covers pixels 10 to 19.
    const int x = std::min(left, right);
    const int y = std::min(top, bottom);
    return QRect(x, y, std::max(left, right) - x - 1, std::max(top, bottom) - y - 1);
}

} // namespace

QtPainter::QtPainter(QPainter& painter) : painter(painter) {}

void QtPainter::SetPen(PenStyle style, int width, Color color) {
    if (style == PenStyle::None) {
        painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen(toQColor(color));
    // Width 0 is Qt's cosmetic pen, which stays one pixel wide under any transform.
    pen.setWidth(width < 1 ? 0 : width);
    pen.setStyle(style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    // Qt's default square cap would run half a pen width past the end point, whereas Line has to
    // stop short of it.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
}

void QtPainter::SetBrush(BrushStyle style, Color color) {
    switch (style) {
    case BrushStyle::None:
        painter.setBrush(Qt::NoBrush);
        break;
    case BrushStyle::Solid:
        painter.setBrush(QBrush(toQColor(color)));
        break;
    case BrushStyle::VerticalHatch:
        painter.setBrush(QBrush(toQColor(color), Qt::VerPattern));
        break;
    }
}

void QtPainter::Line(int x1, int y1, int x2, int y2) {
    painter.drawLine(x1, y1, x2, y2);
}

void QtPainter::Polyline(const std::vector<DevicePoint>& points) {
    painter.drawPolyline(toPolygon(points));
}

void QtPainter::SetPixel(int x, int y, Color color) {
    // Filling a one-pixel rectangle depends on neither the current pen nor its width.
    painter.fillRect(x, y, 1, 1, toQColor(color));
}

void QtPainter::Rectangle(int left, int top, int right, int bottom) {
    painter.drawRect(shapeBox(left, top, right, bottom));
}

void QtPainter::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    // The corner sizes are full ellipse diameters, while Qt expects radii.
    painter.drawRoundedRect(shapeBox(left, top, right, bottom), cornerWidth / 2.0, cornerHeight / 2.0);
}

void QtPainter::Ellipse(int left, int top, int right, int bottom) {
    painter.drawEllipse(shapeBox(left, top, right, bottom));
}

void QtPainter::Polygon(const std::vector<DevicePoint>& points) {
    painter.drawPolygon(toPolygon(points), Qt::OddEvenFill);
}

QFont QtPainter::ToQFont(const PainterFont& font) {
    const bool turned = !font.face.empty() && font.face[0] == '@';
    const std::string face = FontFamilies_installed(font.face.substr(turned ? 1 : 0));
    QFont qfont(QString::fromStdString(face));
    // Tenths of a point become pixels at 96 dpi, with 360 added to round to nearest: 120 gives
    // (11520 + 360) / 720 = 16. Qt rejects a pixel size of zero, hence the minimum of 1.
    qfont.setPixelSize(std::max(1, (font.heightTenths * 96 + 360) / 720));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    return qfont;
}

TextExtent QtPainter::MeasureText(const PainterFont& font, const std::string& text) {
    const QFontMetrics metrics(ToQFont(font), painter.device());
    return {metrics.horizontalAdvance(QString::fromUtf8(text)), metrics.height(), metrics.descent()};
}

void QtPainter::DrawText(const PainterFont& font, const std::string& text, int x, int y, TextAlign align,
                         Color color) {
    const QFont qfont = ToQFont(font);
    const QString string = QString::fromUtf8(text);
    const int width = QFontMetrics(qfont, painter.device()).horizontalAdvance(string);
    // Font, pen and transform change only for this text; without the restore, later shapes would
    // be turned and drawn in the text's pen.
    painter.save();
    painter.setFont(qfont);
    painter.setPen(toQColor(color));
    // Moving the origin to the anchor first makes the rotation turn the text about that point.
    painter.translate(x, y);
    // The escapement turns counter-clockwise; the y axis points down.
    painter.rotate(-font.escapement / 10.0);
    // The shift runs along the turned baseline, so alignment also holds for slanted text. A width
    // of 41 starts at -20 when centred and at -41 when right-aligned.
    const int start = align == TextAlign::Left ? 0 : align == TextAlign::Center ? -width / 2 : -width;
    painter.drawText(QPoint(start, 0), string);
    painter.restore();
}

void QtPainter::DrawImage(const QImage& image, int x, int y, double scaleX, double scaleY) {
    painter.drawImage(QRectF(x, y, image.width() * scaleX, image.height() * scaleY), image);
}

Color QtPainter::GetSystemColor(SystemColor which) {
    // The palette is read on every call, so a change of theme shows at the next paint.
    const QPalette palette = QGuiApplication::palette();
    switch (which) {
    case SystemColor::WindowText:
        return fromQColor(palette.color(QPalette::WindowText));
    case SystemColor::Window:
        // Base is the background of text and list views, which can differ from the palette's own
        // Window role.
        return fromQColor(palette.color(QPalette::Base));
    case SystemColor::Highlight:
        return fromQColor(palette.color(QPalette::Highlight));
    }
    return 0;
}
