/*
 * Draws nothing and instead appends one line of text per drawing call to calls, in call order, so
 * that a test can compare what a primitive painted. Pen and brush changes are recorded like
 * shapes, which makes their order relative to the shapes checkable. Measuring text and asking for
 * system colours leave no record; they answer from the object's own fields, so results do not
 * depend on installed fonts or the desktop theme.
 */
#include "editor/RecordingPainter.h"

#include "editor/SvgOut.h"

#include <QImage>

namespace {

std::string colorText(Color c) {
    std::string text;
    // Red is the lowest byte of a Color but comes first in the text, so 0x0000FF is written as
    // #ff0000.
    SvgOut_printf(text, "#%02x%02x%02x", Color_red(c), Color_green(c), Color_blue(c));
    return text;
}

std::string pointsText(const std::vector<DevicePoint>& points) {
    std::string text;
    // Every point brings its own leading space, so the result follows the call's name directly, as
    // in "polyline 1,2 3,4".
    for (const DevicePoint& p : points)
        SvgOut_printf(text, " %d,%d", p.x, p.y);
    return text;
}

int codePoints(const std::string& text) {
    int count = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
    // accented letter counts as one.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

void RecordingPainter::SetPen(PenStyle style, int width, Color color) {
    // The names are indexed by the enum's value and must keep the order of PenStyle; the tables in
    // SetBrush and DrawText depend on their enums in the same way.
    static const char* const names[] = {"none", "solid", "dot"};
    std::string call;
    SvgOut_printf(call, "pen %s %d %s", names[static_cast<int>(style)], width, colorText(color).c_str());
    calls.push_back(call);
}

void RecordingPainter::SetBrush(BrushStyle style, Color color) {
    static const char* const names[] = {"none", "solid", "hatch"};
    std::string call;
    SvgOut_printf(call, "brush %s %s", names[static_cast<int>(style)], colorText(color).c_str());
    calls.push_back(call);
}

void RecordingPainter::Line(int x1, int y1, int x2, int y2) {
    std::string call;
    SvgOut_printf(call, "line %d,%d %d,%d", x1, y1, x2, y2);
    calls.push_back(call);
}

void RecordingPainter::Polyline(const std::vector<DevicePoint>& points) {
    calls.push_back("polyline" + pointsText(points));
}

void RecordingPainter::SetPixel(int x, int y, Color color) {
    std::string call;
    SvgOut_printf(call, "pixel %d,%d %s", x, y, colorText(color).c_str());
    calls.push_back(call);
}

void RecordingPainter::Rectangle(int left, int top, int right, int bottom) {
    std::string call;
    SvgOut_printf(call, "rectangle %d,%d %d,%d", left, top, right, bottom);
    calls.push_back(call);
}

void RecordingPainter::RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                 int cornerHeight) {
    std::string call;
    SvgOut_printf(call, "roundrect %d,%d %d,%d %d %d", left, top, right, bottom, cornerWidth, cornerHeight);
    calls.push_back(call);
}

void RecordingPainter::Ellipse(int left, int top, int right, int bottom) {
    std::string call;
    SvgOut_printf(call, "ellipse %d,%d %d,%d", left, top, right, bottom);
    calls.push_back(call);
}

void RecordingPainter::Polygon(const std::vector<DevicePoint>& points) {
    calls.push_back("polygon" + pointsText(points));
}

TextExtent RecordingPainter::MeasureText(const PainterFont& font, const std::string& text) {
    // The metrics apply unchanged at a height of 120 and scale in proportion; face, bold and
    // italic have no effect. Multiplying before dividing keeps precision: three characters with a
    // charWidth of 8 at height 60 measure 3 * 8 * 60 / 120 = 12.
    return {codePoints(text) * charWidth * font.heightTenths / 120, lineHeight * font.heightTenths / 120,
            descent * font.heightTenths / 120};
}

void RecordingPainter::DrawText(const PainterFont& font, const std::string& text, int x, int y,
                                TextAlign align, Color color) {
    static const char* const names[] = {"left", "center", "right"};
    std::string call;
    // Bold and italic appear only when set, while the escapement is written even when it is 0.
    SvgOut_printf(call, "text \"%s\" %d,%d %s %s font \"%s\" %d%s%s esc %d", text.c_str(), x, y,
                  names[static_cast<int>(align)], colorText(color).c_str(), font.face.c_str(),
                  font.heightTenths, font.bold ? " bold" : "", font.italic ? " italic" : "", font.escapement);
    calls.push_back(call);
}

void RecordingPainter::DrawImage(const QImage& image, int x, int y, double scaleX, double scaleY) {
    std::string call;
    // Scales are kept to two decimals, so smaller differences do not show in the record.
    SvgOut_printf(call, "image %dx%d %d,%d scale %.2f %.2f", image.width(), image.height(), x, y, scaleX,
                  scaleY);
    calls.push_back(call);
}

Color RecordingPainter::GetSystemColor(SystemColor which) {
    switch (which) {
    case SystemColor::WindowText:
        return windowText;
    case SystemColor::Window:
        return window;
    case SystemColor::Highlight:
        return highlight;
    }
    return 0;
}

// The prefix is compared as plain text: "poly" finds both polylines and polygons, and an empty
// prefix returns every call.
std::vector<std::string> RecordingPainter::CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> matching;
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            matching.push_back(call);
    return matching;
}
