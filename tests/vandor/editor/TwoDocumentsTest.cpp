// Two drawings open in one process: each primitive finds groups, connections and mark wires in the
// document it was made for, never in the other one.
#include "EditorTestSupport.h"

#include "editor/BlockGroupS.h"
#include "editor/BlockGroupV.h"
#include "editor/ConnectGroupPrim.h"
#include "editor/ConnectionRouting.h"
#include "editor/UndoBuffer.h"

#include <memory>

namespace {

// Notes which connections were asked to reroute, in order and by address, and reports success
// without changing a route. Addresses are needed because both drawings use the same numbers.
class RecordingRouting : public ConnectionRouting {
public:
    bool Reroute(ConnectGroupPrim& connection, int, int, bool) override {
        rerouted.push_back(&connection);
        return true;
    }
    std::vector<const ConnectGroupPrim*> rerouted;
};

// A drawing with the same numbers as any other: the start block 7, the variable block 8 named `variable`,
// the connection 10 from 7 to 8, and a monitor figure and a Data text, each wired to block 8.
struct MarkedDrawing {
    explicit MarkedDrawing(const std::string& variable) {
        // The recorders are attached before any primitive is added, so reports and reroutes have
        // somewhere to go from the start.
        document.markVariables = &variables;
        document.connectionRouting = &routing;
        start = add(new BlockGroupS(document));
        start->number = 7;
        block = add(new BlockGroupV(document));
        block->number = 8;
        TextPrim* name = add(new TextPrim(document));
        name->text = variable;
        // As a child of the block, this text names the variable in reports such as "input speed",
        // which tells the two drawings apart.
        name->SetParent(block);
        connection = add(new ConnectGroupPrim(document));
        connection->number = 10;
        connection->fromNumber = 7;
        connection->toNumber = 8;
        monitor = add(new RectPrim(document));
        monitor->shape = FigureShape_Monitor;
        monitor->geometry = {100, 100, 40, 20};
        data = add(new TextPrim(document));
        data->text = "Data";
        // Neither wire is given coordinates, so an untouched wire keeps its default end x2 of 10,
        // which later checks rely on.
        monitorWire = add(new CorneredLinePrim(document));
        monitorWire->markFigure = monitor;
        monitorWire->markBlock = block;
        monitorWire->markRole = true;
        inputWire = add(new CorneredLinePrim(document));
        inputWire->markDataText = data;
        inputWire->markBlock = block;
    }

    // Assigns an id from this document before adding, and returns the same pointer with its
    // concrete type.
    template <class T> T* add(T* prim) {
        prim->SetId(document.NewElementId());
        document.AddPrim(prim);
        return prim;
    }

