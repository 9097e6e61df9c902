/*
 * Turns a type code into a new primitive that the caller owns and still has to fill, for instance
 * with CopyFrom; a further type can be re-created only once it has a case here.
 */
#include "editor/PrimFactory.h"

#include "editor/CorneredLinePrim.h"
#include "editor/LinePrim.h"
#include "editor/RectPrim.h"
#include "editor/TextPrim.h"

std::unique_ptr<CadPrim> CreatePrimOfType(int type, DrawingDocument& document) {
    switch (type) {
    case PrimType_Line:
        return std::make_unique<LinePrim>(document);
    case PrimType_Figure:
        return std::make_unique<RectPrim>(document);
    case PrimType_Text:
        return std::make_unique<TextPrim>(document);
    case PrimType_CorneredLine:
        return std::make_unique<CorneredLinePrim>(document);
    default:
        return nullptr;
    }
}
