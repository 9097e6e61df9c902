#include "editor/SvgDocumentWriter.h"

#include "ReplacingFile.h"
#include "XmlText.h"
#include "editor/CorneredLinePrim.h"
#include "editor/DrawingDocument.h"
#include "editor/GroupPrim.h"
#include "editor/RectPrim.h"
#include "editor/SvgOut.h"
#include "editor/TextPrim.h"
#include "editor/UndoBuffer.h"
#include "foundation/Errors.h"
#include "foundation/StrX.h"

#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// The marks of a simulation: wires, the monitor figures and the framed texts they join. They live in the
// simulation data, not in the file. A round rectangle of the figure tool has the monitor's shape, but
// it is a mark only with a wire at it: wired to nothing it is the user's own figure.
bool isSimulationWire(const CadPrim* prim) {
    if (prim->GetType() != PrimType_CorneredLine)
        return false;
    const auto* wire = static_cast<const CorneredLinePrim*>(prim);
    return wire->markLine || wire->markFigure || wire->markDataText || wire->markBlock;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The analyser marks its comment boxes by the fill's name, and the converter finds them by that name.
std::string commentFillText() {
    return "fill:" + StrX_getColorText(StrX_getColorValue("greenYellow"));
}

// True when the text is a run of whole comments, one a line, as the reader keeps them in a group's labels.
bool isCommentRun(std::string_view text) {
    while (!text.empty()) {
        if (text.rfind("<!--", 0) != 0)
            return false;
        const size_t end = text.find("-->\n", 4);
        if (end == std::string_view::npos)
            return false;
        text.remove_prefix(end + 4);
    }
    return true;
}

// One primitive as the analyser's diagrams hold it, so that the converter reads a saved diagram as it
// reads the analyser's own; the drawing reads back the same either way.
void writePrim(std::string& out, const CadPrim* prim, const std::string& path, bool lowerPath, bool inGroup) {
    if (prim->GetType() == PrimType_Group) {
        const auto* group = static_cast<const GroupPrim*>(prim);
        // The comments that stood before the group in the file read (the analyser's declarations).
        if (isCommentRun(group->label))
            out += group->label;
        SvgOut_printf(out, "<g id=\"%s\">\n", XmlText::escapeAttribute(group->idText).c_str());
        for (const CadPrim* child : group->children)
            writePrim(out, child, path, lowerPath, true);
        out += "</g>\n";
        if (isCommentRun(group->labelBehind))
            out += group->labelBehind;
        return;
    }
    std::string piece;
    prim->WriteSvg(piece, path, lowerPath);
    replaceAll(piece, commentFillText(), "fill:greenYellow");
    // A free linked text keeps its link in a g of its own; inside a group the group keeps them
    // together, and the converter expects the link right before its text, as the analyser writes it.
    if (inGroup && prim->GetType() == PrimType_Text) {
        const auto* text = static_cast<const TextPrim*>(prim);
        const std::string_view open = "\t<g>\n", close = "\t</g>\n";
        if (text->frameShape == TextFrame_None && !text->linkUrl.empty() && piece.rfind(open, 0) == 0 &&
            piece.size() >= open.size() + close.size() &&
            piece.compare(piece.size() - close.size(), close.size(), close) == 0)
            piece = piece.substr(open.size(), piece.size() - open.size() - close.size());
    }
    out += piece;
}

} // namespace

std::string SvgDocumentWriter_text(const DrawingDocument& document, const std::string& path, bool lowerPath) {
    std::string out;
    SvgOut_printf(out, "<?xml version=\"1.0\" encoding=\"utf-%d\"?>\n\n", 8);
    out += "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\"\n"
           "\t\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\n\n";
    SvgOut_printf(out,
                  "<svg width=\"%d\" height=\"%d\"\n xmlns=\"http://www.w3.org/2000/svg\" "
                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n",
                  document.canvas.width, document.canvas.height);

    // The Data texts joined to a wire are marks too.
    std::unordered_set<const CadPrim*> marks;
    for (PrimNode* node = document.primList; node; node = node->next)
        if (isSimulationWire(node->prim)) {
            const auto* wire = static_cast<const CorneredLinePrim*>(node->prim);
            marks.insert(wire);
            if (wire->markDataText)
                marks.insert(wire->markDataText);
            if (wire->markFigure && wire->markFigure->shape == FigureShape_Monitor)
                marks.insert(wire->markFigure);
        }

    std::vector<const CadPrim*> written;
    std::unordered_set<const CadPrim*> seen;
    for (PrimNode* node = document.primList; node; node = node->next) {
        CadPrim* prim = node->prim;
        if (!prim->GetParent()) {
            // Figures, cornered lines and framed texts of the user's own are written like every other
            // free primitive; only the simulation marks stay out.
            if (marks.count(prim))
                continue;
            if (prim->GetType() == PrimType_Group && static_cast<const GroupPrim*>(prim)->children.empty())
                continue; // nothing to write; an empty g would only be dropped when read
            if (seen.insert(prim).second)
                written.push_back(prim);
            continue;
        }
        CadPrim* top = prim->GetTopParent();
        if (top->GetType() == PrimType_Group && seen.insert(top).second)
            written.push_back(top);
    }
    for (const CadPrim* prim : written)
        writePrim(out, prim, path, lowerPath, false);
    out += "</svg>\n";
    return out;
}

void SvgDocumentWriter_write(DrawingDocument& document, const std::string& path, bool lowerPath) {
    const std::string text = SvgDocumentWriter_text(document, path, lowerPath);
    ReplacingFile file(path);
    if (!file.open() || !file.write(text) || !file.commit()) {
        file.abandon();
        Errors_printf(__FILE__, __LINE__, FileX_Err_CannotWriteOpen, "FileX_Err_CannotWriteOpen", "%s",
                      path.c_str());
    }
    if (document.undoBuffer)
        document.undoBuffer->MarkSaved();
}
