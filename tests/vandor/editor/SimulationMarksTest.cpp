// Marks kept for a drawing file come back when the file is read again, tied to the connection they sit on.
#include "SvgDocumentTestSupport.h"

#include "editor/BlockGroupPrim.h"
#include "editor/FuncDataList.h"

namespace {

// Block V1 stands above block S2, and connection L3 runs straight down between them at x 40 from y
// 180 to 300. The groups are read in this order, so the tests find V1 at index 0 and the
// connection at index 2. V1 also holds the only text of the drawing itself.
const char* const diagram = "<svg width=\"400\" height=\"400\">\n"
                            "<g id=\"V1\"><rect x=\"0\" y=\"150\" width=\"80\" height=\"30\"/>"
                            "<text x=\"40\" y=\"170\">x</text></g>\n"
                            "<g id=\"S2\"><rect x=\"0\" y=\"300\" width=\"80\" height=\"30\"/></g>\n"
                            "<g id=\"L3V1a0p0S2a0p0\"><line x1=\"40\" y1=\"180\" x2=\"40\" y2=\"300\"/>"
                            "<polygon points=\"40,300 37,294 43,294\"/></g>\n</svg>\n";

class SimulationMarksTest : public SvgDocumentTest {
protected:
    // Reads the diagram with one record of marks on offer. The record must be in the list before
    // the text is read, because the reader places the marks while it builds the document. It is
    // applied only if its path is that of the file being read, which is scratch("in.svg") here.
    // Callers create it with new and do not delete it.
    void readWithMarks(FuncData* record) {
        marks.Add(record);
        SvgReadOptions options;
        options.funcDataList = &marks;
        readText(diagram, options);
    }
    void TearDown() override {
        // The list is a member of this class and so is destroyed before the members of the base
        // classes. Clearing here empties the document while the list still exists.
        document.ClearDocument();
        SvgDocumentTest::TearDown();
    }
    FuncDataList marks;
};

TEST_F(SimulationMarksTest, ADataMarkComesBackOnItsConnection) {
    auto* record = new FuncData(scratch("in.svg"));
    record->AddDataMark(40, 200);
    record->AddMonitorMark(200, 100);
    // The numbers are the two ends, then the index of the data mark and that of the monitor mark.
    // An index of -1 means none, so this wire belongs to data mark 0 and leaves the monitor
    // unattached. Its first end, 40,216, lies on the connection.
    record->AddWire(40, 216, 120, 216, 0, -1);
    readWithMarks(record);
    auto wires = primsOfType<CorneredLinePrim>(PrimType_CorneredLine);
    auto texts = primsOfType<TextPrim>(PrimType_Text);
    auto figures = primsOfType<RectPrim>(PrimType_Figure);
    // The sizes are asserted, not just expected, because the elements are indexed below. The two
    // texts are the diagram's own x and, after it, the new mark.
    ASSERT_EQ(wires.size(), 1u);
    ASSERT_EQ(texts.size(), 2u);
    const TextPrim* data = texts[1];
    EXPECT_EQ(data->text, "Data");
    EXPECT_EQ(data->x, 40);
    EXPECT_EQ(data->y, 200);
    EXPECT_EQ(data->frameShape, TextFrame_Rectangle);
    EXPECT_EQ(data->fontName, "Arial");
    const RectPrim* monitor = figures.back();
    EXPECT_EQ(monitor->shape, FigureShape_Monitor);
    EXPECT_EQ(monitor->fillColor, 0xFF8080u);
    const Rect monitorBox{200, 100, 32, 20};
    EXPECT_TRUE(Rect_isEqual(&monitor->geometry, &monitorBox));
    const CorneredLinePrim* wire = wires[0];
    // A wire is stored without a bend, so the reader puts it halfway between the ends: (40 + 120)
    // / 2 = 80, with y unchanged at 216.
    EXPECT_EQ(wire->tx, 80);
    EXPECT_EQ(wire->ty, 216);
    EXPECT_TRUE(wire->autoCentre);
    EXPECT_EQ(wire->markDataText, data);
    EXPECT_EQ(wire->markFigure, nullptr);
    auto groups = primsOfType<GroupPrim>(PrimType_Group);
    // The wire remembers the line it touches, the first child of the connection, and the block
    // that the connection starts from, V1 and not S2.
    EXPECT_EQ(wire->markLine, groups[2]->children[0]);
    EXPECT_EQ(wire->markBlock, groups[0]);
    EXPECT_FALSE(wire->markRole);
    // The list ends with the wires, the data texts and the monitor figures.
    const auto all = prims();
    EXPECT_EQ(all[all.size() - 3], wire);
    EXPECT_EQ(all[all.size() - 2], data);
    EXPECT_EQ(all[all.size() - 1], monitor);
}

// A wire is tied to the connection under either of its ends: a mark drawn from its text has its second
// end on the connection. A wire with neither end on a connection stays untied.
TEST_F(SimulationMarksTest, AWireIsTiedByEitherEnd) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        int dataMark, monitorMark;
        bool tied;
    };
    // The connection covers x 40 from y 180 to 300, so 40,216 is on it, while 120,216 and 300,216
    // are beside it. The first two cases are the same wire with its ends swapped and must give the
    // same ties.
    const Case cases[] = {
        {"first end on the connection", 40, 216, 120, 216, 0, -1, true},
        {"drawn from its text: the second end on the connection", 120, 216, 40, 216, 0, -1, true},
        {"neither end on a connection", 120, 216, 300, 216, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the list and the document start empty in each case, so a wire left from the case
        // before can't be counted towards the one expected.
        marks.Clear();
        document.ClearDocument();
        auto* record = new FuncData(scratch("in.svg"));
        record->AddDataMark(120, 200);
        record->AddMonitorMark(200, 250);
        record->AddWire(c.x1, c.y1, c.x2, c.y2, c.dataMark, c.monitorMark);
        readWithMarks(record);
        auto wires = primsOfType<CorneredLinePrim>(PrimType_CorneredLine);
        ASSERT_EQ(wires.size(), 1u);
        const CorneredLinePrim* wire = wires[0];
        auto groups = primsOfType<GroupPrim>(PrimType_Group);
        // An untied wire is still created; only its links to a line and a block stay null.
        if (!c.tied) {
            EXPECT_EQ(wire->markLine, nullptr);
            EXPECT_EQ(wire->markBlock, nullptr);
            continue;
        }
        EXPECT_EQ(wire->markLine, groups[2]->children[0]);
        EXPECT_EQ(wire->markBlock, groups[0]);
        EXPECT_FALSE(wire->markRole);
    }
}

