/*
 * Draws the view's cursors into 32 by 32 pixmaps and hands them out by number. One table ties a
 * tool mode to its cursor number and to the command whose picture is drawn, so the mode lookup and
 * the drawing loop cannot drift apart. A caller turns a mode into a number and the number into a
 * QCursor. The first request for a number draws it; later ones take it from a static map. Since
 * QPixmap needs a running QGuiApplication, no cursor may be requested before that exists.
 */
#include "app/CanvasCursors.h"

#include "app/ToolGlyphs.h"
#include "app/ToolModeHost.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>

#include <map>

namespace {

struct ToolCursor {
    int mode;
    int number;
    AppCommand command; // whose picture stands beside the crosshair
};

const ToolCursor toolCursors[] = {
    {ToolMode_Rotate, 155, AppCommand::ToolRotate},
    {ToolMode_Text, 149, AppCommand::ToolText},
    {ToolMode_RectangleText, 150, AppCommand::ToolRectangleText},
    {ToolMode_RoundRectangleText, 151, AppCommand::ToolRoundRectangleText},
    {ToolMode_CircleText, 152, AppCommand::ToolCircleText},
    {ToolMode_DiamondText, 153, AppCommand::ToolDiamondText},
    {ToolMode_Line, 141, AppCommand::ToolLine},
    {ToolMode_Arrow, 142, AppCommand::ToolArrow},
    {ToolMode_CorneredLine, 143, AppCommand::ToolCorneredLine},
    {ToolMode_GuideLine, 144, AppCommand::ToolGuideLine},
    {ToolMode_TransparentEllipse, 160, AppCommand::ToolTransparentEllipse},
    {ToolMode_Rectangle, 145, AppCommand::ToolRectangle},
    {ToolMode_RoundRectangle, 147, AppCommand::ToolRoundRectangle},
    {ToolMode_Ellipse, 146, AppCommand::ToolEllipse},
    {ToolMode_Diamond, 148, AppCommand::ToolDiamond},
    {ToolMode_Image, 156, AppCommand::ToolImage},
};

// Black strokes with a white rim, readable on the white canvas and on the grey workspace.
void rimmed(QPainter& painter, const QPainterPath& path, bool filled) {
    // The wide white stroke must go first: the thin black one then covers its middle and leaves
    // about a pixel of white on each side. In the other order the black would vanish.
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(filled ? QBrush(Qt::white) : QBrush(Qt::NoBrush));
    painter.drawPath(path);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    painter.drawPath(path);
}

QPainterPath pointer() {
    QPainterPath path;
    path.addPolygon(QPolygonF({QPointF(1, 1), QPointF(1, 17), QPointF(5, 13), QPointF(8, 20), QPointF(10, 19),
                               QPointF(7, 12), QPointF(12, 12), QPointF(1, 1)}));
    return path;
}

QPixmap blank() {
    QPixmap pixmap(32, 32);
    // A new QPixmap has undefined content, so it needs the fill before anything is painted on it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QCursor drawCursor(int number) {
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    switch (number) {
    case 105: // select: the pointer
        rimmed(painter, pointer(), true);
        // The hot spot is the tip of the pointer polygon, its first point at 1, 1.
        return QCursor(pixmap, 1, 1);
    case 136: { // moving: arrows to the four sides
        QPainterPath path;
        path.moveTo(15, 3), path.lineTo(15, 27);
        path.moveTo(3, 15), path.lineTo(27, 15);
        for (const QPolygonF& head : {QPolygonF({QPointF(15, 1), QPointF(11, 6), QPointF(19, 6)}),
                                      QPolygonF({QPointF(15, 29), QPointF(11, 24), QPointF(19, 24)}),
                                      QPolygonF({QPointF(1, 15), QPointF(6, 11), QPointF(6, 19)}),
                                      QPolygonF({QPointF(29, 15), QPointF(24, 11), QPointF(24, 19)})})
            path.addPolygon(head), path.closeSubpath();
        rimmed(painter, path, true);
        // The two bars cross at 15, 15, which makes that the hot spot.
        return QCursor(pixmap, 15, 15);
    }
    case 157: { // right drag: the pointer carrying a box
        rimmed(painter, pointer(), true);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawRect(13, 17, 12, 10);
        painter.drawLine(19, 19, 19, 25);
        painter.drawLine(16, 22, 22, 22);
        return QCursor(pixmap, 1, 1);
    }
    default:
        break;
    }
    for (const ToolCursor& tool : toolCursors) {
        if (tool.number != number)
            continue;
        // A crosshair at the hot spot and the tool's picture below right of it.
        QPainterPath cross;
        cross.moveTo(7, 0), cross.lineTo(7, 14);
        cross.moveTo(0, 7), cross.lineTo(14, 7);
        rimmed(painter, cross, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawRect(13, 14, 18, 17);
        // The glyph starts one pixel inside the pale box, whose corner is at 13, 14. The box is
        // nearly opaque, so the black picture stays readable over dark drawing content.
        painter.translate(14, 15);
        ToolGlyphs_draw(painter, tool.command, Qt::black);
        return QCursor(pixmap, 7, 7);
    }
    // Reached by a number with neither a case above nor a table row, 0 included.
    return QCursor(Qt::ArrowCursor);
}

} // namespace

QCursor CanvasCursors_cursor(int number) {
    // Holds one entry for each number asked for, unknown numbers too, until the program ends.
    static std::map<int, QCursor> drawn;
    auto found = drawn.find(number);
    if (found == drawn.end())
        found = drawn.emplace(number, drawCursor(number)).first;
    return found->second;
}

int CanvasCursors_forToolMode(int mode) {
    for (const ToolCursor& tool : toolCursors)
        if (tool.mode == mode)
            return tool.number;
    return 0;
}
