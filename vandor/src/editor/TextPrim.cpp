/*
 * Holds a text with an optional frame and link: draws it, writes it as SVG, and answers hits,
 * drags and links. Draw measures the text and stores its size; GetFrameBox builds the frame from
 * that size, the anchor and the margins, and the handles, hit tests, links and SVG output all
 * start from this box. The box leaves out the angle, so code that needs the turned frame turns the
 * points itself. Line ends attach at the frame's centre, with a record here and a link back in the
 * line, and both must change together. Each link holds an id beside its pointer, so that copies
 * can find their partners again in another list.
 */
#include "editor/TextPrim.h"

#include "Errors.h"
#include "StdPlus.h"
#include "StrX.h"
#include "XmlText.h"
#include "editor/BorderPoint.h"
#include "editor/CorneredLinePrim.h"
#include "editor/DrawingDocument.h"
#include "editor/LineBasePrim.h"
#include "editor/SvgOut.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// True only while a text itself moves a line end, so that other code can ask through
// IsMovingAttachedLines where the move comes from.
bool movingAttachedLines = false;

// Sets the follow flag for the time of one line-end move.
class FollowingScope {
public:
    FollowingScope() { movingAttachedLines = true; }
    // The flag is cleared, not put back to its former value, so one scope must not be opened
    // inside another.
    ~FollowingScope() { movingAttachedLines = false; }
};

int toInt(double v) {
    return static_cast<int>(v);
}
int roundHalfUp(double v) {
    return static_cast<int>(v + 0.5);
}

// Turns a point about (cx, cy) by whole degrees, adding 0.5 and truncating.
DevicePoint turned(int px, int py, int cx, int cy, int degrees) {
    double x = px, y = py;
    CadPrim::RotatePoint(x, y, cx, cy, degrees * Degrees_toRadians);
    return {roundHalfUp(x), roundHalfUp(y)};
}

// Gives null for a font outside the table; WriteSvg then writes the font's own name, escaped.
const char* svgFontFamily(const std::string& fontName) {
    static const std::pair<const char*, const char*> families[] = {
        {"ＭＳ ゴシック", "MS-Gothic"},
        {"ＭＳ Ｐゴシック", "MS-PGothic"},
        {"ＭＳ 明朝", "MS-Mincho"},
        {"ＭＳ Ｐ明朝", "MS-PMincho"},
    };
    for (const auto& [name, family] : families)
        if (fontName == name)
            return family;
    return nullptr;
}

// Pulls an angle within 7 degrees of a quarter turn onto it. The double modulo keeps m in 0 to 89
// for negative angles too: -5 gives m = 85 and becomes 0, while 8 and 82 stay as they are.
void snapAngle(int& angle) {
    const int m = ((angle % 90) + 90) % 90;
    if (m < 8)
        angle -= m;
    else if (m > 82)
        angle += 90 - m;
}

} // namespace

bool TextPrim::IsMovingAttachedLines() {
    return movingAttachedLines;
}

TextPrim::TextPrim(DrawingDocument& document) : CadPrim(document) {
    StdPlus_chkMalloc(this, "Text_cpp", __LINE__);
}

TextPrim::~TextPrim() {
    // Marks refer to live primitives only; an undo or drag copy is never one of them.
    if (!detached)
        CorneredLinePrim::ReleaseMarkOf(GetDocument(), this, false);
    StdPlus_chkFree(this, "Text_cpp", __LINE__);
    // A detached copy takes no part in the links of the lines it names, so only a live text tells
    // its partners; the copy just drops its records.
    if (!detached)
        TextPrim::UnlinkAll();
    attachedLines.clear();
}