TEST_F(SimulationMarksTest, MarksOfAnotherFileStayAway) {
    // The position would fit the connection, so only the differing path can keep the mark out. The
    // one text left is the diagram's own.
    auto* record = new FuncData(scratch("other.svg"));
    record->AddDataMark(40, 200);
    readWithMarks(record);
    EXPECT_TRUE(primsOfType<CorneredLinePrim>(PrimType_CorneredLine).empty());
    EXPECT_EQ(primsOfType<TextPrim>(PrimType_Text).size(), 1u);
}

TEST_F(SimulationMarksTest, IndicesNamingNoMarkAreIgnored) {
    auto* record = new FuncData(scratch("in.svg"));
    // The record has no marks at all, so even index 0 names nothing, just like the indices that
    // are too large or negative. The wires are still created, and they get no block although their
    // first end lies on the connection.
    record->AddWire(40, 216, 120, 216, 3, 7);
    record->AddWire(40, 216, 120, 216, -5, 0);
    readWithMarks(record);
    auto wires = primsOfType<CorneredLinePrim>(PrimType_CorneredLine);
    ASSERT_EQ(wires.size(), 2u);
    for (const CorneredLinePrim* wire : wires) {
        EXPECT_EQ(wire->markDataText, nullptr);
        EXPECT_EQ(wire->markFigure, nullptr);
        EXPECT_EQ(wire->markBlock, nullptr);
    }
}

} // namespace
