// The canvas view's creation of primitives with the tools and by double clicks, the attaching of line
// ends to texts, the wires of the simulation marks, and what a double click does on existing primitives:
// following a link, editing a constant, choosing an image, opening the property dialog of a mark.
#include "app/CCanvasView.h"

#include "CodePage.h"
#include "StrX.h"
#include "app/BuildFuncData.h"
#include "app/CLumasetApp.h"
#include "app/CTextInputDlg.h"
#include "app/DrawingSnapshot.h"
#include "mfc/UserDialogs.h"
#include "app/ToolModeHost.h"
#include "editor/BlockGroupC.h"
#include "editor/BlockGroupPV.h"
#include "editor/ConnectGroupPrim.h"
#include "editor/CorneredLinePrim.h"
#include "editor/LinePrim.h"
#include "editor/RectPrim.h"
#include "editor/TextPrim.h"
#include "editor/UndoBuffer.h"
#include "simulation/CInputDataPropDlg.h"
#include "simulation/CMonitorPropDlg.h"
#include "simulation/SimVarList.h"


#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Accepts a Clone that yields nothing and passes the null on, so a caller records no copy in that
// case.
std::unique_ptr<CadPrim> detachedCopy(const CadPrim& prim, PrimNode* list) {
    std::unique_ptr<CadPrim> copy = prim.Clone(list);
    if (copy)
        copy->SetDetachedCopy(true);
    return copy;
}

// The rectangular frame is what makes a top-level text the mark of simulation data. A text with
// another frame, or one inside a group, is an ordinary text to the wire rules and the double
// click.
bool isDataText(const CadPrim* prim) {
    return prim && prim->GetType() == PrimType_Text && !prim->GetParent() &&
           static_cast<const TextPrim*>(prim)->frameShape == TextFrame_Rectangle;
}

// The parent is not looked at here; applyWireRules turns away primitives inside groups before it
// asks.
bool isMonitorFigure(const CadPrim* prim) {
    return prim && prim->GetType() == PrimType_Figure &&
           static_cast<const RectPrim*>(prim)->shape == FigureShape_Monitor;
}

// A horizontal, not red line of an analyser connection.
ConnectGroupPrim* connectionOfSegment(CadPrim* prim) {
    if (!prim || prim->GetType() != PrimType_Line)
        return nullptr;
    auto* line = static_cast<LinePrim*>(prim);
    // The heights are compared as whole units, so a line from y = 10.2 to y = 10.9 still counts as
    // horizontal.
    if (int(line->y1) != int(line->y2) || line->colour == 0x0000FF)
        return nullptr;
    CadPrim* top = prim->GetTopParent();
    // A primitive without a parent is its own top parent, so a free line ends here and the kind is
    // read from real groups only.
    if (top == prim || top->GetType() != PrimType_Group ||
        static_cast<GroupPrim*>(top)->kind != GroupKind_Connection)
        return nullptr;
    return static_cast<ConnectGroupPrim*>(top);
}

BlockGroupPV* variableBlock(BlockGroupPrim* block) {
    // The block code alone does not prove the class, so the cast is checked and a mismatch gives
    // null like a missing block.
    return block && block->blockCode == BlockCode_Variable ? dynamic_cast<BlockGroupPV*>(block) : nullptr;
}

int frameTop(const TextPrim& text) {
    int left = 0, top = 0, right = 0, bottom = 0;
    text.GetFrameBox(left, top, right, bottom);
    return top;
}

void markMonitored(CLumasetApp& app, BlockGroupPV& block) {
    // Without a list of simulation variables there is nothing to mark and the wire is still made.
    if (app.session.simVars)
        app.session.simVars->SetMonitor(block.subKind, block.VariableName(), false);
}

// The number a constant's value text stands for; false for anything else.
bool parseNumber(const std::string& text, double& value) {
    // Leading white space is taken by strtod and trailing blanks and tabs are skipped, so " 1e3 "
    // gives 1000. "12a" fails on the rest, and "nan" or an overflowing "1e999" fails because the
    // result is not finite. `value` may have been overwritten even when the answer is false.
    const char* begin = text.c_str();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    if (end == begin)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0' && std::isfinite(value);
}

} // namespace