// Gives the frame before turning by angle; x is the anchor point and y the baseline. The right and
// bottom edges lie one unit further out. With x = 100, textWidth = 40 and marginH = 5 the sides
// are 95 and 146 for start, 75 and 126 for middle, 55 and 106 for end: 51 wide each time.
void TextPrim::GetFrameBox(int& left, int& top, int& right, int& bottom) const {
    switch (anchor) {
    case TextAnchor_Middle:
        left = x - (textWidth + 1) / 2 - marginH;
        right = left + textWidth + 2 * marginH + 1;
        break;
    case TextAnchor_End:
        left = x - textWidth - marginH;
        right = x + marginH + 1;
        break;
    default:
        left = x - marginH;
        right = x + textWidth + marginH + 1;
        break;
    }
    top = y - marginV - textHeight + textDescent;
    bottom = y + marginV + textDescent + 1;
    // Vertical text is the same box after a quarter turn about (x, y). The new left comes from the
    // old bottom and the new right from the old top, which keeps left below right, and the shift
    // by half the text height centres the column on x. From here marginH widens the box up and
    // down and marginV sideways, as MoveHandle expects.
    if (vertical) {
        double ltX = left, ltY = top, rbX = right, rbY = bottom;
        RotatePoint(ltX, ltY, x, y, 1.570796);
        RotatePoint(rbX, rbY, x, y, 1.570796);
        left = roundHalfUp(rbX) + textDescent - textHeight / 2;
        right = roundHalfUp(ltX) - textHeight / 2 + textDescent;
        top = roundHalfUp(ltY);
        bottom = roundHalfUp(rbY);
    }
}

// Attached line ends are put on this point, so Link, MoveAttachedLines and IsAtLinkPoint must all
// take it from here.
void TextPrim::FrameCentre(int& cx, int& cy) const {
    int left, top, right, bottom;
    GetFrameBox(left, top, right, bottom);
    cx = (left + right) / 2;
    cy = (top + bottom) / 2;
}

// Handles 1 to 8 run row by row from the top left and leave out the centre: 4 is the middle of the
// left side, 5 of the right. Entry 0 only fills the table. The point is not turned by angle; the
// caller does that.
void TextPrim::HandlePoint(int handle, int& hx, int& hy) const {
    int left, top, right, bottom;
    GetFrameBox(left, top, right, bottom);
    static const int columns[] = {0, 0, 1, 2, 0, 2, 0, 1, 2};
    static const int rows[] = {0, 0, 0, 0, 1, 1, 2, 2, 2};
    const int column = columns[std::clamp(handle, 0, 8)];
    const int row = rows[std::clamp(handle, 0, 8)];
    hx = column == 0 ? left : column == 1 ? (left + right) / 2 : right;
    hy = row == 0 ? top : row == 1 ? (top + bottom) / 2 : bottom;
}

// Treats every frame shape as its upright box, and reports an error when BorderPoint_find finds no
// point.
void TextPrim::GetBorderPoint(int x0, int y0, int x1, int y1, int& px, int& py) const {
    int left, top, right, bottom;
    GetFrameBox(left, top, right, bottom);
    if (!BorderPoint_find(left, top, right, bottom, x0, y0, x1, y1, &px, &py))
        Errors_printf("Text_cpp", __LINE__, Errors_Unofficial, "Errors_Unofficial", "error");
}

// Changes ids only, in both directions of linking; the pointers already name the right primitives.
// An id missed here would make the next ResolveLinks or CopyFrom lose the link.
void TextPrim::RenumberLinkId(int oldId, int newId) {
    for (LinkRecord& record : attachedLines)
        if (record.lineId == oldId)
            record.lineId = newId;
    if (linkedToId == oldId)
        linkedToId = newId;
}

