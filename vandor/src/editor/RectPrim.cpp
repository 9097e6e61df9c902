/*
 * Draws a closed figure through a Painter, writes it as an SVG element and handles its hits,
 * drags, copies and comparison. The geometry is kept upright: drawing turns points forward by the
 * angle, while hit tests and resizing turn the pointer back and leave the rest to the Rect
 * functions. Draw chooses pen and brush and calls DrawShape, once for the shadow if there is a
 * filter and once for the figure, then adds the handles if it is selected. After a move or handle
 * drag, FollowMonitorWires lets the cornered lines follow, so it must run once the geometry is
 * final.
 */
#include "editor/RectPrim.h"

#include "Errors.h"
#include "Except3.h"
#include "StdPlus.h"
#include "StrX.h"
#include "XmlText.h"
#include "editor/CorneredLinePrim.h"
#include "editor/DrawingDocument.h"
#include "editor/FigureImage.h"
#include "editor/SvgOut.h"

#include <cmath>

namespace {

int toInt(double v) {
    return static_cast<int>(v);
}

// Scales first and truncates after: 10.9 at zoom 150 gives 16. Turned truncates first and gets 15
// from the same value.
int scaled(double v, int zoom) {
    return static_cast<int>(v * zoom * 0.01);
}

} // namespace

RectPrim::RectPrim(DrawingDocument& document) : CadPrim(document) {
    StdPlus_chkMalloc(this, "Rect_cpp", __LINE__);
}

RectPrim::~RectPrim() {
    // Marks refer to live primitives only; an undo or drag copy is never one of them.
    if (!detached)
        CorneredLinePrim::ReleaseMarkOf(GetDocument(), this, true);
    StdPlus_chkFree(this, "Rect_cpp", __LINE__);
}

// Truncates, then rounds an odd width up, so 21.7 becomes 22. An even width halves without
// remainder, which puts the centre of diamonds and polygons equally far from both sides.
int RectPrim::EvenWidth() const {
    const int w = toInt(geometry.w);
    return w % 2 ? w + 1 : w;
}

int RectPrim::EvenHeight() const {
    const int h = toInt(geometry.h);
    return h % 2 ? h + 1 : h;
}

// The corners run top, right, bottom, left and are not turned; the callers apply the angle, in
// DrawShape through Turned and in WriteSvg as a transform.
std::vector<DevicePoint> RectPrim::DiamondPoints() const {
    const int W = EvenWidth();
    const int H = EvenHeight();
    const int left = toInt(geometry.x);
    const int top = toInt(geometry.y);
    const int right = toInt(geometry.x + W);
    const int bottom = toInt(geometry.y + H);
    const int cx = toInt(geometry.x + W / 2);
    const int cy = toInt(geometry.y + H / 2);
    return {{cx, top}, {right, cy}, {cx, bottom}, {left, cy}};
}