bool CCanvasView::askText(const std::string& initial, std::string& text, TextAsk kind,
                          QPoint textWindowPoint) {
    // The empty caption belongs to the constant variant, whose title already says what is asked.
    const std::string caption = kind == TextAsk::Constant ? std::string()
                                : app_.view.japanese      ? "テキスト"
                                                          : "Text";
    // The answer starts as the initial text, so a creation that is being cancelled passes through
    // here as if the user had accepted it unchanged, and no dialog opens.
    text = initial;
    if (cancelling_)
        return true;
    return app_.dialogs.askText(caption, text, [&](std::string& answer) {
        // Texts of the drawing are UTF-8; the dialog speaks the GUI's ANSI.
        const std::string ansi = CodePage::utf8ToAnsi(answer).value_or(answer);
        CTextInputDlg dialog(this, app_.view.japanese);
        dialog.label = CodePage::utf8ToAnsi(caption).value_or(caption);
        // The dialog tells its variants apart by whether constText is empty, so exactly one of the
        // two fields is filled.
        if (kind == TextAsk::Constant)
            dialog.constText = ansi;
        else
            dialog.text = ansi;
        dialog.selStart = 0;
        dialog.selEnd = -1;
        if (kind == TextAsk::QuickText) {
            // Beside the new text rather than at the pointer, which may be anywhere when Space is pressed.
            const QPoint centre = viewport()->mapToGlobal(textWindowPoint + QPoint(100, 80));
            dialog.placeAtCursor = false;
            dialog.posX = centre.x();
            dialog.posY = centre.y();
        }
        if (dialog.DoModal() != QDialog::Accepted)
            return false;
        // accept() writes the entered line to `text` in the constant variant too, so the answer is
        // not read from constText.
        answer = CodePage::ansiToUtf8(dialog.text).value_or(dialog.text);
        return true;
    });
}

// Makes a primitive of no or minimal size at the press point, selects it and leaves it in a
// running left drag that sizes or moves it. FinishCreation completes it and records the undo step,
// so nothing is recorded here. For a line starting on a text, the text's old state waits in
// `dragCopy`.
void CCanvasView::startCreation(int x, int y, bool shift, int mode) {
    if (mode == 17)
        return;
    // Shift switches the snapping off for the press point.
    if (!shift)
        SnapPoint(x, y);
    // The old selection is dropped before the mode is examined, so a mode that creates nothing
    // still leaves an empty selection.
    for (CadPrim* member : selection)
        member->SetSelected(false);
    selection.clear();
    beforeCopies.clear();
    CadPrim* created = nullptr;
    if (mode >= ToolMode_Text && mode <= ToolMode_DiamondText) {
        auto* text = new TextPrim(app_.document);
        text->text = "Data";
        text->x = x, text->y = y;
        text->textWidth = 100, text->textHeight = 32;
        text->textColor = 0;
        text->fontName = defaultFontName;
        text->fontSize = 10;
        text->frameWidth = 1, text->frameColor = 0, text->fillColor = 0xFFFFFF;
        // The rows follow the order of the text modes from ToolMode_Text to ToolMode_DiamondText
        // and are indexed by the distance from the first. A mode added in between needs its row at
        // the same place.
        static const struct {
            int anchor, frame, marginH, marginV;
        } forms[] = {{TextAnchor_Start, TextFrame_None, 2, 2},
                     {TextAnchor_Middle, TextFrame_Rectangle, 8, 6},
                     {TextAnchor_Middle, TextFrame_RoundRectangle, 8, 6},
                     {TextAnchor_Middle, TextFrame_Ellipse, 10, 8},
                     {TextAnchor_Middle, TextFrame_Diamond, 28, 8}};
        const auto& form = forms[mode - ToolMode_Text];
        text->anchor = form.anchor;
        text->frameShape = form.frame;
        text->marginH = form.marginH, text->marginV = form.marginV;
        text->SetId(app_.document.NewElementId());
        text->SetSelected(true);
        app_.document.AddPrim(text);
        // The size given above is provisional: drawing measures the text, and the frame depends on
        // the measured size.
        RenderDocument();
        grip = text;
        handle = -1;
        created = text;
    } else if (mode >= ToolMode_Line && mode <= ToolMode_CorneredLine) {
        LineBasePrim* line = nullptr;
        if (mode == ToolMode_CorneredLine) {
            auto* wire = new CorneredLinePrim(app_.document);
            wire->tx = x, wire->ty = y;
            wire->direction = CornerDirection_N;
            // The corner is placed automatically while the wire is being drawn; applyWireRules
            // ends this and sets the corner itself.
            wire->autoCentre = true;
            line = wire;
        } else {
            line = new LinePrim(app_.document);
            if (mode == ToolMode_Arrow)
                line->shape2 = LineShape_Arrow;
        }
        // Both ends start at the press point. The drag then pulls end 2, which is why `handle` is
        // set to 2 below.
        line->x1 = line->x2 = x;
        line->y1 = line->y2 = y;
        line->width = 1;
        line->colour = 0;
        line->SetId(app_.document.NewElementId());
        line->SetSelected(true);
        // A line starts on a text when the press lies in the text's link area.
        CadPrim* target = nullptr;
        int point = 0;
        // The first primitive in list order whose link area holds the point wins, and `point`
        // keeps where on it the line attaches. The cast below relies on texts being the ones that
        // answer with a link area.
        for (PrimNode* node = app_.document.primList; node && !target; node = node->next)
            if ((point = node->prim->IsInLinkArea(x, y)) != 0)
                target = node->prim;
        if (mode != ToolMode_CorneredLine || target)
            app_.document.InsertFigure(line);
        else
            app_.document.AddPrim(line);
        grip = line;
        if (target) {
            // The copy has to precede SetAnchor and Link, which change the text. With `grip` on
            // the text and `focused` on the line, FinishCreation can record the text's change, and
            // attachLineEnd knows which text the line came from.
            dragCopy = detachedCopy(*target, app_.document.primList);
            grip = target;
            auto* text = static_cast<TextPrim*>(target);
            text->SetAnchor(TextAnchor_Middle);
            text->Link(point, line, 1);
            if (mode != ToolMode_CorneredLine) {
                line->SetSelected(false);
                text->MoveAttachedLines(true);
                line->SetSelected(true);
            }
        }
        handle = 2;
        created = line;
    } else if ((mode >= ToolMode_TransparentEllipse && mode <= ToolMode_Diamond) || mode == ToolMode_Image) {
        auto* figure = new RectPrim(app_.document);
        Rect_init(&figure->geometry, x, y, 1, 1);
        figure->strokeWidth = 1;
        figure->strokeColor = 0;
        figure->fillColor = 0xFF8080;
        // The table covers the five modes from ToolMode_TransparentEllipse to ToolMode_Diamond.
        // The image mode lies outside that range and is therefore tested before the index is used.
        // The first and fourth entries are both ellipses; the first becomes the transparent one by
        // its zero opacity.
        static const int shapes[] = {FigureShape_Ellipse, FigureShape_Rectangle, FigureShape_Monitor,
                                     FigureShape_Ellipse, FigureShape_Diamond};
        figure->shape =
            mode == ToolMode_Image ? FigureShape_Image : shapes[mode - ToolMode_TransparentEllipse];
        if (mode == ToolMode_TransparentEllipse)
            figure->opacity = 0;
        figure->SetId(app_.document.NewElementId());
        figure->SetSelected(true);
        app_.document.AddPrim(figure);
        grip = figure;
        handle = 8;
        created = figure;
    }
    if (!created)
        return;
    created->SetSelected(true);
    focused = created;
    selection.assign(1, created);
    UpdateMoveSet();
    handleOffsetX = handleOffsetY = 0;
    // A point far off the drawing stands for "no last position", so the first real pointer
    // position is not taken for a repeated one.
    lastX = lastY = -9999;
    creating = true;
    leftDragging = true;
    Redraw();
}