// The frame is written before the text because SVG paints later elements on top. Both stand inside
// the link, if there is one, so that both can be clicked.
void TextPrim::WriteSvg(std::string& out, const std::string& svgPath, bool lowerPath) const {
    int left, top, right, bottom;
    GetFrameBox(left, top, right, bottom);
    const bool grouped = frameShape != TextFrame_None || !linkUrl.empty();
    // SvgDocumentWriter compares the exact characters of this g and its end tag to remove them
    // from a linked text inside a group, so the two places must change together.
    if (grouped)
        out += "\t<g>\n";
    if (!linkUrl.empty()) {
        std::string href = linkUrl;
        StrX_toRelPathByFile(href, svgPath);
        if (lowerPath) {
            std::string lower;
            StrX_cpyLower(lower, href);
            href = lower;
        }
        SvgOut_printf(out, "\t<a xlink:href=\"%s\">\n", XmlText::escapeAttribute(href).c_str());
    }
    const int cx = (left + right) / 2;
    const int cy = (top + bottom) / 2;
    switch (frameShape) {
    case TextFrame_Rectangle:
        // The half unit puts a one-wide stroke on whole pixels, and the size drops the extra unit
        // of the box: left 10 and right 31 give x = 10.5 and width 20, ending at 30.5.
        SvgOut_printf(out, "\t<rect x=\"%d.5\" y=\"%d.5\" width=\"%d\" height=\"%d\"\n", left, top,
                      right - left - 1, bottom - top - 1);
        break;
    case TextFrame_RoundRectangle:
        SvgOut_printf(out, "\t<rect x=\"%d.5\" y=\"%d.5\" width=\"%d\" height=\"%d\" rx=\"10\" ry=\"10\"\n",
                      left, top, right - left - 1, bottom - top - 1);
        break;
    case TextFrame_Ellipse:
        if (right - left == bottom - top)
            SvgOut_printf(out, "\t<circle cx=\"%d.5\" cy=\"%d.5\" r=\"%d\"\n", cx, cy, (right - left) / 2);
        else
            SvgOut_printf(out, "\t<ellipse cx=\"%d.5\" cy=\"%d.5\" rx=\"%d\" ry=\"%d\"\n", cx, cy,
                          (right - left) / 2, (bottom - top) / 2);
        break;
    case TextFrame_Diamond:
        // The odd remainder is added just as in Draw, so that the file and the screen get the same
        // corners.
        SvgOut_printf(out, "\t<polygon points=\"%d.5,%d.5 %d.5,%d.5 %d.5,%d.5 %d.5,%d.5\"\n", cx, top,
                      right + (left + right) % 2, cy, cx, bottom + (top + bottom) % 2, left, cy);
        break;
    default:
        break;
    }
    if (TextFrame_Rectangle <= frameShape && frameShape <= TextFrame_Diamond) {
        std::string opacityText;
        // The format can only express 0 to 99, so 5 becomes 0.05; full opacity is the SVG default
        // and is left out.
        if (opacity != 100)
            SvgOut_printf(opacityText, ";fill-opacity:0.%02d", opacity);
        SvgOut_printf(out, "\t\tstyle=\"fill:rgb(%d,%d,%d);stroke:rgb(%d,%d,%d);stroke-width:%d%s\"",
                      Color_red(fillColor), Color_green(fillColor), Color_blue(fillColor),
                      Color_red(frameColor), Color_green(frameColor), Color_blue(frameColor), frameWidth,
                      opacityText.c_str());
        // The frame and the text get the same rotation about the anchor point, which keeps them
        // together.
        if (angle != 0)
            SvgOut_printf(out, " transform=\"rotate(%d,%d,%d)\"", angle, x, y);
        out += "/>\n";
    }
    SvgOut_printf(out, "\t<text x=\"%dpx\" y=\"%dpx\"\n", x, y);
    const char* family = svgFontFamily(fontName);
    static const char* const anchors[] = {"start", "middle", "end"};
    SvgOut_printf(out, "\t\tstyle=\"fill:rgb(%d,%d,%d);font-family:%s;font-size:%dpt;%s%stext-anchor:%s\"",
                  Color_red(textColor), Color_green(textColor), Color_blue(textColor),
                  family ? family : XmlText::escapeAttribute(fontName).c_str(), fontSize,
                  bold ? "font-weight:bold;" : "", italic ? "font-style:italic;" : "",
                  anchors[std::clamp(anchor, 0, 2)]);
    if (angle != 0)
        SvgOut_printf(out, " transform=\"rotate(%d,%d,%d)\"", angle, x, y);
    if (vertical)
        out += " writing-mode=\"tb\"";
    SvgOut_printf(out, ">%s</text>\n", XmlText::escapeText(text).c_str());
    if (!linkUrl.empty())
        out += "\t</a>\n";
    if (grouped)
        out += "\t</g>\n";
}