    RecordingMarkVariables variables;
    RecordingRouting routing;
    DrawingDocument document; // declared last: it goes first, before what it points to
    // Plain pointers to primitives held by a document. They dangle once the primitive is deleted,
    // and after SwapDrawing they point into the other document.
    BlockGroupS* start;
    BlockGroupV* block;
    ConnectGroupPrim* connection;
    RectPrim* monitor;
    TextPrim* data;
    CorneredLinePrim* monitorWire;
    CorneredLinePrim* inputWire;
};

// Both drawings hold blocks 7 and 8, so a lookup shared between documents would return the wrong
// block for at least one of them.
TEST(TwoDocuments, ConnectionsFindTheBlocksOfTheirOwnDocument) {
    MarkedDrawing first("speed");
    MarkedDrawing second("level");
    for (MarkedDrawing* drawing : {&first, &second}) {
        EXPECT_EQ(drawing->connection->GetFromBlock(), drawing->start);
        EXPECT_EQ(drawing->connection->GetToBlock(), drawing->block);
        EXPECT_EQ(drawing->document.FindGroupByNumber(8), drawing->block);
    }
}

TEST(TwoDocuments, MovingABlockReroutesTheConnectionsOfItsOwnDocument) {
    MarkedDrawing first("speed");
    MarkedDrawing second("level");
    // Block 8 is the connection's target and block 7 its source; moving either end must trigger a
    // reroute.
    first.block->Move(5, 0);
    EXPECT_EQ(first.routing.rerouted, std::vector<const ConnectGroupPrim*>{first.connection});
    EXPECT_TRUE(second.routing.rerouted.empty());
    second.start->Move(0, 5);
    EXPECT_EQ(first.routing.rerouted.size(), 1u);
    EXPECT_EQ(second.routing.rerouted, std::vector<const ConnectGroupPrim*>{second.connection});
}

TEST(TwoDocuments, MovingAMonitorMovesTheWiresOfItsOwnDocument) {
    MarkedDrawing first("speed");
    MarkedDrawing second("level");
    first.monitor->Move(50, 0);
    // The figure starts at x 100 with width 40, so after the move the middle of its top is 100 +
    // 50 + 20 = 170.
    EXPECT_EQ(first.monitorWire->x2, 170) << "the wire ends at the middle of the figure's top";
    EXPECT_EQ(first.monitorWire->y2, 100);
    EXPECT_EQ(second.monitorWire->x2, 10) << "the other document's wire is not touched";
    second.monitor->MoveHandle(8, 160, 140, true, false);
    EXPECT_EQ(first.monitorWire->x2, 170);
    // The expected end is computed from the resulting geometry, so the check holds wherever the
    // resize puts the figure.
    EXPECT_EQ(second.monitorWire->x2, second.monitor->geometry.x + second.monitor->geometry.w * 0.5);
    EXPECT_NE(second.monitorWire->x2, 10);
}

TEST(TwoDocuments, DeletingAMarkOrItsWireTakesTheRoleInItsOwnDocument) {
    MarkedDrawing first("speed");
    MarkedDrawing second("level");
    first.document.DeletePrim(first.data);
    first.document.DeletePrim(first.monitor);
    // Reports come in the order of deletion: the Data text gives up the input role, then the
    // figure gives up the monitor role.
    EXPECT_EQ(first.variables.removed, (std::vector<std::string>{"input speed", "monitor speed"}));
    EXPECT_EQ(first.inputWire->markBlock, nullptr);
    EXPECT_TRUE(second.variables.removed.empty());
    EXPECT_EQ(second.inputWire->markDataText, second.data);
    EXPECT_EQ(second.monitorWire->markFigure, second.monitor);

    // Deleting the wire itself reports the lost role too, not only deleting the mark at its end.
    second.document.DeletePrim(second.monitorWire);
    EXPECT_EQ(second.variables.removed, std::vector<std::string>{"monitor level"});
    EXPECT_EQ(first.variables.removed.size(), 2u);
}

TEST(TwoDocuments, ClosingOneLeavesTheOtherWorking) {
    MarkedDrawing first("speed");
    // Held by pointer so that it can be destroyed while the first drawing is still in use.
    auto second = std::make_unique<MarkedDrawing>("level");
    second.reset();
    EXPECT_TRUE(first.variables.removed.empty()) << "the closed drawing's wires go without reports";
    EXPECT_EQ(first.connection->GetFromBlock(), first.start);
    first.document.DeletePrim(first.inputWire);
    EXPECT_EQ(first.variables.removed, std::vector<std::string>{"input speed"});
}

// A drawing read into a document of its own is handed to the shown one; its primitives go with their list.
TEST(TwoDocuments, SwappingDrawingsMovesThePrimitivesWithTheirList) {
    MarkedDrawing shown("speed");
    MarkedDrawing read("level");
    read.document.canvas.width = 800;
    // The names keep pointing at their own primitives: after the swap, read.data belongs to
    // shown.document and the other way round. The recorders stay with their documents.
    shown.document.SwapDrawing(read.document);
    EXPECT_EQ(shown.document.canvas.width, 800);
    EXPECT_EQ(read.document.canvas.width, 500);
    EXPECT_EQ(&read.data->GetDocument(), &shown.document);
    EXPECT_EQ(&shown.data->GetDocument(), &read.document);
    EXPECT_EQ(read.connection->GetFromBlock(), read.start);
    shown.document.DeletePrim(read.data);
    // The report reaches the shown document's recorder but carries "level", because the block and
    // its name came along with the list.
    EXPECT_EQ(shown.variables.removed, std::vector<std::string>{"input level"});
    // This destroys the primitives first built for shown, so its pointers must not be used
    // afterwards.
    read.document.ClearDocument();
    EXPECT_TRUE(read.variables.removed.empty()) << "the drawing handed back goes as a cleared one does";
    read.block->Move(1, 0);
    EXPECT_EQ(shown.routing.rerouted, std::vector<const ConnectGroupPrim*>{read.connection});
}

// Undo records and the canvas view's drag and before copies are detached copies: they may be destroyed
// after their document and must not reach it then.
TEST(TwoDocuments, CopiesOutliveTheirDocumentWithoutReachingIt) {
    // Declared outside the inner block so that the copies outlive the drawing.
    std::vector<std::unique_ptr<CadPrim>> copies;
    {
        MarkedDrawing drawing("speed");
        for (PrimNode* node = drawing.document.primList; node; node = node->next) {
            std::unique_ptr<CadPrim> copy = node->prim->Clone(drawing.document.primList);
            // Must be set while the document still exists, since it is what keeps the copy's
            // destruction from reaching back.
            copy->SetDetachedCopy(true);
            EXPECT_EQ(&copy->GetDocument(), &drawing.document);
            copies.push_back(std::move(copy));
        }
        // The copy is taken before the deletion, because afterwards there is nothing left to
        // clone. The undo buffer then owns it.
        std::unique_ptr<CadPrim> before = drawing.data->Clone(drawing.document.primList);
        drawing.document.DeletePrim(drawing.data);
        drawing.document.undoBuffer->Record(std::move(before), nullptr, nullptr, nullptr);
    }
    // Nothing is asserted here; a copy that reached for its document would touch destroyed memory
    // at this point.
    copies.clear();
}

TEST(TwoDocuments, UndoRestoresAPrimitiveForItsOwnDocument) {
    MarkedDrawing first("speed");
    MarkedDrawing second("level");
    std::unique_ptr<CadPrim> before = first.data->Clone(first.document.primList);
    first.document.DeletePrim(first.data);
    // A record holding only the earlier state describes a deletion, so Undo puts the primitive
    // back.
    first.document.undoBuffer->Record(std::move(before), nullptr, nullptr, nullptr);
    first.document.undoBuffer->Undo();
    ASSERT_NE(first.document.undoBuffer->Restored(), nullptr);
    // The restored primitive is taken from the undo buffer, because first.data still points to the
    // deleted one.
    CadPrim* restored = first.document.undoBuffer->Restored()->prim;
    EXPECT_EQ(&restored->GetDocument(), &first.document);
    EXPECT_EQ(FindPrimNode(first.document.primList, restored)->prim, restored);
    first.document.DeletePrim(restored);
    EXPECT_TRUE(second.variables.removed.empty());
}

} // namespace
