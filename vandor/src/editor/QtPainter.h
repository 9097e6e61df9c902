// The painter of the screen and of images: the primitives' drawing operations on a QPainter.
#pragma once

#include "editor/Painter.h"

class QFont;
class QPainter;

class QtPainter : public Painter {
public:
    explicit QtPainter(QPainter& painter);

    void SetPen(PenStyle style, int width, Color color) override;
    void SetBrush(BrushStyle style, Color color) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Polyline(const std::vector<DevicePoint>& points) override;
    void SetPixel(int x, int y, Color color) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Polygon(const std::vector<DevicePoint>& points) override;
    TextExtent MeasureText(const PainterFont& font, const std::string& text) override;
    void DrawText(const PainterFont& font, const std::string& text, int x, int y, TextAlign align,
                  Color color) override;
    void DrawImage(const QImage& image, int x, int y, double scaleX, double scaleY) override;
    Color GetSystemColor(SystemColor which) override;

    // The Qt font of a point font on a 96 dpi device; a face starting with "@" (vertical writing) is the
    // same face turned by the escapement.
    static QFont ToQFont(const PainterFont& font);

private:
    QPainter& painter;
};
