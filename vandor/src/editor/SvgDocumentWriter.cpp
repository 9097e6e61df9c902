#include "editor/SvgDocumentWriter.h"

#include "ReplacingFile.h"
#include "editor/CorneredLinePrim.h"
#include "editor/DrawingDocument.h"
#include "editor/GroupPrim.h"
#include "editor/RectPrim.h"
#include "editor/SvgOut.h"
#include "editor/TextPrim.h"
#include "editor/UndoBuffer.h"
#include "foundation/Errors.h"

#include <unordered_set>
#include <vector>

namespace {

// The marks of a simulation: wires, the monitor figures and the framed texts they join. They live in the
// simulation data, not in the file.
bool isSimulationMark(const CadPrim* prim) {
    switch (prim->GetType()) {
    case PrimType_CorneredLine: {
        const auto* wire = static_cast<const CorneredLinePrim*>(prim);
        return wire->markLine || wire->markFigure || wire->markDataText || wire->markBlock;
    }
    case PrimType_Figure:
        return static_cast<const RectPrim*>(prim)->shape == FigureShape_Monitor;
    default:
        return false;
    }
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
        if (isSimulationMark(node->prim)) {
            marks.insert(node->prim);
            if (node->prim->GetType() == PrimType_CorneredLine)
                if (const TextPrim* text = static_cast<const CorneredLinePrim*>(node->prim)->markDataText)
                    marks.insert(text);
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
        prim->WriteSvg(out, path, lowerPath);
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
