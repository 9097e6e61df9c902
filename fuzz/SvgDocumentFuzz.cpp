// Fuzz target of the editor's drawing reader: the input is read as a drawing file, its line ends are linked,
// it is painted through the recording painter at two zooms, saved, and the saved file is read again.
#include "FuzzTarget.h"
#include "ScratchFolder.h"
#include "SilentErrors.h"

#include "Except3.h"
#include "editor/CadPrim.h"
#include "editor/DiagramLinking.h"
#include "editor/DrawingDocument.h"
#include "editor/RecordingPainter.h"
#include "editor/SvgDocumentReader.h"
#include "editor/SvgDocumentWriter.h"

namespace {

void paint(DrawingDocument& document, int zoom) {
    RecordingPainter painter;
    for (PrimNode* node = document.primList; node; node = node->next)
        if (!node->prim->GetParent())
            node->prim->Draw(painter, zoom, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilentErrors::install();
    const std::string path = writeScratchFile("input.svg", data, size);
    const std::string saved = scratchFolder() + "/saved.svg";
    try {
        DrawingDocument document;
        SvgDocumentReader_read(document, path, {});
        paint(document, 100);
        LinkLineEnds(document);
        paint(document, 400);
        SvgDocumentWriter_write(document, saved, false);
        DrawingDocument again;
        SvgDocumentReader_read(again, saved, {});
        LinkLineEnds(again);
        paint(again, 25);
    } catch (const Except3_Error&) {
        // A reported error is a sound answer to a bad file.
    }
    Errors_reset();
    return 0;
}
