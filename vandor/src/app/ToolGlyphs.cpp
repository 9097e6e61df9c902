/*
 * Draws a tool's picture with painter primitives, choosing the shape by command in one switch. The
 * pen, brush and font of the caller's painter are shared state, so the drawing stands between a
 * save and a restore. Cases leave the switch by break, not return, to reach that restore.
 * Coordinates are fixed and not scaled to the target.
 */
#include "app/ToolGlyphs.h"

#include <QPainter>
#include <QPolygon>

void ToolGlyphs_draw(QPainter& painter, AppCommand command, const QColor& ink) {
    painter.save();
    // This outline pen and the empty brush are the start for the cases; those that need a filled
    // or dotted shape change them for themselves.
    painter.setPen(QPen(ink, 1));
    painter.setBrush(Qt::NoBrush);
    switch (command) {
    case AppCommand::ToolSelect: // select: an arrow pointer
        painter.setBrush(ink);
        painter.drawPolygon(QPolygon({QPoint(4, 1), QPoint(4, 12), QPoint(7, 9), QPoint(10, 14),
                                      QPoint(11, 13), QPoint(9, 8), QPoint(12, 8)}));
        break;
    case AppCommand::ToolRotate: // rotate: a turning arrow
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc starts at 30 degrees and spans 280, ending at 310, which leaves a gap of 80 degrees
        // on the right; the filled head sits at its upper end.
        painter.drawArc(QRect(2, 2, 11, 11), 30 * 16, 280 * 16);
        painter.setBrush(ink);
        painter.drawPolygon(QPolygon({QPoint(13, 2), QPoint(13, 7), QPoint(9, 5)}));
        break;
    case AppCommand::ToolText: // text
        painter.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, QStringLiteral("A"));
        break;
    case AppCommand::ToolRectangleText: // framed texts
    case AppCommand::ToolRoundRectangleText:
    case AppCommand::ToolCircleText:
    case AppCommand::ToolDiamondText:
        // The four framed texts share the letter drawn below and differ in the frame alone, so a
        // new framed kind needs both a case label and a branch here; otherwise it gets the
        // diamond.
        if (command == AppCommand::ToolRectangleText)
            painter.drawRect(1, 2, 13, 10);
        else if (command == AppCommand::ToolRoundRectangleText)
            painter.drawRoundedRect(1, 2, 13, 10, 4, 4);
        else if (command == AppCommand::ToolCircleText)
            painter.drawEllipse(1, 1, 14, 12);
        else
            painter.drawPolygon(QPolygon({QPoint(8, 0), QPoint(15, 7), QPoint(8, 14), QPoint(1, 7)}));
        painter.drawText(QRect(1, 2, 14, 11), Qt::AlignCenter, QStringLiteral("A"));
        break;
    case AppCommand::ToolLine: // line
    case AppCommand::ToolGuideLine: // guide line
        // The pen is replaced as a whole because the two lines differ in its style: dotted for the
        // guide line, solid for the other.
        painter.setPen(QPen(ink, 1, command == AppCommand::ToolGuideLine ? Qt::DotLine : Qt::SolidLine));
        painter.drawLine(2, 12, 13, 2);
        break;
    case AppCommand::ToolArrow: // arrow
        painter.drawLine(2, 12, 13, 2);
        painter.setBrush(ink);
        // The first point is the tip and equals the line's end at (13, 2), so the head joins the
        // line without a gap.
        painter.drawPolygon(QPolygon({QPoint(13, 2), QPoint(8, 3), QPoint(12, 7)}));
        break;
    case AppCommand::ToolCorneredLine: // cornered line
        // A polyline stays open; a polygon would add a closing line from (13, 1) back to (2, 13).
        painter.drawPolyline(QPolygon({QPoint(2, 13), QPoint(2, 7), QPoint(13, 7), QPoint(13, 1)}));
        break;
    case AppCommand::ToolRoundRectangle: // round rectangle
        painter.drawRoundedRect(1, 3, 13, 9, 4, 4);
        break;
    case AppCommand::ToolEllipse: // circle
    case AppCommand::ToolTransparentEllipse: // transparent circle
        painter.setPen(QPen(ink, 1, command == AppCommand::ToolTransparentEllipse ? Qt::DotLine : Qt::SolidLine));
        painter.drawEllipse(2, 2, 11, 11);
        break;
    case AppCommand::ToolDiamond: // diamond
        painter.drawPolygon(QPolygon({QPoint(8, 1), QPoint(14, 7), QPoint(8, 13), QPoint(2, 7)}));
        break;
    case AppCommand::ToolImage: // image: a frame with a hill
        // With a one-pixel pen the outline reaches x + width and y + height: this frame covers
        // columns 1 to 14 and rows 2 to 12, and the hill's foot at row 11 rests just above its
        // lower edge.
        painter.drawRect(1, 2, 13, 10);
        painter.drawPolyline(
            QPolygon({QPoint(2, 11), QPoint(6, 6), QPoint(9, 9), QPoint(11, 7), QPoint(14, 11)}));
        break;
    case AppCommand::Zoom100:
        painter.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, QStringLiteral("1"));
        break;
    case AppCommand::Zoom200:
        painter.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, QStringLiteral("2"));
        break;
    default: // rectangle and the rest
        painter.drawRect(3, 3, 9, 8);
        break;
    }
    painter.restore();
}