// Besides painting, this refreshes textWidth, textHeight and textDescent, so it must measure
// before it asks for the frame box.
void TextPrim::Draw(Painter& painter, int zoom, bool useSystemColours) {
    // Keeps the divisions below from dividing by zero when zoom is 0.
    const int z = std::max(1, zoom);
    PainterFont font;
    // On Windows a leading @ selects a font's glyphs for vertical writing, lying on their side;
    // the 270 degrees of escapement then run the line downwards. Escapement counts tenths of a
    // degree the other way round than angle, hence the minus sign.
    font.face = vertical ? "@" + fontName : fontName;
    font.heightTenths = fontSize * 10 * z / 100;
    font.bold = bold;
    font.italic = italic;
    font.escapement = (vertical ? 2700 : 0) - 10 * angle;
    const TextExtent extent = painter.MeasureText(font, text);
    // The measured size is in zoomed pixels and is brought back to drawing units: 90 at zoom 150
    // is stored as 60.
    textWidth = extent.width * 100 / z;
    textHeight = extent.height * 100 / z;
    textDescent = extent.descent * 100 / z;

    if (TextFrame_Rectangle <= frameShape && frameShape <= TextFrame_Diamond) {
        Color frame = frameColor;
        Color fill = fillColor;
        // Only pure black and pure white give way to the system colours; a colour the user picked
        // stays.
        if (useSystemColours) {
            if (frame == 0)
                frame = painter.GetSystemColor(SystemColor::WindowText);
            if (fill == 0xFFFFFF)
                fill = painter.GetSystemColor(SystemColor::Window);
        }
        painter.SetPen(frameWidth == 0 ? PenStyle::None : PenStyle::Solid, frameWidth * zoom / 100, frame);
        // Any opacity between 0 and 100 is shown as the same hatch; the exact value appears only
        // in the SVG.
        painter.SetBrush(opacity == 100 ? BrushStyle::Solid
                         : opacity == 0 ? BrushStyle::None
                                        : BrushStyle::VerticalHatch,
                         fill);
        int left, top, right, bottom;
        GetFrameBox(left, top, right, bottom);
        // Points are turned in drawing units first and scaled afterwards, because the centre (x,
        // y) is not scaled.
        auto scale = [zoom](DevicePoint p) { return DevicePoint{p.x * zoom / 100, p.y * zoom / 100}; };
        auto turnedScaled = [&](std::initializer_list<DevicePoint> points) {
            std::vector<DevicePoint> result;
            for (const DevicePoint& p : points)
                result.push_back(scale(angle ? turned(p.x, p.y, x, y, angle) : p));
            return result;
        };
        const int l = left * zoom / 100, t = top * zoom / 100, r = right * zoom / 100,
                  b = bottom * zoom / 100;
        switch (frameShape) {
        case TextFrame_Rectangle:
            if (angle == 0)
                painter.Rectangle(l, t, r, b);
            else
                painter.Polygon(turnedScaled({{left, top}, {right, top}, {right, bottom}, {left, bottom}}));
            break;
        case TextFrame_RoundRectangle:
            painter.RoundRect(l, t, r, b, 20 * zoom / 100, 20 * zoom / 100);
            break;
        case TextFrame_Ellipse:
            painter.Ellipse(l, t, r, b);
            break;
        case TextFrame_Diamond: {
            const int cx = (left + right) / 2;
            const int cy = (top + bottom) / 2;
            painter.Polygon(turnedScaled({{cx, top},
                                          {right + (left + right) % 2, cy},
                                          {cx, bottom + (top + bottom) % 2},
                                          {left, cy}}));
            break;
        }
        default:
            break;
        }
    }

    int px = x, py = y;
    // GetFrameBox centres a vertical column on x, so the drawing point moves by the same offset,
    // turned along with the text. With textHeight 20, textDescent 4 and angle 0 it moves 6 to the
    // left.
    if (vertical) {
        double vx = textHeight / 2 - textDescent, vy = 0;
        RotatePoint(vx, vy, 0, 0, angle * Degrees_toRadians);
        px = x - roundHalfUp(vx);
        py = y - roundHalfUp(vy);
    }
    const Color color =
        textColor == 0 && useSystemColours ? painter.GetSystemColor(SystemColor::WindowText) : textColor;
    static const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    painter.DrawText(font, text, px * zoom / 100, py * zoom / 100, aligns[std::clamp(anchor, 0, 2)], color);
    if (selected)
        DrawHandles(painter, zoom, ~painter.GetSystemColor(SystemColor::Highlight) & 0xFFFFFF);
}

void TextPrim::DrawHandles(Painter& painter, int zoom, Color color) {
    painter.SetPen(PenStyle::Solid, 1, color ^ 0xFFFFFF);
    painter.SetBrush(BrushStyle::Solid, color);
    for (int handle = 1; handle <= 8; ++handle) {
        int hx, hy;
        HandlePoint(handle, hx, hy);
        DevicePoint p{hx, hy};
        if (angle != 0)
            p = turned(hx, hy, x, y, angle);
        // The handle's centre is scaled but its size is not, so handles stay equally large at any
        // zoom.
        const int sx = p.x * zoom / 100;
        const int sy = p.y * zoom / 100;
        painter.Rectangle(sx - 3, sy - 3, sx + 3, sy + 3);
    }
}

