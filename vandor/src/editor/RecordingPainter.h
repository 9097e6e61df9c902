// A painter that records every call as one line of text and answers text measurement with fixed metrics,
// so that tests can check what a primitive drew and where its text box lies.
#pragma once

#include "editor/Painter.h"

#include <string>
#include <vector>

class RecordingPainter : public Painter {
public:
    // Metrics of a 12-point font (heightTenths 120); other heights scale them. Characters are UTF-8 code
    // points.
    int charWidth = 8;
    int lineHeight = 16;
    int descent = 4;
    Color windowText = 0x000000;
    Color window = 0xFFFFFF;
    Color highlight = 0xD77800;

    std::vector<std::string> calls;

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

    // The recorded calls that start with `prefix`.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
};