// Ties end 2 of the line to the first text whose link area holds the point and tells whether there
// was one. The start text in `grip` is skipped, so a line does not return to the text it came
// from.
bool CCanvasView::attachLineEnd(CadPrim* line, int x, int y) {
    for (PrimNode* node = app_.document.primList; node; node = node->next) {
        CadPrim* prim = node->prim;
        if (prim == grip || prim == line)
            continue;
        const int point = prim->IsInLinkArea(x, y);
        if (point == 0)
            continue;
        auto* text = static_cast<TextPrim*>(prim);
        // Takes over `dragCopy` for the end text, so the caller must already have recorded the
        // start text's copy. It is taken before the anchor and the links change.
        dragCopy = detachedCopy(*text, app_.document.primList);
        text->SetAnchor(TextAnchor_Middle);
        text->Link(point, line, 2);
        line->SetSelected(false);
        text->MoveAttachedLines(true);
        line->SetSelected(true);
        return true;
    }
    return false;
}

// Accepts a wire between a mark and a horizontal segment of a connection, drawn in either
// direction. A data text needs a variable block at the connection's start, a monitor figure one at
// its end. On success the ends are fitted and the wire knows its mark, block and segment. On
// failure fields may already have changed, so the caller has to discard the wire.
bool CCanvasView::applyWireRules(CorneredLinePrim& wire) {
    wire.autoCentre = false;
    wire.shape1 = LineShape_Circle;
    double x1 = int(wire.x1), y1 = int(wire.y1), x2 = int(wire.x2), y2 = int(wire.y2);
    auto primAt = [&](double px, double py) {
        int h = 0, dx = 0, dy = 0, cursor = 0;
        return app_.document.HitTestDocument(px, py, zoom_, false, h, dx, dy, cursor, &wire, true);
    };
    CadPrim* a = primAt(x1, y1);
    if (!a)
        return false;
    CadPrim* segment = nullptr;
    // The wire was drawn from the connection to the mark. End 1 is already on the segment and
    // keeps its circle.
    if (ConnectGroupPrim* connection = connectionOfSegment(a)) {
        CadPrim* b = primAt(x2, y2);
        if (!b || b->GetParent())
            return false;
        if (isDataText(b)) {
            BlockGroupPV* block = variableBlock(connection->GetFromBlock());
            if (!block)
                return false;
            wire.markBlock = block;
            wire.markRole = false;
            wire.markDataText = static_cast<TextPrim*>(b);
            y2 = frameTop(*static_cast<TextPrim*>(b));
        } else if (isMonitorFigure(b)) {
            BlockGroupPV* block = variableBlock(connection->GetToBlock());
            if (!block)
                return false;
            auto* figure = static_cast<RectPrim*>(b);
            wire.markBlock = block;
            wire.markRole = true;
            const double bottom = figure->geometry.y + figure->geometry.h;
            // The wire ends at the edge facing the segment, with y growing downwards. For a
            // segment at 100, a monitor from 40 to 60 is met at its bottom, 60, and one that
            // starts at 150 at its top, 150.
            y2 = bottom < y1 ? bottom : figure->geometry.y;
            wire.markFigure = figure;
            markMonitored(app_, *block);
        } else {
            return false;
        }
        // The press may have been slightly beside the segment, so the end takes the segment's own
        // height, unrounded.
        y1 = static_cast<LinePrim*>(a)->y1;
        segment = a;
    } else {
        // The wire was drawn from the mark to the connection. Primitives inside groups are no
        // marks, and a missing primitive at end 2 is caught by connectionOfSegment, which accepts
        // null.
        if (a->GetParent() || (a->GetType() != PrimType_Text && a->GetType() != PrimType_Figure))
            return false;
        CadPrim* b = primAt(x2, y2);
        ConnectGroupPrim* target = connectionOfSegment(b);
        if (!target)
            return false;
        const double segmentY = static_cast<LinePrim*>(b)->y1;
        if (isDataText(a)) {
            BlockGroupPV* block = variableBlock(target->GetFromBlock());
            if (!block)
                return false;
            wire.markBlock = block;
            wire.markRole = false;
            wire.markDataText = static_cast<TextPrim*>(a);
            // Here the ends keep the direction they were drawn in: end 1 stays on the text and end
            // 2 goes to the segment. The circle marks the contact with the segment, so it changes
            // over to end 2.
            y2 = segmentY;
            y1 = frameTop(*static_cast<TextPrim*>(a));
            wire.shape1 = LineShape_Normal;
            wire.shape2 = LineShape_Circle;
        } else if (isMonitorFigure(a)) {
            BlockGroupPV* block = variableBlock(target->GetToBlock());
            if (!block)
                return false;
            auto* figure = static_cast<RectPrim*>(a);
            wire.markBlock = block;
            wire.markRole = true;
            const double bottom = figure->geometry.y + figure->geometry.h;
            const double edge = bottom < y2 ? bottom : figure->geometry.y;
            // End 1 goes on the segment.
            const double oldX1 = x1;
            x1 = x2;
            y1 = segmentY;
            x2 = int(oldX1);
            y2 = edge;
            wire.markFigure = figure;
            markMonitored(app_, *block);
        } else {
            return false;
        }
        segment = b;
    }
    wire.x1 = x1, wire.y1 = y1, wire.x2 = x2, wire.y2 = y2;
    // The corner lies halfway between the fitted heights: 100 and 60 give 80. It has to be worked
    // out after the ends were moved.
    wire.ty = int((y1 + y2) * 0.5);
    wire.markLine = static_cast<LinePrim*>(segment);
    returnToSelectTool();
    return true;
}