// Takes over the id as well, so the copy stands for the same primitive. Links are looked up by id
// in the given list, and a partner that is not in it leaves a null pointer beside its id.
void TextPrim::CopyFrom(const CadPrim& source, PrimNode* list) {
    const auto* t = dynamic_cast<const TextPrim*>(&source);
    // Copying onto itself must stop here, as clearing attachedLines below would empty the source
    // too.
    if (!t || t == this)
        return;
    id = t->id;
    linkUrl = t->linkUrl;
    text = t->text;
    x = t->x;
    y = t->y;
    textWidth = t->textWidth;
    textHeight = t->textHeight;
    textDescent = t->textDescent;
    angle = t->angle;
    textColor = t->textColor;
    fontName = t->fontName;
    fontSize = t->fontSize;
    bold = t->bold;
    italic = t->italic;
    anchor = t->anchor;
    vertical = t->vertical;
    frameShape = t->frameShape;
    marginH = t->marginH;
    marginV = t->marginV;
    frameWidth = t->frameWidth;
    frameColor = t->frameColor;
    fillColor = t->fillColor;
    opacity = t->opacity;
    attachedLines.clear();
    for (const LinkRecord& record : t->attachedLines) {
        LinkRecord& copy = attachedLines.emplace_back();
        CopyLinkRecord(&copy, &record);
        copy.line = record.lineId ? FindPrimById(list, record.lineId) : nullptr;
    }
    linkedToId = t->linkedToId;
    linkedTo = linkedToId ? FindPrimById(list, linkedToId) : nullptr;
}

// Records are compared in order and links by id, since copies may point into different lists. The
// measured sizes are left out because they come from drawing, not from an edit.
bool TextPrim::IsEqual(const CadPrim& other) const {
    if (other.GetType() != PrimType_Text)
        return false;
    const auto* t = dynamic_cast<const TextPrim*>(&other);
    if (!t || t->attachedLines.size() != attachedLines.size())
        return false;
    auto a = attachedLines.begin();
    for (auto b = t->attachedLines.begin(); b != t->attachedLines.end(); ++a, ++b)
        if (a->lineId != b->lineId || a->lineEnd != b->lineEnd || a->x != b->x || a->y != b->y)
            return false;
    return text == t->text && linkUrl == t->linkUrl && x == t->x && y == t->y && angle == t->angle &&
           textColor == t->textColor && fontName == t->fontName && fontSize == t->fontSize &&
           bold == t->bold && italic == t->italic && anchor == t->anchor && vertical == t->vertical &&
           frameShape == t->frameShape && marginH == t->marginH && marginV == t->marginV &&
           frameWidth == t->frameWidth && frameColor == t->frameColor && fillColor == t->fillColor &&
           opacity == t->opacity && linkedToId == t->linkedToId;
}

std::unique_ptr<CadPrim> TextPrim::Clone(PrimNode* list) const {
    auto copy = std::make_unique<TextPrim>(GetDocument());
    copy->CopyFrom(*this, list);
    return copy;
}

// Returns 1 to 8 for a handle, -1 for the body and 0 for a miss. The pointer is turned back by the
// angle, so that everything below can work with the upright box.
int TextPrim::HitTestHandle(double px0, double py0, int zoom, bool flag, int& dx, int& dy, int&,
                            int& cursor) const {
    const int far = Rect_farTolerance(zoom);
    const int near = Rect_nearTolerance(zoom);
    double rx = px0, ry = py0;
    RotatePoint(rx, ry, x, y, -angle * Degrees_toRadians);
    const int px = toInt(rx);
    const int py = toInt(ry);
    int left, top, right, bottom;
    GetFrameBox(left, top, right, bottom);
    const int dL = px - left, dT = py - top, dCX = px - (left + right) / 2, dCY = py - (top + bottom) / 2;
    const int dR = px - right, dB = py - bottom;
    dx = 0;
    dy = 0;
    int result = 0;
    cursor = RectCursor_None;
    // In a frame this small the handles would cover each other, so only the bottom right one can
    // be caught.
    if (right - left < far && bottom - top < far) {
        if (-near <= dR && dR <= far && -near <= dB && dB <= far) {
            cursor = RectCursor_SizeNWSE;
            result = 8;
        }
    } else {
        // A text without a frame offers handles only with flag set; otherwise it can just be
        // moved.
        if (frameShape != TextFrame_None || flag)
            result = Rect_pickHandle(dL, dT, dCX, dCY, dR, dB, far, near, 2 * far + 1, &cursor);
        if (result == 0) {
            if (left <= px && px <= right && top <= py && py <= bottom) {
                const int reference = anchor == TextAnchor_Middle ? (left + right) / 2
                                      : anchor == TextAnchor_End  ? right
                                                                  : left;
                // Pointer plus (dx, dy) is the point at which MoveHandle(-1) leaves the text where
                // it is, so adding the offset during a drag keeps the text from jumping.
                dx = reference - px;
                dy = y - py;
                cursor = RectCursor_Move;
                result = -1;
            } else {
                cursor = RectCursor_None;
            }
        }
    }
    // With flag set the cursor refuses round rectangles and ellipses, the shapes that Draw paints
    // without turning.
    if (flag) {
        if (result == -1)
            cursor = RectCursor_None;
        else if (result > 0)
            cursor = frameShape == TextFrame_None || frameShape == TextFrame_Rectangle ||
                             frameShape == TextFrame_Diamond
                         ? RectCursor_Move
                         : RectCursor_NotAllowed;
    }
    return result;
}

