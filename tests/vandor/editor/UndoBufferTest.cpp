/*
 * Drives the document's undo buffer through edits that are made by hand and recorded as copies of
 * the primitive. A test changes the drawing, calls Record, then Undo, and checks the live
 * primitives, the list order and the ids reported as restored. The before copy has to be taken
 * ahead of the change and the after copy behind it, because Record works from what it is handed.
 * Several cases look at what lies outside a single primitive: its place in the list, its links to
 * others and the saved state.
 */
#include "EditorTestSupport.h"

#include "ListX.h"
#include "editor/UndoBuffer.h"

namespace {

// Record takes four copies: the primitive before, the primitive after, then its follower in the
// list before and after. A null before stands for a creation and a null after for a deletion. Both
// followers are null for a change that leaves the list order alone.
class UndoBufferTest : public EditorTest {
protected:
    UndoBuffer& undo() { return *document.undoBuffer; }

    std::unique_ptr<CadPrim> copyOf(const CadPrim* prim) {
        // Passing null through lets a caller hand over a missing follower without a check of its
        // own.
        return prim ? prim->Clone(document.primList) : nullptr;
    }

    // Moves a primitive the way a drag does: before copy, move, after copy.
    void recordedMove(CadPrim* prim, int dx, int dy) {
        std::unique_ptr<CadPrim> before = copyOf(prim);
        prim->Move(dx, dy);
        undo().Record(std::move(before), copyOf(prim), nullptr, nullptr);
    }

    // Deletes a primitive the way the view does: its copy and the copy of the one it stood in front of.
    void recordedDelete(CadPrim* prim) {
        // The follower has to be found and copied while prim is still in the list. For the last
        // primitive next is null, and so is its copy.
        PrimNode* node = FindPrimNode(document.primList, prim);
        const CadPrim* next = node->next ? node->next->prim : nullptr;
        undo().Record(copyOf(prim), nullptr, copyOf(next), nullptr);
        document.DeletePrim(prim);
    }

    std::vector<int> restoredIds() const {
        std::vector<int> ids;
        // Restored() is walked in its own order, so the tests can check the sequence as well as
        // the ids.
        for (PrimNode* node = document.undoBuffer->Restored(); node; node = node->next)
            ids.push_back(node->prim->GetId());
        return ids;
    }
};

TEST_F(UndoBufferTest, AChangeThatChangedNothingLeavesNoStep) {
    LinePrim* line = addLine(0, 0, 10, 10);
    // A move by (0, 0) gives two equal copies, which must add no step and leave the drawing
    // unmodified.
    recordedMove(line, 0, 0);
    EXPECT_EQ(undo().RecordCount(), 0);
    EXPECT_FALSE(undo().IsModified());
    recordedMove(line, 1, 0);
    EXPECT_EQ(undo().RecordCount(), 1);
    EXPECT_TRUE(undo().IsModified());
}

TEST_F(UndoBufferTest, AGroupedDragIsUndoneAsOneStep) {
    LinePrim* line = addLine(0, 0, 10, 10);
    RectPrim* figure = addFigure(FigureShape_Rectangle, 0, 0, 10, 10);
    TextPrim* text = addText(100, 100);
    // This step lies outside the group, so the first Undo must stop here: x1 goes 0, 1, 6, back to
    // 1, and to 0 only with the second Undo.
    recordedMove(line, 1, 1);
    undo().BeginGroup();
    recordedMove(line, 5, 0);
    recordedMove(figure, 5, 0);
    recordedMove(text, 5, 0);
    undo().EndGroup();
    undo().Undo();
    EXPECT_EQ(line->x1, 1);
    EXPECT_EQ(figure->geometry.x, 0);
    EXPECT_EQ(text->x, 100);
    EXPECT_EQ(restoredIds(), (std::vector<int>{line->GetId(), figure->GetId(), text->GetId()}));
    undo().Undo();
    EXPECT_EQ(line->x1, 0);
    EXPECT_FALSE(undo().CanUndo());
}

TEST_F(UndoBufferTest, UndoingADeletionPutsThePrimitiveBackInItsPlace) {
    LinePrim* first = addLine(0, 0, 10, 10);
    TextPrim* text = addText(100, 50, "back");
    LinePrim* last = addLine(0, 0, 30, 30);
    const std::vector<int> before = order();
    // The id is saved before the deletion because it is the way back to the restored primitive;
    // the old pointer is not used again.
    const int textId = text->GetId();
    // The copy of last goes along as the follower. Without it Undo could not tell that the text
    // belongs between the two lines.
    recordedDelete(text);
    EXPECT_EQ(order(), (std::vector<int>{first->GetId(), last->GetId()}));
    undo().Undo();
    EXPECT_EQ(order(), before);
    auto* restored = dynamic_cast<TextPrim*>(FindPrimById(document.primList, textId));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->text, "back");
    EXPECT_EQ(restoredIds(), std::vector<int>{textId});
}