// Completes the focused new primitive and returns how many undo steps it recorded: one for the
// start text of a line, if there was one, and one for the primitive with its end text. A line
// between two texts gives 2, a figure 1, and a cancelled text none.
int CCanvasView::FinishCreation(int x, int y) {
    CadPrim* prim = focused;
    if (!prim)
        return 0;
    prim->Normalize();
    UndoBuffer* undo = app_.document.undoBuffer.get();
    int steps = 0;
    if (dragCopy && grip && undo) {
        // The text a line started on changed: a step of its own.
        undo->Record(std::move(dragCopy), detachedCopy(*grip, app_.document.primList), nullptr, nullptr);
        ++steps;
    }
    // Emptied here because attachLineEnd uses the same member for the end text; below, a filled
    // copy can then only be that text's.
    dragCopy.reset();
    bool attached = false;
    bool keep = true;
    const int type = prim->GetType();
    if (type == PrimType_Text) {
        auto* text = static_cast<TextPrim*>(prim);
        // A data text keeps its "Data" without a question; its variable is chosen later in the
        // dialog a double click opens. Other texts are asked for at once, after a redraw that
        // shows them.
        if (!isDataText(text)) {
            Redraw();
            std::string entered;
            if (askText(text->text, entered)) {
                text->text = entered;
            } else {
                app_.document.DeletePrim(text);
                // The pointers to the deleted text are dropped before ClearSelection runs, so it
                // finds no member to touch.
                focused = nullptr;
                selection.clear();
                ClearSelection();
                keep = false;
            }
        }
    } else if (type == PrimType_CorneredLine || type == PrimType_Line) {
        // The wire rules come before the attaching because they decide whether the line stays and
        // where its ends lie. Plain lines skip them.
        if (type == PrimType_CorneredLine && !applyWireRules(*static_cast<CorneredLinePrim*>(prim))) {
            // Not a wire: the line goes without a trace in the history, as it never was part of the drawing.
            prim->UnlinkAll();
            app_.document.DeletePrim(prim);
            ClearSelection();
            keep = false;
        } else {
            attached = attachLineEnd(prim, x, y);
        }
    } else if (type == PrimType_Figure && host_.toolMode() == ToolMode_Image) {
        // The image path is set before the creation is recorded below, so choosing the file and
        // creating the figure are undone together.
        chooseImage(prim, true);
        RenderDocument();
    }
    if (keep && undo) {
        // The new line and the changed end text form one group: a single undo removes the line and
        // also restores the text's anchor and links.
        undo->BeginGroup();
        undo->Record(nullptr, detachedCopy(*prim, app_.document.primList), nullptr,
                     app_.document.CloneNextOutside(prim, nullptr));
        ++steps;
        if (attached && dragCopy) {
            CadPrim* text = prim->GetLinkedPrim(2);
            if (text)
                undo->Record(std::move(dragCopy), detachedCopy(*text, app_.document.primList), nullptr, nullptr);
        }
        undo->EndGroup();
    }
    dragCopy.reset();
    if (keep && attached) {
        // A line attached to a text goes behind the other primitives that are not figures.
        PrimNode* node = FindPrimNode(app_.document.primList, prim);
        PrimNode* first = app_.document.FindFirstNonFigure();
        // The test against `first` is needed: once the node is unlinked, a search for it as its
        // own target would run past the end of the list. If the line is itself the first
        // non-figure, it already stands where it should.
        if (node && first && node != first) {
            PrimNode** link = &app_.document.primList;
            while (*link != node)
                link = &(*link)->next;
            *link = node->next;
            PrimNode** before = &app_.document.primList;
            while (*before != first)
                before = &(*before)->next;
            node->next = first;
            *before = node;
        }
    }
    Redraw();
    return steps;
}