void TextPrim::Move(int dx, int dy) {
    x += dx;
    y += dy;
    MoveAttachedLines(true);
}

// With extra set a handle turns the text; otherwise -1 moves it and 1 to 8 change the margins.
// Other numbers do nothing.
void TextPrim::MoveHandle(int handle, double px0, double py0, bool noSnap, bool extra) {
    int px = toInt(px0);
    int py = toInt(py0);
    if (extra) {
        if (handle < 1 || handle > 8)
            return;
        int cx, cy, hx, hy;
        FrameCentre(cx, cy);
        HandlePoint(handle, hx, hy);
        // The angle runs from the handle's unturned direction to the pointer's, both seen from the
        // frame's centre. For handle 5, on the right, a pointer straight below the centre gives
        // 90, as y grows downwards.
        angle = toInt((std::atan2(py0 - cy, px0 - cx) - std::atan2(hy - cy, hx - cx)) * Radians_toDegrees);
        if (!noSnap)
            snapAngle(angle);
        return;
    }
    int left, top, right, bottom;
    GetFrameBox(left, top, right, bottom);
    if (handle == -1) {
        if (!noSnap)
            SnapToAttachedLines(px, py);
        GetFrameBox(left, top, right, bottom);
        const int reference = anchor == TextAnchor_Middle ? (left + right) / 2
                              : anchor == TextAnchor_End  ? right
                                                          : left;
        x += px - reference;
        y = py;
        MoveAttachedLines(true);
        return;
    }
    if (handle < 1 || handle > 8)
        return;
    const bool leftSide = handle == 1 || handle == 4 || handle == 6;
    const bool rightSide = handle == 3 || handle == 5 || handle == 8;
    const bool topSide = handle == 1 || handle == 2 || handle == 3;
    const bool bottomSide = handle == 6 || handle == 7 || handle == 8;
    // The box already lies turned here, so the upper and lower sides change marginH and the left
    // and right sides marginV.
    if (vertical) {
        if (topSide)
            marginH += top - py;
        if (bottomSide)
            marginH += py - bottom;
        if (leftSide)
            marginV += left - px;
        if (rightSide)
            marginV += px - right;
        marginH = std::max(0, marginH);
        marginV = std::max(0, marginV);
        return;
    }
    // Shifts the pointer as if the text were anchored in the middle, so that one formula fits all
    // anchors. For a start anchor with x = 100 and textWidth = 40, dragging the left side to 90
    // gives px = 70 and marginH = 100 - 20 - 70 = 10, which puts left back at 90.
    if (anchor == TextAnchor_Start)
        px -= (textWidth + 1) / 2;
    else if (anchor == TextAnchor_End)
        px += textWidth / 2;
    // These lines solve the edges of GetFrameBox for the margin. Opposite sides share one margin,
    // so dragging one side moves the other as well.
    if (leftSide)
        marginH = x - (textWidth + 1) / 2 - px;
    if (rightSide)
        marginH = px - textWidth / 2 - x;
    if (topSide)
        marginV = textDescent - textHeight + y - py;
    if (bottomSide)
        marginV = py - textDescent - y;
    // A side dragged into the text stops at its edge.
    marginH = std::max(0, marginH);
    marginV = std::max(0, marginV);
    MoveAttachedLines(true);
}

