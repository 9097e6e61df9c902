/*
 * Tests the document's list of primitives: the order in which they are kept, deletion, clearing,
 * cloning and lookup by id. The list runs in drawing order, and the hit tests rely on this, as a
 * primitive drawn later wins over one beneath it unless a focused figure holds the point. The
 * canvas is also checked through the interface it shares with the primitives.
 */
#include "EditorTestSupport.h"

#include "editor/UndoBuffer.h"

namespace {

class DrawingDocumentTest : public EditorTest {};

TEST_F(DrawingDocumentTest, FiguresGoUnderneathEverythingElse) {
    LinePrim* line = addLine(0, 0, 1, 1);
    RectPrim* first = addFigure(FigureShape_Rectangle, 0, 0, 5, 5);
    TextPrim* text = addText(0, 0);
    RectPrim* second = addFigure(FigureShape_Ellipse, 0, 0, 5, 5);
    // The second figure goes behind the first but ahead of the line, although it was added last.
    // FindFirstNonFigure marks that boundary.
    EXPECT_EQ(order(), (std::vector<int>{first->GetId(), second->GetId(), line->GetId(), text->GetId()}));
    EXPECT_EQ(document.FindFirstNonFigure()->prim, line);
}

TEST_F(DrawingDocumentTest, ClearingKeepsTheIdCounter) {
    addLine(0, 0, 1, 1);
    addLine(0, 0, 1, 1);
    document.canvas.width = 800;
    // Puts one record into the undo buffer, so that the count of 0 after clearing shows it was
    // emptied.
    document.undoBuffer->Record(nullptr, document.primList->prim->Clone(document.primList), nullptr, nullptr);
    document.ClearDocument();
    EXPECT_EQ(document.primList, nullptr);
    EXPECT_EQ(document.canvas.width, 500);
    EXPECT_EQ(document.canvas.height, 300);
    EXPECT_EQ(document.undoBuffer->RecordCount(), 0);
    EXPECT_TRUE(document.liveDocument);
    // The two lines used ids 1 and 2. The counter goes on at 3, so an id is not given out again
    // after clearing.
    EXPECT_EQ(document.NewElementId(), 3);
    document.DestroyDocument();
    EXPECT_EQ(document.undoBuffer, nullptr);
}

TEST_F(DrawingDocumentTest, DeletesPrimitivesInAndOutsideTheList) {
    LinePrim* kept = addLine(0, 0, 1, 1);
    LinePrim* gone = addLine(0, 0, 2, 2);
    document.DeletePrim(gone);
    EXPECT_EQ(order(), std::vector<int>{kept->GetId()});
    // This primitive was never added, so deleting it must leave the list as it is.
    document.DeletePrim(new TextPrim(document));
    EXPECT_EQ(order(), std::vector<int>{kept->GetId()});
}

TEST_F(DrawingDocumentTest, ClonesTheNextPrimitiveOutsideASelection) {
    LinePrim* a = addLine(0, 0, 1, 1);
    LinePrim* b = addLine(0, 0, 2, 2);
    LinePrim* c = addLine(0, 0, 3, 3);
    // The selection is a separate chain of nodes pointing at the same primitives. From a, the
    // search skips the selected b and clones c; from c there is nothing further, hence null.
    PrimNode selected{nullptr, b};
    std::unique_ptr<CadPrim> copy = document.CloneNextOutside(a, &selected);
    ASSERT_NE(copy, nullptr);
    copy->SetDetachedCopy(true);
    EXPECT_EQ(copy->GetId(), c->GetId());
    EXPECT_EQ(document.CloneNextOutside(c, &selected), nullptr);
}

TEST_F(DrawingDocumentTest, TheTopmostBodyUnderThePointWins) {
    RectPrim* lower = addFigure(FigureShape_Rectangle, 0, 0, 100, 100);
    RectPrim* upper = addFigure(FigureShape_Rectangle, 50, 50, 100, 100);
    int handle = 0, dx = 0, dy = 0, cursor = 0;
    EXPECT_EQ(document.HitTestDocument(70, 70, 100, false, handle, dx, dy, cursor, nullptr, false), upper);
    EXPECT_EQ(handle, -1);
    // The offset leads from the point to the figure's left edge: 50 - 70 = -20.
    EXPECT_EQ(dx, -20);
    EXPECT_EQ(document.HitTestDocument(20, 20, 100, false, handle, dx, dy, cursor, nullptr, false), lower);
    EXPECT_EQ(document.HitTestDocument(300, 300, 100, false, handle, dx, dy, cursor, nullptr, false),
              nullptr);
    // A miss sets dx to 9999, so it cannot be taken for a real offset.
    EXPECT_EQ(dx, 9999);
    // The lower figure's bottom-right handle lies inside the upper figure's body, which is drawn later.
    EXPECT_EQ(document.HitTestDocument(101, 101, 100, false, handle, dx, dy, cursor, nullptr, false), upper);
}

TEST_F(DrawingDocumentTest, AFocusedFigureKeepsThePointUnlessASmallerPrimitiveInsideItIsHit) {
    RectPrim* focus = addFigure(FigureShape_Rectangle, 0, 0, 200, 200);
    RectPrim* larger = addFigure(FigureShape_Rectangle, 150, 150, 200, 200);
    TextPrim* inside = addText(50, 100);
    int handle = 0, dx = 0, dy = 0, cursor = 0;
    // The text's y is 100 and the point is at 80, so its box reaches upwards from y. It is smaller
    // than the focused figure and takes the point.
    EXPECT_EQ(document.HitTestDocument(60, 80, 100, false, handle, dx, dy, cursor, focus, false), inside);
    // Both figures cover (170,170) and the other one is drawn later, but it is no smaller, so the
    // focus keeps the point. With the last argument true the topmost figure wins again; (300,300)
    // is outside the focus altogether.
    EXPECT_EQ(document.HitTestDocument(170, 170, 100, false, handle, dx, dy, cursor, focus, false), focus);
    EXPECT_EQ(handle, -1);
    EXPECT_EQ(document.HitTestDocument(170, 170, 100, false, handle, dx, dy, cursor, focus, true), larger);
    EXPECT_EQ(document.HitTestDocument(300, 300, 100, false, handle, dx, dy, cursor, focus, false), larger);
}

TEST_F(DrawingDocumentTest, TheCanvasIsAPrimitiveWithOneHandle) {
    CanvasPrim& canvas = document.canvas;
    EXPECT_EQ(canvas.GetId(), -1);
    EXPECT_EQ(canvas.GetType(), PrimType_Canvas);
    // Handle 5 sets the size directly, and fractions are cut off: 640.7 becomes 640.
    canvas.MoveHandle(5, 640.7, 480.2, false, false);
    EXPECT_EQ(canvas.width, 640);
    EXPECT_EQ(canvas.height, 480);
    std::unique_ptr<CadPrim> copy = canvas.Clone(nullptr);
    EXPECT_TRUE(copy->IsEqual(canvas));
    static_cast<CanvasPrim*>(copy.get())->height = 1;
    EXPECT_FALSE(copy->IsEqual(canvas));
    // The canvas is not hit, and its test leaves the passed values as they were.
    int dx = 5, dy = 5, extra = 0, cursor = 3;
    EXPECT_EQ(canvas.HitTestHandle(0, 0, 100, false, dx, dy, extra, cursor), 0);
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(cursor, 3);
}

} // namespace

namespace {

TEST_F(DrawingDocumentTest, AnIdIndexAnswersLikeTheListWalk) {
    LinePrim* a = addLine(0, 0, 1, 1);
    LinePrim* b = addLine(0, 0, 2, 2);
    LinePrim* twin = addLine(0, 0, 3, 3);
    // Gives two primitives the same id, to check that the index returns the earlier one, as a walk
    // from the head would.
    twin->SetId(b->GetId());
    PrimNode other{nullptr, a};
    {
        // The index is not passed to FindPrimById; it takes effect while it exists and ends with
        // this block, after which the lookup walks the list again. It answers only for the list it
        // was built from: b is not in the other list, so that lookup must give null.
        const PrimIdIndex index(document.primList);
        EXPECT_EQ(FindPrimById(document.primList, a->GetId()), a);
        EXPECT_EQ(FindPrimById(document.primList, b->GetId()), b) << "the first of equal ids";
        EXPECT_EQ(FindPrimById(document.primList, 77), nullptr);
        EXPECT_EQ(FindPrimById(&other, b->GetId()), nullptr) << "another list is walked";
    }
    EXPECT_EQ(FindPrimById(document.primList, b->GetId()), b);
}

} // namespace