// Decides by what lies under the pointer. A linked text opens its diagram, an empty spot gets a
// new text, and blocks, images and monitors open their question or dialog here. Texts without a
// link and lines are only prepared: `dblClickPending` stays set, and FinishDoubleClick does the
// rest.
void CCanvasView::OnLButtonDblClk(int nFlags, QPoint point) {
    const int x = toDocumentX(point.x());
    const int y = toDocumentY(point.y());
    // The focus left by the first click is used, so a link is followed without another hit test.
    // The return comes before any drag or double-click state is set.
    if (focused && focused->GetType() == PrimType_Text && !static_cast<TextPrim*>(focused)->linkUrl.empty()) {
        followLink(static_cast<TextPrim*>(focused)->linkUrl);
        focused = nullptr;
        return;
    }
    dblClickPending = true;
    leftDragging = false;
    int hitHandle = 0, offsetX = 0, offsetY = 0, cursorKind = 0;
    CadPrim* hit = hitTest(x, y, hitHandle, offsetX, offsetY, cursorKind);
    if (!hit) {
        for (CadPrim* member : selection)
            member->SetSelected(false);
        selection.clear();
        focused = nullptr;
        beforeCopies.clear();
        auto* text = new TextPrim(app_.document);
        text->text = "ABC";
        text->x = x, text->y = y;
        text->textWidth = 100, text->textHeight = 32;
        text->textColor = 0;
        text->fontName = defaultFontName;
        text->fontSize = 10;
        text->anchor = TextAnchor_Start;
        const bool ctrl = nFlags & MK_CONTROL, shift = nFlags & MK_SHIFT;
        // Control gives the rectangle, so a text made with it is a data text, for which
        // FinishCreation asks no question. Shift gives a diamond and both keys an ellipse; the
        // margins below follow the same choice.
        text->frameShape = ctrl && shift ? TextFrame_Ellipse
                           : ctrl        ? TextFrame_Rectangle
                           : shift       ? TextFrame_Diamond
                                         : TextFrame_None;
        text->marginH = ctrl && shift ? 10 : ctrl ? 8 : shift ? 28 : 2;
        text->marginV = ctrl || shift ? 6 : 2;
        text->frameWidth = 1, text->frameColor = 0, text->fillColor = 0xFFFFFF;
        text->SetId(app_.document.NewElementId());
        app_.document.AddPrim(text);
        RenderDocument();
        int left = 0, top = 0, right = 0, bottom = 0;
        text->GetFrameBox(left, top, right, bottom);
        // The text is centred on the click, which needs the size measured by the drawing just
        // before. A frame from 100 to 160 for a click at 110 has its centre at 130 and moves 20 to
        // the left.
        text->Move(x - (left + right) / 2, y - (top + bottom) / 2);
        focused = grip = text;
        handle = -1;
        selection.assign(1, text);
        text->SetSelected(true);
        UpdateMoveSet();
        handleOffsetX = handleOffsetY = 0;
        lastX = x, lastY = y;
        // The text stays unfinished and unrecorded; FinishCreation asks for its content and adds
        // the undo step.
        creating = true;
        return;
    }
    // A hit primitive takes the focus only when nothing was focused or selected. Otherwise the
    // double click applies to the present focus, even if the pointer hit something else.
    if (!focused && selection.empty()) {
        focused = grip = hit;
        handle = -1;
        selection.assign(1, hit);
        hit->SetSelected(true);
        UpdateMoveSet();
        handleOffsetX = handleOffsetY = 0;
        lastX = lastY = -9999;
    }
    CadPrim* f = focused;
    if (!f || f == &app_.document.canvas) {
        dblClickPending = false;
        return;
    }
    CadPrim* top = f->GetTopParent();
    // Blocks are recognised by the outermost group, so a double click on any of their lines or
    // texts has the same effect.
    if (top->GetType() == PrimType_Group && static_cast<GroupPrim*>(top)->kind == GroupKind_Block) {
        const int code = static_cast<BlockGroupPrim*>(top)->blockCode;
        if (code == BlockCode_R) {
            // CreateInstance may yield no dialog, and then the double click has no effect.
            if (CMonitorPropDlg* dialog = CMonitorPropDlg::CreateInstance(window(), app_.session)) {
                dialog->SetVariableKind(0);
                dialog->SetVariableName("return");
                dialog->Open();
            }
            dblClickPending = false;
            return;
        }
        if (code == BlockCode_Constant) {
            editConstantValue(top);
            dblClickPending = false;
            return;
        }
    }
    switch (f->GetType()) {
    case PrimType_Figure: {
        const int shape = static_cast<RectPrim*>(f)->shape;
        if (shape == FigureShape_Image)
            chooseImage(f, false);
        else if (shape == FigureShape_Monitor)
            openMarkDialog(f, true);
        dblClickPending = false;
        break;
    }
    case PrimType_Text: {
        for (CadPrim* member : selection)
            member->SetSelected(false);
        selection.assign(1, f);
        f->SetSelected(true);
        UpdateMoveSet();
        int left = 0, topY = 0, right = 0, bottom = 0;
        static_cast<TextPrim*>(f)->GetFrameBox(left, topY, right, bottom);
        // The centre of the frame, not the click point, becomes the last position.
        // FinishDoubleClick aligns a line's end with the last position when the two are close.
        lastX = (left + right) / 2, lastY = (topY + bottom) / 2;
        break;
    }
    default:
        BeginGestureSnapshot();
        break;
    }
}