// Refuses when a selected line attached here is linked at both of its ends.
bool TextPrim::CanBeMultiSelected() const {
    for (const LinkRecord& record : attachedLines)
        if (record.line && record.line->IsSelected() && record.line->GetLinkedPrim(1) &&
            record.line->GetLinkedPrim(2))
            return false;
    return true;
}

bool TextPrim::HitTest(const Rect& rect) const {
    int left, top, right, bottom;
    GetFrameBox(left, top, right, bottom);
    Rect box;
    Rect_init(&box, left, top, right - left + 1, bottom - top + 1);
    return Rect_overlaps(&box, &rect);
}

int TextPrim::GetEdge(int which) const {
    int left, top, right, bottom;
    GetFrameBox(left, top, right, bottom);
    switch (which) {
    case 0:
        return left;
    case 1:
        return right;
    case 2:
        return top;
    case 3:
        return bottom;
    case 4:
        return (left + right) / 2;
    case 5:
        return (top + bottom) / 2;
    default:
        // No value is returned after this call, so it must not come back.
        Errors_printf("Text_cpp", __LINE__, Errors_Unofficial, "Errors_Unofficial", "error");
    }
}

bool TextPrim::HasMultiByteText() const {
    // Bytes from 0x80 up occur in UTF-8 only within multi-byte characters. The cast is needed
    // because a signed char would never reach 0x80.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Counts from 1 and gives null past the end, so a caller can step through the records until null.
// The record returned can be changed and stays owned by this text.
LinkRecord* TextPrim::GetAttachedLine(int n) const {
    if (n < 1)
        return nullptr;
    for (const LinkRecord& record : attachedLines)
        if (--n == 0)
            return const_cast<LinkRecord*>(&record);
    return nullptr;
}

int TextPrim::IsAtLinkPoint(int px, int py) const {
    int cx, cy;
    FrameCentre(cx, cy);
    return std::abs(px - cx) <= 1 && std::abs(py - cy) <= 1 ? 1 : 0;
}

int TextPrim::IsInLinkArea(int px, int py) const {
    int left, top, right, bottom;
    GetFrameBox(left, top, right, bottom);
    return left <= px && px <= right && top <= py && py <= bottom ? 1 : 0;
}

// The end is part of the search because both ends of one line can be attached to the same text.
std::list<LinkRecord>::iterator TextPrim::FindRecord(const CadPrim* line, int lineEnd) {
    return std::find_if(attachedLines.begin(), attachedLines.end(),
                        [&](const LinkRecord& r) { return r.line == line && r.lineEnd == lineEnd; });
}

void TextPrim::Link(int, CadPrim* line, int lineEnd) {
    // This text holds a record of the end exactly when the end links back to it; looking for the record
    // only then keeps linking many lines to one text linear.
    if (!line || (line->GetLinkedPrim(lineEnd) == this && FindRecord(line, lineEnd) != attachedLines.end()))
        return;
    int cx, cy;
    FrameCentre(cx, cy);
    LinkRecord& record = attachedLines.emplace_back();
    record.line = line;
    record.lineId = line->GetId();
    record.lineEnd = lineEnd;
    record.x = cx;
    record.y = cy;
    // Both sides know the link before the end is moved, so a line that looks at its links during
    // MoveHandle already finds this text.
    line->SetLinkBack(lineEnd, this);
    FollowingScope following;
    line->MoveHandle(lineEnd, cx, cy, false, false);
}

void TextPrim::Unlink(CadPrim* line, int lineEnd, bool notify) {
    const auto record = FindRecord(line, lineEnd);
    if (record == attachedLines.end())
        return;
    // ClearLinkBack must not remove this record in turn, since the iterator is still used for the
    // erase below.
    if (notify && line)
        line->ClearLinkBack(lineEnd, this);
    attachedLines.erase(record);
}

void TextPrim::UnlinkAll() {
    std::list<LinkRecord> records;
    // The records are taken out first, so a line that calls back into this text meets an empty
    // list and cannot disturb the loop.
    records.swap(attachedLines);
    for (const LinkRecord& record : records)
        if (record.line)
            record.line->ClearLinkBack(record.lineEnd, this);
    if (linkedTo)
        linkedTo->Unlink(this, 1, true);
}

// A text has just one link of its own, so the end number is ignored; id 0 stands for no link.
void TextPrim::SetLinkBack(int, CadPrim* prim) {
    linkedTo = prim;
    linkedToId = prim ? prim->GetId() : 0;
}

void TextPrim::ClearLinkBack(int, CadPrim*) {
    linkedTo = nullptr;
    linkedToId = 0;
}

// Finds the pointers again by id after the list has changed. Records whose line is gone are
// erased, so the second loop can use each pointer unchecked; it runs only when this text's own
// links are settled.
void TextPrim::ResolveLinks(PrimNode* list) {
    linkedTo = linkedToId ? FindPrimById(list, linkedToId) : nullptr;
    for (auto record = attachedLines.begin(); record != attachedLines.end();) {
        record->line = record->lineId ? FindPrimById(list, record->lineId) : nullptr;
        if (record->line)
            ++record;
        else
            record = attachedLines.erase(record);
    }
    for (LinkRecord& record : attachedLines)
        record.line->ResolveLinks(list);
}

// Moves x so that the text stays in place under its new anchor. The extra 1 matches the rounding
// in GetFrameBox: at width 41, start to middle adds 21 and middle to end adds 20, together the 41
// of start to end.
void TextPrim::SetAnchor(int newAnchor) {
    const int d = newAnchor - anchor;
    if (d == 0 || d == 2 || d == -2)
        x += (d / 2) * textWidth;
    else
        x += ((textWidth + (anchor + newAnchor == 1 ? 1 : 0)) / 2) * d;
    anchor = newAnchor;
}

// Each shape has its own base margins, and only their difference is applied, so what the user
// added is kept. From entry 0 to 4, margins of 3 and 3 become 3 + 20 + 6 = 29 and 3 + 2 + 4 = 9.
void TextPrim::SetFrameShape(int newShape) {
    static const int horizontal[] = {-6, 0, 0, 2, 20};
    static const int verticalMargins[] = {-4, 0, 0, 2, 2};
    const int from = std::clamp(frameShape, 0, 4);
    const int to = std::clamp(newShape, 0, 4);
    marginH = std::max(0, marginH + horizontal[to] - horizontal[from]);
    marginV = std::max(0, marginV + verticalMargins[to] - verticalMargins[from]);
    frameShape = newShape;
}

void TextPrim::MoveAttachedLines(bool noSnap) {
    if (attachedLines.empty())
        return;
    int cx, cy;
    FrameCentre(cx, cy);
    for (LinkRecord& record : attachedLines) {
        // A selected line is not pulled along, and its record keeps the old point.
        if (!record.line || record.line->IsSelected())
            continue;
        record.x = cx;
        record.y = cy;
        FollowingScope following;
        record.line->MoveHandle(record.lineEnd, cx, cy, noSnap, false);
    }
}

// Nudges a dragged text so that an attached line becomes exactly horizontal or vertical. It
// measures to the far end of each line and keeps the nearest distance for x and y separately, so
// the two may come from different lines.
void TextPrim::SnapToAttachedLines(int& px, int& py) const {
    int left, top, right, bottom;
    GetFrameBox(left, top, right, bottom);
    const int toCentre = (top + bottom) / 2 - y;
    // Lines meet the frame's centre, not the baseline, so y is compared at the centre and turned
    // back into a baseline at the end.
    py += toCentre;
    bool found = false;
    int bestX = 0, bestY = 0;
    for (const LinkRecord& record : attachedLines) {
        const auto* line = dynamic_cast<const LineBasePrim*>(record.line);
        if (!line)
            continue;
        // The record names the end attached here, so the other one is the far end.
        const bool farIs2 = record.lineEnd == 1;
        const int farX = toInt(farIs2 ? line->x2 : line->x1);
        const int farY = toInt(farIs2 ? line->y2 : line->y1);
        const int distanceX = farX - px;
        const int distanceY = farY - py;
        if (!found || std::abs(distanceX) < std::abs(bestX))
            bestX = distanceX;
        if (!found || std::abs(distanceY) < std::abs(bestY))
            bestY = distanceY;
        found = true;
    }
    if (found) {
        // Only a distance of up to 5 units is closed: a far end at 203 pulls a centre at 200 to
        // 203, one at 206 leaves it alone.
        if (-5 <= bestX && bestX <= 5)
            px += bestX;
        if (-5 <= bestY && bestY <= 5)
            py += bestY;
    }
    py -= toCentre;
}