TEST_F(UndoBufferTest, UndoingACreationRemovesThePrimitive) {
    LinePrim* kept = addLine(0, 0, 10, 10);
    LinePrim* made = addLine(0, 0, 20, 20);
    // Undoing a creation brings nothing back, so the restored list stays empty although the
    // drawing changed.
    undo().Record(nullptr, copyOf(made), nullptr, nullptr);
    undo().Undo();
    EXPECT_EQ(order(), std::vector<int>{kept->GetId()});
    EXPECT_TRUE(restoredIds().empty());
}

TEST_F(UndoBufferTest, UndoingAZOrderChangeMovesTheNodeBack) {
    LinePrim* a = addLine(0, 0, 1, 1);
    LinePrim* b = addLine(0, 0, 2, 2);
    LinePrim* c = addLine(0, 0, 3, 3);
    // Bring a to the front: it stood in front of b and now stands last.
    std::unique_ptr<CadPrim> before = copyOf(a);
    // b follows a before the change and nothing follows it afterwards. The two copies of a are
    // alike, so only the followers show that something happened.
    std::unique_ptr<CadPrim> neighbour = copyOf(b);
    PrimNode* node = FindPrimNode(document.primList, a);
    ListX_remove(&document.primList, &PrimNode::next, node);
    // A null position appends the node at the end of the list.
    ListX_insert(&document.primList, &PrimNode::next, nullptr, node);
    undo().Record(std::move(before), copyOf(a), std::move(neighbour), nullptr);
    EXPECT_EQ(undo().RecordCount(), 1) << "the same primitive moved in the list is a change";
    EXPECT_EQ(order(), (std::vector<int>{b->GetId(), c->GetId(), a->GetId()}));
    undo().Undo();
    EXPECT_EQ(order(), (std::vector<int>{a->GetId(), b->GetId(), c->GetId()}));
}

TEST_F(UndoBufferTest, TheCanvasSizeIsRecordedLikeAPrimitive) {
    std::unique_ptr<CadPrim> before = copyOf(&document.canvas);
    // The canvas starts at 500 by 300. It is a member of the document and not a node of primList,
    // so Undo has to write the old size into document.canvas itself, keep the list empty and
    // report nothing as restored.
    document.canvas.MoveHandle(0, 900, 700, false, false);
    undo().Record(std::move(before), copyOf(&document.canvas), nullptr, nullptr);
    undo().Undo();
    EXPECT_EQ(document.canvas.width, 500);
    EXPECT_EQ(document.canvas.height, 300);
    EXPECT_EQ(document.primList, nullptr) << "the canvas leaves the list again";
    EXPECT_TRUE(restoredIds().empty());
}

TEST_F(UndoBufferTest, KnowsWhetherTheDrawingChangedSinceItWasSaved) {
    struct Case {
        const char* name;
        const char* steps; // s save, c change, u undo
        bool modified;
    };
    // Counting steps is not enough here. In "csucu" the save falls after one step, the undo
    // returns to none, and the second change replaces the saved step with another. No undo leads
    // back to the saved state, so only a new save clears the flag.
    const Case cases[] = {
        {"nothing done", "", false},
        {"saved after a change", "cs", false},
        {"save, change", "sc", true},
        {"save, change, undo", "scu", false},
        {"change, save, undo", "csu", true},
        {"change, save, undo, change", "csuc", true},
        {"change, save, undo, change, undo: the saved state is gone", "csucu", true},
        {"and saved again", "csucus", false},
    };
    for (const Case& c : cases) {
        document.ClearDocument();
        EXPECT_FALSE(undo().IsModified()) << "a cleared drawing";
        // addLine records nothing, so the step string alone decides the result. The line is added
        // anew in each round because the document has just been cleared.
        LinePrim* line = addLine(0, 0, 10, 10);
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 's')
                undo().MarkSaved();
            else if (*step == 'c')
                recordedMove(line, 1, 0);
            else
                undo().Undo();
        }
        EXPECT_EQ(undo().IsModified(), c.modified) << c.name;
    }
}

