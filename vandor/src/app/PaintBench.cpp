/*
 * Loads one drawing, paints it twice into the same in-memory image with the line ends linked in
 * between, and saves the result as PNG. Read, allocation and write failures each end the run with
 * exit code 1.
 */
#include "app/PaintBench.h"

#include "Errors.h"
#include "Except3.h"
#include "editor/CadPrim.h"
#include "editor/DiagramLinking.h"
#include "editor/DrawingDocument.h"
#include "editor/QtPainter.h"
#include "editor/SvgDocumentReader.h"

#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

void paint(DrawingDocument& document, QImage& image) {
    // Clearing on each pass keeps the first painting from showing through the second.
    image.fill(Qt::white);
    QPainter qpainter(&image);
    QtPainter painter(qpainter);
    // Only primitives without a parent are drawn from here.
    for (PrimNode* node = document.primList; node; node = node->next)
        if (!node->prim->GetParent())
            node->prim->Draw(painter, 100, false);
}

} // namespace

int PaintBench_run(const std::string& svgPath, const std::string& imagePath) {
    DrawingDocument document;
    try {
        SvgDocumentReader_read(document, svgPath, {});
    } catch (const Except3_Error& error) {
        std::fprintf(stderr, "%s: %s\n", svgPath.c_str(), error.what());
        Errors_clear();
        return 1;
    }
    QImage image(document.canvas.width, document.canvas.height, QImage::Format_RGB32);
    // QImage answers a size it cannot allocate with a null image, on which no painter could work.
    if (image.isNull()) {
        std::fprintf(stderr, "%s: the canvas of %d x %d is too large to paint\n", svgPath.c_str(),
                     document.canvas.width, document.canvas.height);
        return 1;
    }
    paint(document, image);
    LinkLineEnds(document);
    paint(document, image);
    if (!image.save(QString::fromStdString(imagePath), "PNG")) {
        std::fprintf(stderr, "%s: cannot be written\n", imagePath.c_str());
        return 1;
    }
    return 0;
}