void CCanvasView::editConstantValue(CadPrim* group) {
    auto* block = dynamic_cast<BlockGroupC*>(group);
    if (!block)
        return;
    char initial[64];
    // Ten significant digits hide binary rounding: 0.1 is offered as "0.1" and a third as
    // "0.3333333333".
    std::snprintf(initial, sizeof initial, "%.10g", block->value);
    std::string entered;
    if (!askText(initial, entered, TextAsk::Constant))
        return;
    double value = 0;
    // The number is checked before the snapshot is taken, so a wrong entry leaves the block and
    // the history unchanged.
    if (!parseNumber(entered, value)) {
        app_.dialogs.message(app_.view.japanese ? "数値を入力してください: " + entered : "Not a number: " + entered);
        return;
    }
    DrawingSnapshot before(app_.document);
    block->value = value;
    // The block shows the text as typed while it computes with the parsed number: after "1e3" the
    // value is 1000 and the drawing still reads 1e3.
    if (block->valueText)
        block->valueText->text = entered;
    before.RecordChanges(app_.document);
    Redraw();
}

void CCanvasView::openMarkDialog(CadPrim* mark, bool monitor) {
    // One dialog of each kind can be open at a time. While it is, a double click on another mark
    // does nothing and does not redirect it.
    if (monitor ? CMonitorPropDlg::Instance() != nullptr : CInputDataPropDlg::Instance() != nullptr)
        return;
    std::string name;
    int kind = 0;
    for (PrimNode* node = app_.document.primList; node; node = node->next) {
        if (node->prim->GetType() != PrimType_CorneredLine)
            continue;
        auto* wire = static_cast<CorneredLinePrim*>(node->prim);
        const bool ofMark = monitor ? static_cast<CadPrim*>(wire->markFigure) == mark
                                    : static_cast<CadPrim*>(wire->markDataText) == mark;
        // A mark may have several wires; the search goes on past those without a usable block and
        // stops at the first that yields a name. If none does, the dialog opens with an empty name
        // and, unless a later check found one, kind 0.
        if (!ofMark || !wire->markBlock)
            continue;
        auto* block = dynamic_cast<BlockGroupPV*>(wire->markBlock);
        if (!block)
            continue;
        // This also fills the block's own text, not just the dialog's, so the name stays with the
        // block afterwards.
        if (block->text.empty())
            block->text = block->VariableName();
        name = block->text;
        if (!name.empty()) {
            kind = block->subKind;
            break;
        }
    }
    if (monitor) {
        CMonitorPropDlg* dialog = CMonitorPropDlg::CreateInstance(window(), app_.session);
        dialog->SetVariableKind(kind);
        dialog->SetVariableName(name);
        dialog->Open();
    } else {
        CInputDataPropDlg* dialog = CInputDataPropDlg::CreateInstance(window(), app_.session);
        dialog->SetVariableKind(kind);
        dialog->SetVariableName(name);
        dialog->Open();
    }
}