TEST_F(UndoBufferTest, ANewChangeDiscardsTheUndoneSteps) {
    LinePrim* line = addLine(0, 0, 10, 10);
    recordedMove(line, 1, 0);
    recordedMove(line, 1, 0);
    undo().Undo();
    recordedMove(line, 0, 5);
    // The first move is kept and the undone one gives way to the move in y. The two undos then
    // lead from (1, 5) over (1, 0) to (0, 0).
    EXPECT_EQ(undo().RecordCount(), 2);
    undo().Undo();
    undo().Undo();
    EXPECT_EQ(line->x1, 0);
    EXPECT_EQ(line->y1, 0);
}

TEST_F(UndoBufferTest, UndoingATextMoveBringsTheAttachedEndsBack) {
    TextPrim* text = addText(100, 50);
    LinePrim* line = addLine(0, 0, 10, 10);
    // Ties end 2 of the line to point 1 of the text. That point lies 16 right of the text's
    // position and 16 above it: 100 + 16 = 116 and 50 - 16 = 34, and after the move 140 + 16 =
    // 156.
    text->Link(1, line, 2);
    recordedMove(text, 40, 0);
    EXPECT_EQ(line->x2, 156);
    // Only the text was recorded, so Undo has to take the attached line end along when it puts the
    // text back.
    undo().Undo();
    EXPECT_EQ(text->x, 100);
    EXPECT_EQ(line->x2, 116);
    EXPECT_EQ(line->y2, 34);
    EXPECT_EQ(line->target2, text);
}

TEST_F(UndoBufferTest, UndoingTheDeletionOfAnAttachedLineLinksItAgain) {
    TextPrim* text = addText(100, 50);
    LinePrim* line = addLine(0, 0, 10, 10);
    const int lineId = line->GetId();
    text->Link(1, line, 2);
    recordedDelete(line);
    EXPECT_EQ(text->GetAttachedLineCount(), 0);
    // The link has two sides, the line's target2 and the text's entry for the line. Both must be
    // set again, and the text's entry must point to the restored object.
    undo().Undo();
    auto* restored = dynamic_cast<LinePrim*>(FindPrimById(document.primList, lineId));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->target2, text);
    ASSERT_EQ(text->GetAttachedLineCount(), 1);
    EXPECT_EQ(text->GetAttachedLine(1)->line, restored);
    EXPECT_EQ(text->GetAttachedLine(1)->lineEnd, 2);
}

TEST_F(UndoBufferTest, UndoingTheDeletionOfALineAttachedToALineKeepsTheEndPoint) {
    LinePrim* target = addLine(0, 0, 100, 0);
    LinePrim* attached = addLine(100, 0, 100, 50);
    const int attachedId = attached->GetId();
    // Ties end 1 of attached to end 2 of target. A line keeps a separate slot for each of its
    // ends, so the undo has to fill attached2 with the right end number and leave attached1 empty.
    target->Link(2, attached, 1);
    recordedDelete(attached);
    EXPECT_EQ(target->attached2.line, nullptr);
    undo().Undo();
    auto* restored = FindPrimById(document.primList, attachedId);
    EXPECT_EQ(target->attached2.line, restored);
    EXPECT_EQ(target->attached2.lineEnd, 1);
    EXPECT_EQ(target->attached1.line, nullptr);
    EXPECT_EQ(restored->GetLinkedPrim(1), target);
}

TEST_F(UndoBufferTest, UndoWithAnEmptyHistoryRestoresNothing) {
    TextPrim* text = addText(100, 50);
    LinePrim* line = addLine(0, 0, 10, 10);
    text->Link(1, line, 1);
    // With no step to take back, Undo must leave the order and the links as they are.
    undo().Undo();
    EXPECT_TRUE(restoredIds().empty());
    EXPECT_EQ(order(), (std::vector<int>{text->GetId(), line->GetId()}));
    EXPECT_EQ(line->target1, text);
}

TEST_F(UndoBufferTest, UndoingADeletedFigureKeepsItsShadow) {
    RectPrim* figure = addFigure(FigureShape_Rectangle, 0, 0, 50, 50);
    // The filter is separate from the geometry, so a copy that carried over only shape and
    // position would lose it.
    figure->filter = "url(#shadow)";
    const int id = figure->GetId();
    recordedDelete(figure);
    undo().Undo();
    auto* restored = dynamic_cast<RectPrim*>(FindPrimById(document.primList, id));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->filter, "url(#shadow)");
}

} // namespace
