// Builders for editor tests: a live document and primitives placed in it.
#pragma once

#include "editor/CorneredLinePrim.h"
#include "editor/DrawingDocument.h"
#include "editor/LinePrim.h"
#include "editor/MarkVariables.h"
#include "editor/RecordingPainter.h"
#include "editor/RectPrim.h"
#include "editor/SvgOut.h"
#include "editor/TextPrim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records which variables lost which role.
class RecordingMarkVariables : public MarkVariables {
public:
    // Holds the removals in call order, each as the role followed by the variable name.
    std::vector<std::string> removed;
    void RemoveInputRole(const std::string& name) override { removed.push_back("input " + name); }
    void RemoveMonitorRole(const std::string& name) override { removed.push_back("monitor " + name); }
};

class EditorTest : public testing::Test {
protected:
    // Each test gets a new document, so ids and the list start afresh.
    DrawingDocument document;

    // Gives the primitive its id before it enters the list and returns it with its own type, so
    // that tests can set its fields directly. The pointer is good only until the document deletes
    // the primitive or is cleared.
    template <class T> T* add(T* prim) {
        prim->SetId(document.NewElementId());
        document.AddPrim(prim);
        return prim;
    }

    LinePrim* addLine(double x1, double y1, double x2, double y2) {
        auto* line = new LinePrim(document);
        line->x1 = x1, line->y1 = y1, line->x2 = x2, line->y2 = y2;
        return add(line);
    }

    CorneredLinePrim* addCorneredLine(double x1, double y1, double x2, double y2, int tx, int ty,
                                      int direction) {
        // The ends and the through point are set as fields, without the handle logic, so a test
        // gets exactly the geometry it names, even an unusual one. Unlike the ends, tx and ty are
        // whole numbers.
        auto* line = new CorneredLinePrim(document);
        line->x1 = x1, line->y1 = y1, line->x2 = x2, line->y2 = y2;
        line->tx = tx, line->ty = ty, line->direction = direction;
        return add(line);
    }

    RectPrim* addFigure(int shape, double x, double y, double w, double h) {
        auto* figure = new RectPrim(document);
        figure->shape = shape;
        Rect_init(&figure->geometry, 0, 0, 0, 0);
        figure->geometry = {x, y, w, h};
        return add(figure);
    }

    // A text with the measured size fixed: the default 32 x 32 box of a text never drawn.
    TextPrim* addText(int x, int y, const std::string& text = "xxx") {
        auto* t = new TextPrim(document);
        t->x = x, t->y = y, t->text = text;
        return add(t);
    }

    // The primitives of the document list in drawing order, as their ids.
    std::vector<int> order() const {
        // Walks from the head, so the id of what is drawn first, and lies undermost, comes first.
        std::vector<int> ids;
        for (PrimNode* node = document.primList; node; node = node->next)
            ids.push_back(node->prim->GetId());
        return ids;
    }

    static std::string svgOf(const CadPrim& prim, const std::string& svgPath = "/d/drawing.svg",
                             bool lowerPath = false) {
        // WriteSvg fills a new string, so the result holds this primitive's output alone.
        std::string out;
        prim.WriteSvg(out, svgPath, lowerPath);
        return out;
    }
};