// Without a chosen file the figure stays as it is; a new one then simply has no image path. The
// folder of the chosen file is remembered for the next question.
void CCanvasView::chooseImage(CadPrim* prim, bool creatingNow) {
    auto* figure = static_cast<RectPrim*>(prim);
    if (cancelling_)
        return;
    const std::string folder = app_.view.imgFolderPath.str();
    const std::string filter = app_.view.japanese ? "画像ファイル(*.jpg *.gif *.png);;すべてのファイル (*)"
                                             : "Image File (*.jpg *.gif *.png);;All Files (*)";
    const std::string path = app_.dialogs.chooseFileToOpen(this, folder, filter);
    if (path.empty())
        return;
    app_.view.imgFolderPath = CString(StrX_getFolder(path).c_str());
    // During creation the path is stored as chosen and no step is recorded, as FinishCreation
    // records the whole figure. For an existing figure the change is a step of its own, and the
    // path is made relative to the drawing's file if there is one.
    if (creatingNow) {
        figure->imagePath = path;
        return;
    }
    DrawingSnapshot before(app_.document);
    std::string stored = path;
    if (!app_.view.currentFile.IsEmpty())
        StrX_toRelPathByFile(stored, app_.view.currentFile.str());
    figure->imagePath = stored;
    before.RecordChanges(app_.document);
    Redraw();
}

void CCanvasView::followLink(const std::string& url) {
    if (!app_.mayLeaveDrawing())
        return;
    // The marks of this drawing are kept for the time it is opened again.
    BuildFuncData(app_);
    {
        std::lock_guard lock(app_.handOverMutex);
        // The diagram being opened becomes the last history entry, with the one being left below
        // it; FollowDiagramBack relies on this order. The block ends the lock before the diagram
        // is handed over.
        app_.diagramHistory.push_back(CString(url.c_str()));
    }
    app_.setPendingDiagram(CString(url.c_str()));
}