void RectPrim::WriteSvg(std::string& out, const std::string& svgPath, bool lowerPath) const {
    const Rect& g = geometry;
    if (shape == FigureShape_Monitor)
        SvgOut_printf(out, "<g id=\"m%d\">\n", id);
    // Each shape case leaves its element open, so that the style, transform and filter attributes
    // can be added before the common closing "/>".
    switch (shape) {
    case FigureShape_Rectangle:
        SvgOut_printf(out, "\t<rect x=\"%d.5\" y=\"%d.5\" width=\"%d\" height=\"%d\"\n", toInt(g.x),
                      toInt(g.y), toInt(g.w), toInt(g.h));
        break;
    case FigureShape_RoundRectangle:
    case FigureShape_Monitor:
        SvgOut_printf(out, "\t<rect x=\"%d.5\" y=\"%d.5\" width=\"%d\" height=\"%d\" rx=\"10\" ry=\"10\"\n",
                      toInt(g.x), toInt(g.y), toInt(g.w), toInt(g.h));
        break;
    case FigureShape_Ellipse:
        if (g.w == g.h)
            SvgOut_printf(out, "\t<circle cx=\"%d.5\" cy=\"%d.5\" r=\"%d\"\n", toInt(g.x + g.w * 0.5),
                          toInt(g.y + g.h * 0.5), toInt(g.w * 0.5));
        else
            SvgOut_printf(out, "\t<ellipse cx=\"%d.5\" cy=\"%d.5\" rx=\"%d\" ry=\"%d\"\n",
                          toInt(g.x + g.w * 0.5), toInt(g.y + g.h * 0.5), toInt(g.w * 0.5), toInt(g.h * 0.5));
        break;
    case FigureShape_Diamond: {
        const std::vector<DevicePoint> p = DiamondPoints();
        SvgOut_printf(out, "\t<polygon points=\"%d.5,%d.5 %d.5,%d.5 %d.5,%d.5 %d.5,%d.5\"\n", p[0].x, p[0].y,
                      p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
        break;
    }
    case FigureShape_Image: {
        // Works on a copy, so imagePath keeps its stored form. Lowering comes after the path has
        // been made relative, and escaping comes last, when the text goes into the attribute.
        std::string href = imagePath;
        StrX_toRelPathByFile(href, svgPath);
        if (lowerPath) {
            std::string lower;
            StrX_cpyLower(lower, href);
            href = lower;
        }
        SvgOut_printf(out, "\t<image x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" xlink:href=\"%s\"",
                      toInt(g.x), toInt(g.y), toInt(g.w), toInt(g.h), XmlText::escapeAttribute(href).c_str());
        break;
    }
    case FigureShape_Polygon: {
        const int W = EvenWidth();
        const int H = EvenHeight();
        out += "\t<polygon points=\"";
        // The loop stops at the shortest of polygonCount and the two lists, and a null list gives
        // an empty points attribute. With x 10 and W 22, a fraction of 0.5 lands on 21.
        for (int i = 0; i < polygonCount && polygonX && polygonY && i < static_cast<int>(polygonX->size()) &&
                        i < static_cast<int>(polygonY->size());
             ++i)
            SvgOut_printf(out, "%d.5,%d.5 ", toInt(g.x + W * (*polygonX)[i]),
                          toInt(g.y + H * (*polygonY)[i]));
        out += "\"\n";
        break;
    }
    default:
        break;
    }
    if (shape != FigureShape_Image) {
        std::string opacityText;
        // Two digits follow the fixed "0.", so 5 becomes 0.05 and 50 becomes 0.50. Full opacity
        // cannot be written this way and is left to the SVG default.
        if (opacity != 100)
            SvgOut_printf(opacityText, ";fill-opacity:0.%02d", opacity);
        SvgOut_printf(out, "\t\tstyle=\"fill:rgb(%d,%d,%d);stroke:rgb(%d,%d,%d);stroke-width:%d%s\"",
                      Color_red(fillColor), Color_green(fillColor), Color_blue(fillColor),
                      Color_red(strokeColor), Color_green(strokeColor), Color_blue(strokeColor), strokeWidth,
                      opacityText.c_str());
    }
    // The coordinates above are upright, so the viewer does the turning, about the truncated
    // centre.
    if (angle != 0)
        SvgOut_printf(out, " transform=\"rotate(%d,%d,%d)\"", angle, toInt(g.x + g.w * 0.5),
                      toInt(g.y + g.h * 0.5));
    const std::string filterText =
        filter.empty() ? "" : " filter=\"" + XmlText::escapeAttribute(filter) + "\" ";
    SvgOut_printf(out, " %s", filterText.c_str());
    out += "/>\n";
    if (shape == FigureShape_Monitor)
        out += "</g>\n";
}

std::vector<DevicePoint> RectPrim::Turned(const std::vector<std::pair<double, double>>& points, double cx,
                                          double cy, int zoom) const {
    std::vector<DevicePoint> turned;
    // The pair is copied into px and py, so the rotation does not change the caller's points.
    for (auto [px, py] : points) {
        RotatePoint(px, py, cx, cy, angle * Degrees_toRadians);
        turned.push_back({toInt(px) * zoom / 100, toInt(py) * zoom / 100});
    }
    return turned;
}

// Draws the figure's outline and fill, or its shadow shifted by `offset` units, with the pen and brush
// already chosen.
void RectPrim::DrawShape(Painter& painter, int zoom, int offset) {
    const Rect& g = geometry;
    const double x = g.x + offset;
    const double y = g.y + offset;
    const int W = EvenWidth();
    const int H = EvenHeight();
    // These edges serve the shapes drawn without turning. The extra unit at the right and bottom
    // matches the handle lines of Rect_getHandlePos.
    const int left = scaled(x, zoom);
    const int top = scaled(y, zoom);
    const int right = scaled(x + g.w + 1, zoom);
    const int bottom = scaled(y + g.h + 1, zoom);
    switch (shape) {
    case FigureShape_Rectangle:
        // Painter::Rectangle takes only left, top, right and bottom, so a turned rectangle has to
        // go out as a four-point polygon.
        if (angle == 0) {
            painter.Rectangle(left, top, right, bottom);
        } else {
            const double l = toInt(x), t = toInt(y), r = toInt(x + g.w), b = toInt(y + g.h);
            painter.Polygon(Turned({{l, t}, {r, t}, {r, b}, {l, b}}, x + g.w * 0.5, y + g.h * 0.5, zoom));
        }
        break;
    case FigureShape_RoundRectangle:
    case FigureShape_Monitor:
        // The painter takes 20 where WriteSvg gives a radius of 10, and it scales with the zoom:
        // 10 at zoom 50. This call takes no angle, and neither does Ellipse.
        painter.RoundRect(left, top, right, bottom, 20 * zoom / 100, 20 * zoom / 100);
        break;
    case FigureShape_Ellipse:
        painter.Ellipse(left, top, right, bottom);
        break;
    case FigureShape_Diamond: {
        std::vector<std::pair<double, double>> points;
        for (const DevicePoint& p : DiamondPoints())
            points.push_back({toInt(p.x + offset), toInt(p.y + offset)});
        // Here the shifted centre is used, so the shadow is the same turned diamond moved by the
        // offset. Since W is even, (W + 1) / 2 equals W / 2.
        painter.Polygon(Turned(points, g.x + offset + (W + 1) / 2, g.y + offset + (H + 1) / 2, zoom));
        break;
    }
    case FigureShape_Polygon: {
        std::vector<std::pair<double, double>> points;
        for (int i = 0; i < polygonCount && polygonX && polygonY && i < static_cast<int>(polygonX->size()) &&
                        i < static_cast<int>(polygonY->size());
             ++i)
            points.push_back({x + W * (*polygonX)[i], y + H * (*polygonY)[i]});
        // The shadow turns about the unshifted centre.
        painter.Polygon(Turned(points, g.x + (W + 1) / 2, g.y + (H + 1) / 2, zoom));
        break;
    }
    case FigureShape_Image:
        if (FigureImage_exists(imagePath)) {
            QImage picture;
            try {
                picture = FigureImage_load(imagePath);
            } catch (const Except3_Error&) {
                // A picture the plug-ins cannot decode draws nothing; the paint goes on.
                return;
            }
            if (picture.isNull())
                return;
            painter.DrawImage(picture, left, top, zoom * 0.01, zoom * 0.01);
            // Drawing changes the figure: its size becomes that of the picture, and later hit
            // tests and edges go by it. A picture that fails to load leaves the old size.
            geometry.w = picture.width();
            geometry.h = picture.height();
        } else {
            // A missing file shows as a black box of the current size, which replaces the brush
            // the caller had set.
            painter.SetBrush(BrushStyle::Solid, 0);
            painter.Rectangle(left, top, right, bottom);
        }
        break;
    default:
        break;
    }
}

void RectPrim::Draw(Painter& painter, int zoom, bool useSystemColours) {
    Color stroke = strokeColor;
    Color fill = fillColor;
    // Only exact black strokes and exact white fills follow the system colours; other colours stay
    // as stored.
    if (useSystemColours) {
        if (stroke == 0)
            stroke = painter.GetSystemColor(SystemColor::WindowText);
        if (fill == 0xFFFFFF)
            fill = painter.GetSystemColor(SystemColor::Window);
    }
    // The style goes by the unscaled width: a stroke of 1 at zoom 50 gives a penWidth of 0, yet
    // the pen stays Solid.
    const PenStyle penStyle = strokeWidth == 0 ? PenStyle::None : PenStyle::Solid;
    const int penWidth = strokeWidth * zoom / 100;
    // The painter has no partial opacity here, so anything between 0 and 100 gets the same hatch,
    // whatever the percentage.
    const BrushStyle brushStyle = opacity == 100 ? BrushStyle::Solid
                                  : opacity == 0 ? BrushStyle::None
                                                 : BrushStyle::VerticalHatch;
    // Compares the stored colours, so a system colour swap does not break the match. It must run
    // after SetBrush, whose choice it overrides.
    auto polygonBrush = [&](Color brushColor) {
        // A polygon filled in its own stroke colour (an arrow head) is filled solid.
        if (shape == FigureShape_Polygon && fillColor == strokeColor)
            painter.SetBrush(BrushStyle::Solid, brushColor);
    };

    // The shadow goes first so that the figure covers it, 4 units right and down. At full opacity
    // it is a silhouette with pen and brush in the stroke colour.
    if (!filter.empty()) {
        if (opacity == 100) {
            painter.SetPen(penStyle, penWidth, strokeColor);
            painter.SetBrush(BrushStyle::Solid, strokeColor);
        } else if (opacity == 0) {
            painter.SetPen(PenStyle::None, 0, 0);
            painter.SetBrush(BrushStyle::None, 0);
        } else {
            painter.SetPen(PenStyle::None, 0, 0);
            painter.SetBrush(BrushStyle::VerticalHatch, fill);
        }
        polygonBrush(fill);
        DrawShape(painter, zoom, 4);
    }
    // The shadow may have changed pen and brush, so both are set again for the figure itself.
    painter.SetPen(penStyle, penWidth, stroke);
    painter.SetBrush(brushStyle, fill);
    polygonBrush(fill);
    DrawShape(painter, zoom, 0);
    // The mask keeps the 24 colour bits of the inverted highlight: 0xD77800 becomes 0x2887FF.
    // DrawHandles inverts it once more for the pen, which outlines the handles in the highlight
    // colour.
    if (selected)
        DrawHandles(painter, zoom, ~painter.GetSystemColor(SystemColor::Highlight) & 0xFFFFFF);
}

void RectPrim::DrawHandles(Painter& painter, int zoom, Color color) {
    painter.SetPen(PenStyle::Solid, 1, color ^ 0xFFFFFF);
    painter.SetBrush(BrushStyle::Solid, color);
    const double cx = geometry.x + (EvenWidth() + 1) / 2;
    const double cy = geometry.y + (EvenHeight() + 1) / 2;
    // Only the handle's position is turned; the square stays upright. Adding 3 after the scaling
    // keeps it the same size at every zoom.
    for (int handle = 1; handle <= 8; ++handle) {
        int hx = 0, hy = 0;
        Rect_getHandlePos(&geometry, handle, &hx, &hy);
        double px = hx, py = hy;
        RotatePoint(px, py, cx, cy, angle * Degrees_toRadians);
        const int sx = toInt(px) * zoom / 100;
        const int sy = toInt(py) * zoom / 100;
        painter.Rectangle(sx - 3, sy - 3, sx + 3, sy + 3);
    }
}

// A source of another kind changes nothing. The id is copied too, while selected and detached are
// left as they are. The polygon lists are shared by pointer to const data, so neither figure can
// alter them for the other.
void RectPrim::CopyFrom(const CadPrim& source, PrimNode*) {
    const auto* figure = dynamic_cast<const RectPrim*>(&source);
    if (!figure)
        return;
    id = figure->id;
    geometry = figure->geometry;
    polygonX = figure->polygonX;
    polygonY = figure->polygonY;
    polygonCount = figure->polygonCount;
    angle = figure->angle;
    strokeWidth = figure->strokeWidth;
    strokeColor = figure->strokeColor;
    fillColor = figure->fillColor;
    opacity = figure->opacity;
    shape = figure->shape;
    imagePath = figure->imagePath;
    // The drop shadow comes back with an undone deletion.
    filter = figure->filter;
}

// The id counts, so two figures that look alike but have different ids are not equal.
bool RectPrim::IsEqual(const CadPrim& other) const {
    if (other.GetType() != PrimType_Figure)
        return false;
    const auto* f = dynamic_cast<const RectPrim*>(&other);
    return f && f->id == id && Rect_isEqual(&f->geometry, &geometry) && f->angle == angle &&
           f->strokeWidth == strokeWidth && f->strokeColor == strokeColor && f->fillColor == fillColor &&
           f->opacity == opacity && f->shape == shape && f->imagePath == imagePath;
}

std::unique_ptr<CadPrim> RectPrim::Clone(PrimNode* list) const {
    auto copy = std::make_unique<RectPrim>(GetDocument());
    copy->CopyFrom(*this, list);
    return copy;
}

int RectPrim::HitTestHandle(double x, double y, int zoom, bool flag, int& dx, int& dy, int&,
                            int& cursor) const {
    double px = x, py = y;
    // Turning the pointer back by the angle lets the upright test serve a turned figure. With a
    // 100 by 20 box turned by 90 degrees, a point 45 below the centre goes back onto the long
    // centre line and hits the body.
    RotatePoint(px, py, geometry.x + geometry.w * 0.5, geometry.y + geometry.h * 0.5,
                -angle * Degrees_toRadians);
    const int tx = toInt(px);
    const int ty = toInt(py);
    const int result = Rect_hitTestHandle(&geometry, tx, ty, zoom, &dx, &dy, &cursor);
    // Rotate mode changes the cursor but not the result. Its Move cursor goes to the shapes
    // DrawShape can turn. It returns before the image rule, so an image's handle is still reported
    // as a handle here.
    if (flag) {
        if (result == -1)
            cursor = RectCursor_None;
        else if (result > 0)
            cursor =
                shape == FigureShape_Rectangle || shape == FigureShape_Diamond || shape == FigureShape_Polygon
                    ? RectCursor_Move
                    : RectCursor_NotAllowed;
        return result;
    }
    // An image keeps the picture's size: its handles move it.
    if (result > 0 && shape == FigureShape_Image && FigureImage_exists(imagePath)) {
        cursor = RectCursor_Move;
        // A handle hit leaves dx and dy at 0, so the grab offset of a body hit is filled in here.
        dx = toInt(geometry.x - tx);
        dy = toInt(geometry.y - ty);
        return -1;
    }
    return result;
}

// Returns at once for figures with a parent and for shapes other than the monitor. Otherwise it
// walks the document's whole list, and the type check is what makes the static_cast valid.
void RectPrim::FollowMonitorWires() {
    if (GetParent() || shape != FigureShape_Monitor)
        return;
    for (PrimNode* node = GetDocument().primList; node; node = node->next)
        if (node->prim->GetType() == PrimType_CorneredLine)
            static_cast<CorneredLinePrim*>(node->prim)->FollowMarkFigure(0, 0);
}

void RectPrim::Move(int dx, int dy) {
    geometry.x += dx;
    geometry.y += dy;
    FollowMonitorWires();
}

void RectPrim::MoveHandle(int handle, double x, double y, bool noSnap, bool extra) {
    const Rect& g = geometry;
    if (!extra) {
        double px = x, py = y;
        // The pointer is turned back about the centre as it was before the drag, and noSnap goes
        // on as the square flag.
        RotatePoint(px, py, g.x + g.w * 0.5, g.y + g.h * 0.5, -angle * Degrees_toRadians);
        Rect_moveHandle(&geometry, handle, toInt(px), toInt(py), noSnap);
    } else if (1 <= handle && handle <= 8) {
        const int cx = toInt(g.x + g.w * 0.5);
        const int cy = toInt(g.y + g.h * 0.5);
        const int left = toInt(g.x), top = toInt(g.y), right = toInt(g.x + g.w), bottom = toInt(g.y + g.h);
        // Indexed by handle number, with entry 0 as filler: 0 is left or top, 1 the centre, 2
        // right or bottom. Handle 6 reads 0 and 2, the bottom-left corner.
        static const int columns[] = {0, 0, 1, 2, 0, 2, 0, 1, 2};
        static const int rows[] = {0, 0, 0, 0, 1, 1, 2, 2, 2};
        const int hx = columns[handle] == 0 ? left : columns[handle] == 1 ? cx : right;
        const int hy = rows[handle] == 0 ? top : rows[handle] == 1 ? cy : bottom;
        // The angle is the pointer's direction minus that of the upright handle. Handle 5 points
        // at 0 degrees, so a pointer straight below the centre gives 90, as y grows downward. The
        // difference is not brought into one turn: handle 1 of a square dragged to the lower left
        // gives about 270.
        angle = toInt((std::atan2(y - cy, x - cx) - std::atan2(hy - cy, hx - cx)) * Radians_toDegrees);
        if (!noSnap) {
            // The second modulo makes the remainder non-negative for negative angles. An angle of
            // -5 gives 85 and snaps up to 0, 95 gives 5 and snaps down to 90, and remainders from
            // 8 to 82 are left alone.
            const int m = ((angle % 90) + 90) % 90;
            if (m < 8)
                angle -= m;
            else if (m > 82)
                angle += 90 - m;
        }
    }
    FollowMonitorWires();
}

// Any overlap with a positive area is enough; the figure need not lie wholly inside. The angle
// plays no part.
bool RectPrim::HitTest(const Rect& rect) const {
    return Rect_overlaps(&geometry, &rect);
}

// The order is left, right, top, bottom, centre x, centre y, from the upright geometry. Right and
// bottom lack the extra unit that the handle lines have.
int RectPrim::GetEdge(int which) const {
    const Rect& g = geometry;
    switch (which) {
    case 0:
        return toInt(g.x);
    case 1:
        return toInt(g.x + g.w);
    case 2:
        return toInt(g.y);
    case 3:
        return toInt(g.y + g.h);
    case 4:
        return toInt(g.x + g.w * 0.5);
    case 5:
        return toInt(g.y + g.h * 0.5);
    default:
        Errors_printf("Rect_cpp", __LINE__, Errors_Unofficial, "Errors_Unofficial", "error");
    }
}

void RectPrim::Normalize() {
    // Both sides must be tiny, as after a click without a drag: 2 by 2 becomes 32 by 20, while a 2
    // by 50 figure is kept. The top-left corner stays.
    if (geometry.w <= 2 && geometry.h <= 2) {
        geometry.w = 32;
        geometry.h = 20;
    }
}
