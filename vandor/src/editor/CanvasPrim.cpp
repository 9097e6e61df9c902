/*
 * Copies, compares and resizes the canvas size; Clone goes through CopyFrom, so width and height
 * are what a copy takes over.
 */
#include "editor/CanvasPrim.h"

void CanvasPrim::CopyFrom(const CadPrim& source, PrimNode*) {
    // A source of another class leaves the size unchanged.
    if (const auto* canvas = dynamic_cast<const CanvasPrim*>(&source)) {
        width = canvas->width;
        height = canvas->height;
    }
}

// Width and height decide; nothing else is compared.
bool CanvasPrim::IsEqual(const CadPrim& other) const {
    const auto* canvas = dynamic_cast<const CanvasPrim*>(&other);
    return canvas && canvas->width == width && canvas->height == height;
}

std::unique_ptr<CadPrim> CanvasPrim::Clone(PrimNode* list) const {
    auto copy = std::make_unique<CanvasPrim>(GetDocument());
    copy->CopyFrom(*this, list);
    return copy;
}

void CanvasPrim::MoveHandle(int, double x, double y, bool, bool) {
    // Fractions are cut toward zero.
    width = static_cast<int>(x);
    height = static_cast<int>(y);
}