// Completes what OnLButtonDblClk prepared and tells whether an undo step was recorded. A data text
// opens its dialog. A line counts only if `grip` is still the text it was drawn from; other
// primitives need nothing more.
bool CCanvasView::FinishDoubleClick(int x, int y) {
    CadPrim* f = focused;
    if (!f)
        return false;
    if (isDataText(f)) {
        openMarkDialog(f, false);
        return false;
    }
    if ((f->GetType() != PrimType_Line && f->GetType() != PrimType_CorneredLine) || !grip || grip == f ||
        grip->GetType() != PrimType_Text)
        return false;
    // The second click of a double click that ends a line drawn from a text: the line's end gets a text.
    auto* line = static_cast<LineBasePrim*>(f);
    auto* start = static_cast<TextPrim*>(grip);
    // An end less than 16 units off the last position is aligned with it, each axis for itself.
    // With the last position at (205, 300), a click at (212, 340) becomes (205, 340) and the line
    // stays upright.
    if (std::abs(x - lastX) < 16)
        x = lastX;
    if (std::abs(y - lastY) < 16)
        y = lastY;
    if (f->GetType() == PrimType_CorneredLine)
        static_cast<CorneredLinePrim*>(f)->autoCentre = false;
    TextPrim* target = nullptr;
    // An existing text under the pointer is preferred to a new one. The start text is left out
    // here and tested separately below.
    for (PrimNode* node = app_.document.primList; node && !target; node = node->next) {
        if (node->prim == grip || node->prim->GetType() != PrimType_Text)
            continue;
        int dx = 0, dy = 0, extra = 0, cursor = 0;
        if (node->prim->HitTestHandle(x, y, zoom_, false, dx, dy, extra, cursor) != 0)
            target = static_cast<TextPrim*>(node->prim);
    }
    int dx = 0, dy = 0, extra = 0, cursor = 0;
    if (!target && start->HitTestHandle(x, y, zoom_, false, dx, dy, extra, cursor) != 0) {
        // A double click on the start text takes the line back.
        snapshot_.reset();
        line->UnlinkAll();
        app_.document.DeletePrim(line);
        focused = nullptr;
        dragCopy.reset();
        selection.clear();
        moveSet.clear();
        Redraw();
        beforeCopies.clear();
        return false;
    }
    // From here to RecordChanges all changes to texts and links form one step. The snapshot of the
    // gesture is dropped because this one takes its place.
    DrawingSnapshot before(app_.document);
    snapshot_.reset();
    TextPrim* text = target;
    bool created = false;
    if (!text) {
        text = new TextPrim(app_.document);
        // The new text takes its looks from the start text, but identity and links must not be
        // shared: it gets an id of its own, and the copied links are emptied below, else it would
        // also claim the start text's lines.
        text->CopyFrom(*start, app_.document.primList);
        text->SetId(app_.document.NewElementId());
        text->text = "ABC";
        text->x = int(line->x2);
        // For a level line the new text stands at the start text's height, so both share a base:
        // with the start text at y = 50 and the line at 66 it goes to 50. Otherwise it stands at
        // the line's end.
        text->y = int(line->y1) == int(line->y2) ? start->y : int(line->y2);
        text->textWidth = 100, text->textHeight = 32;
        if (text->frameShape == TextFrame_Diamond)
            text->SetFrameShape(TextFrame_Rectangle);
        text->attachedLines.clear();
        text->linkedTo = nullptr;
        text->linkedToId = 0;
        text->SetSelected(false);
        app_.document.AddPrim(text);
        created = true;
    } else {
        text->SetAnchor(TextAnchor_Middle);
        // A text without a frame gets a rectangle of width 0: it has a frame shape for the line to
        // meet, but no border is given to it.
        if (text->frameShape == TextFrame_None) {
            text->frameShape = TextFrame_Rectangle;
            text->frameWidth = 0;
        }
    }
    text->Link(0, line, 2);
    // The drawing has to come between the linking and the moving of the lines, as the line's end
    // is fitted to the text's measured size.
    RenderDocument();
    text->MoveAttachedLines(true);
    if (created) {
        Redraw();
        std::string entered;
        if (askText(text->text, entered)) {
            text->text = entered;
        } else {
            // A cancelled question removes the new text only. It is unlinked first, so the line
            // keeps no reference to it, and the line remains in the drawing.
            text->UnlinkAll();
            app_.document.DeletePrim(text);
            text = nullptr;
        }
    }
    // Compared after the question, so the step holds the final text, or the line alone after a
    // cancel.
    const bool recorded = before.RecordChanges(app_.document);
    dragCopy.reset();
    for (CadPrim* member : selection)
        member->SetSelected(false);
    grip->SetSelected(false);
    // The text at the end is selected next, which lets the user go on from it; without one the
    // line is selected.
    CadPrim* chosen = text ? static_cast<CadPrim*>(text) : line;
    selection.assign(1, chosen);
    focused = chosen;
    UpdateMoveSet();
    chosen->SetSelected(true);
    Redraw();
    beforeCopies.clear();
    return recorded;
}
