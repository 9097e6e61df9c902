// Drawing files made to break the reader: a line end on two texts at one spot, paths that are no regular
// file of drawing size, and groups nested without end.
#include "SvgDocumentTestSupport.h"

#include "editor/DiagramLinking.h"
#include "editor/GroupPrim.h"
#include "editor/LinePrim.h"
#include "editor/RecordingPainter.h"
#include "editor/RectPrim.h"
#include "editor/TextPrim.h"
#include "foundation/ErrorCodes.h"

#include <sys/stat.h>

namespace {

class HostileDrawingTest : public SvgDocumentTest {
protected:
    std::string fixture(const std::string& name) const {
        return std::string(FIXTURE_DIR) + "/vandor/editor/hostile/" + name;
    }

    // The error the reader reports for path, with its message; code 0 when it reads.
    std::pair<int, std::string> readError(const std::string& path) {
        // Only Except3_Error is turned into a result. Any other exception leaves the function and
        // fails the test.
        try {
            SvgDocumentReader_read(document, path, {});
        } catch (const Except3_Error& error) {
            return {error.code(), std::string(error.msg().message())};
        }
        return {0, ""};
    }
};

TEST_F(HostileDrawingTest, ALineEndOnTwoTextsAtOneSpotLinksToTheTopOneOnly) {
    // The fixture holds two texts and one line whose end 2 lies at the centre of their frames, so
    // both are candidates for the link.
    read(fixture("line-end-on-two-texts.svg"));
    auto texts = primsOfType<TextPrim>(PrimType_Text);
    auto lines = primsOfType<LinePrim>(PrimType_Line);
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_EQ(lines.size(), 1u);
    int cx, cy;
    texts[0]->FrameCentre(cx, cy);
    ASSERT_EQ(lines[0]->EndPoint(2), (DevicePoint{cx, cy})) << "the fixture's line must end on the texts";
    LinkLineEnds(document);
    // The later text in the list wins. The losing text must keep no record of the line, since a
    // record on both sides would outlive the line in one of them.
    EXPECT_EQ(lines[0]->GetLinkedPrim(2), texts[1]);
    EXPECT_TRUE(texts[0]->attachedLines.empty());
    ASSERT_EQ(texts[1]->attachedLines.size(), 1u);
    // Deleting the line must leave no text holding it: the texts' own deletion reads their records.
    document.DeletePrim(lines[0]);
    EXPECT_TRUE(texts[1]->attachedLines.empty());
    document.ClearDocument();
}

TEST_F(HostileDrawingTest, RelinkingALineEndDropsItsEarlierText) {
    auto* first = add(new TextPrim(document));
    auto* second = add(new TextPrim(document));
    // The second text is moved away from the first, so this case is about linking twice and not
    // about texts in one place.
    second->x = 300;
    LinePrim* line = addLine(0, 0, 10, 10);
    first->Link(1, line, 2);
    // The line has room for one target at each end. Linking end 2 again must therefore also remove
    // the record in the first text, or that text would still point to the line after it is
    // deleted.
    second->Link(1, line, 2);
    EXPECT_EQ(line->GetLinkedPrim(2), second);
    EXPECT_TRUE(first->attachedLines.empty());
    document.DeletePrim(line);
    EXPECT_TRUE(second->attachedLines.empty());
}

TEST_F(HostileDrawingTest, OnlyRegularFilesOfDrawingSizeAreRead) {
    // Opening a named pipe for reading normally blocks until something opens it for writing. A
    // reader that opened the path before looking at its kind would hang the test here.
    const std::string fifo = scratch("pipe.svg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = scratch("large.svg");
    // The comma expression writes the file first and then yields its path. Resizing then stretches
    // it to one byte over the limit without the test having to write that much.
    std::filesystem::resize_file((writeFileText(large, "<svg>"), large), SvgDocumentReader_sizeLimit + 1);
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {"/dev/zero", "because it is not a regular file."},
        {fifo, "because it is not a regular file."},
        {folder.string(), "because it is not a regular file."},
        {large, "because it is too large for a drawing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        document.ClearDocument();
        // This line is the witness for a failed read. If the reader cleared the drawing before
        // refusing the file, the count below would be 0.
        addLine(0, 0, 5, 5);
        const auto [code, message] = readError(c.path);
        EXPECT_EQ(code, FileX_Err_CannotReadOpen);
        EXPECT_EQ(message, "Cannot open " + c.path + ", " + c.why);
        EXPECT_EQ(prims().size(), 1u) << "the drawing stays as it was";
    }
}

TEST_F(HostileDrawingTest, AnImageThatIsNoRegularFileDrawsNothing) {
    const std::string fifo = scratch("picture.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Besides the pipe, /dev/zero would supply bytes without end, and a folder has no picture to
    // read.
    for (const std::string& image : {fifo, std::string("/dev/zero"), folder.string()}) {
        SCOPED_TRACE(image);
        readText("<?xml version=\"1.0\"?>\n<svg width=\"640\" height=\"480\">\n<image x=\"1\" y=\"2\" "
                 "width=\"30\" height=\"40\" xlink:href=\"" + image + "\"/>\n</svg>\n");
        auto figures = primsOfType<RectPrim>(PrimType_Figure);
        ASSERT_EQ(figures.size(), 1u);
        // Reading the picture of a named pipe would wait for a writer for ever.
        RecordingPainter painter;
        // Nothing is compared after the drawing. The test passes when Draw returns without an
        // error.
        figures[0]->Draw(painter, 100, false);
    }
}

TEST_F(HostileDrawingTest, GroupsNestedWithoutEndReadAsOne) {
    // Each level holds a line; the innermost an arrow head too.
    std::string body;
    // Every level opens a group with a horizontal line from x 0 to 50 at its own height, and the
    // end tags follow in a loop of their own. The elements are therefore 5000 deep, which is a
    // strain on a reader that calls itself for each level.
    const int levels = 5000;
    for (int i = 0; i < levels; ++i)
        body +=
            "<g><line x1=\"0\" y1=\"" + std::to_string(i) + "\" x2=\"50\" y2=\"" + std::to_string(i) + "\"/>";
    body += "<line x1=\"20\" y1=\"0\" x2=\"25\" y2=\"5\"/><line x1=\"20\" y1=\"0\" x2=\"25\" y2=\"-5\"/>";
    for (int i = 0; i < levels; ++i)
        body += "</g>";
    readText("<?xml version=\"1.0\"?>\n<svg width=\"640\" height=\"480\">\n" + body + "\n</svg>\n");
    // No line and no group is left, and the last check finds one primitive, so the whole nest has
    // been folded into it.
    EXPECT_EQ(primsOfType<LinePrim>(PrimType_Line).size(), 0u);
    auto groups = primsOfType<GroupPrim>(PrimType_Group);
    // All lines are horizontal: the outermost group becomes one cornered line.
    EXPECT_EQ(groups.size(), 0u);
    EXPECT_EQ(prims().size(), 1u);
}

TEST_F(HostileDrawingTest, CoordinatesNearTheIntLimitsAreClampedOnReading) {
    read(fixture("coordinates-near-int-limits.svg"));
    const int limit = SvgDocumentReader_numberLimit;
    EXPECT_EQ(document.canvas.width, limit);
    // Clamping keeps the sign: a number too far below zero becomes -limit and not limit.
    EXPECT_EQ(document.canvas.height, -limit);
    auto lines = primsOfType<LinePrim>(PrimType_Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->x1, limit);
    EXPECT_EQ(lines[0]->y1, -limit);
    EXPECT_EQ(lines[0]->x2, limit);
    EXPECT_EQ(lines[0]->width, limit);
    auto figures = primsOfType<RectPrim>(PrimType_Figure);
    ASSERT_EQ(figures.size(), 4u);
    EXPECT_EQ(figures[0]->geometry.x, limit);
    EXPECT_EQ(figures[0]->geometry.w, limit);
    // A stored width can exceed the limit even though the numbers read are clamped. The limit must
    // leave room in an int for sums such as this one.
    EXPECT_EQ(figures[1]->geometry.w, 2 * limit + 1);
    auto texts = primsOfType<TextPrim>(PrimType_Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->x, limit);
    // Painting at every zoom and linking compute with these values without overflowing.
    for (int zoom : {25, 100, 400}) {
        RecordingPainter painter;
        for (CadPrim* prim : prims())
            prim->Draw(painter, zoom, false);
        EXPECT_FALSE(painter.calls.empty());
    }
    // The links are not compared. The call only has to get through the extreme coordinates.
    LinkLineEnds(document);
}

} // namespace
