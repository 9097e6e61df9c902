// The drawing surface of the primitives: a small set of GDI-like operations in device pixels. The view
// paints through a QPainter-backed implementation; tests record the calls and fix the text metrics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QImage;

// A colour as the drawing files keep it: red in bits 0-7, green in 8-15, blue in 16-23.
using Color = uint32_t;

inline int Color_red(Color c) {
    return static_cast<int>(c & 0xFF);
}
inline int Color_green(Color c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
inline int Color_blue(Color c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
inline Color Color_rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

enum class PenStyle { None, Solid, Dot };
enum class BrushStyle { None, Solid, VerticalHatch };
enum class TextAlign { Left, Center, Right };
enum class SystemColor { WindowText, Window, Highlight };

struct DevicePoint {
    int x = 0;
    int y = 0;
    bool operator==(const DevicePoint&) const = default;
};

// A font as a point font made for the device: the face, its height in tenths of a point and an
// escapement in tenths of a degree, counter-clockwise.
struct PainterFont {
    std::string face;
    int heightTenths = 120;
    bool bold = false;
    bool italic = false;
    int escapement = 0;
};

// The extent of one line of text and the font's descent, in device pixels.
struct TextExtent {
    int width = 0;
    int height = 0;
    int descent = 0;
};

class Painter {
public:
    virtual ~Painter() = default;

    // The pen outlines shapes and draws lines; a width below 1 draws one pixel wide.
    virtual void SetPen(PenStyle style, int width, Color color) = 0;
    // The brush fills shapes; a hatched brush leaves the background between its strokes.
    virtual void SetBrush(BrushStyle style, Color color) = 0;

    // A line from (x1, y1) towards (x2, y2), the end pixel left out.
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void Polyline(const std::vector<DevicePoint>& points) = 0;
    virtual void SetPixel(int x, int y, Color color) = 0;
    // Shapes in the box from (left, top) to (right, bottom), right and bottom edges excluded.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void Polygon(const std::vector<DevicePoint>& points) = 0;

    // Text is placed on its baseline at (x, y), aligned by `align`.
    virtual TextExtent MeasureText(const PainterFont& font, const std::string& text) = 0;
    virtual void DrawText(const PainterFont& font, const std::string& text, int x, int y, TextAlign align,
                          Color color) = 0;
    // The image at (x, y), scaled by the two factors.
    virtual void DrawImage(const QImage& image, int x, int y, double scaleX, double scaleY) = 0;

    virtual Color GetSystemColor(SystemColor which) = 0;
};
