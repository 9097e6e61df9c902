// The element texts of the primitives, framed as a drawing file, against a fixture that the SVG reader's
// tests can read as well.
#include "EditorTestSupport.h"

#include "editor/BlockGroupS.h"
#include "editor/BlockGroupV.h"
#include "editor/ConnectGroupPrim.h"

#include <QFile>
#include <QXmlStreamReader>

#include <fstream>
#include <sstream>

namespace {

class ElementTextFixtureTest : public EditorTest {
protected:
    // The pointer has the concrete group type, so a test can pass it straight to SetParent. The id
    // text goes in unescaped; escaping is left to the writing.
    template <class G> G* group(const std::string& idText) {
        G* g = add(new G(document));
        g->idText = idText;
        return g;
    }
};

// Binary mode keeps the line ends as they are stored, because the comparison is byte for byte. A
// fixture that cannot be opened gives an empty string, so the test then fails in the comparison
// and not here.
std::string readFixture(const char* name) {
    std::ifstream in(std::string(FIXTURE_DIR) + "/vandor/editor/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ElementTextFixtureTest, EveryKindWritesTheFixturesElements) {
    document.canvas.width = 400;
    document.canvas.height = 260;

    auto* start = group<BlockGroupS>("S1|src/a.c|12");
    RectPrim* box = addFigure(FigureShape_Rectangle, 10, 10, 100, 40);
    box->SetParent(start);
    // The & and < here, the link with <1>, the quoted group id and the & in the image path put
    // characters that XML reserves into text content as well as attributes.
    TextPrim* statement = addText(20, 35, "x = a & b < c");
    statement->SetFrameShape(TextFrame_None);
    statement->SetParent(start);

    auto* wire = group<ConnectGroupPrim>("L2S1a0p0V3a0p0");
    LinePrim* segment = addLine(60, 50, 60, 100);
    segment->shape2 = LineShape_Arrow;
    segment->SetParent(wire);

    auto* variable = group<BlockGroupV>("V3|src/a.c|13");
    TextPrim* level = addText(40, 120, "level");
    level->anchor = TextAnchor_Middle;
    level->fillColor = Color_rgb(255, 255, 200);
    level->SetParent(variable);

    TextPrim* link = addText(200, 30, "next page");
    link->SetFrameShape(TextFrame_None);
    link->linkUrl = "/d/sub/f<1>.svg";
    link->textColor = Color_rgb(0, 0, 255);

    LinePrim* ends = addLine(200, 60, 300, 60);
    ends->shape1 = LineShape_Circle;
    ends->shape2 = LineShape_Arrow;
    ends->dashed = true;

    auto* plain = group<GroupPrim>("grp&\"1\"");
    CorneredLinePrim* corner = addCorneredLine(200, 100, 320, 160, 260, 130, CornerDirection_Z);
    corner->SetParent(plain);
    RectPrim* ellipse = addFigure(FigureShape_Ellipse, 330, 100, 40, 30);
    ellipse->opacity = 25;
    ellipse->SetParent(plain);
    RectPrim* picture = addFigure(FigureShape_Image, 200, 180, 64, 48);
    picture->imagePath = "/d/img/p&q.png";
    picture->SetParent(plain);

    // The prologue is part of the compared text, so its blank lines and the tab must match the
    // fixture exactly.
    std::string svg = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n"
                      "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\"\n"
                      "\t\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\n\n";
    SvgOut_printf(svg,
                  "<svg width=\"%d\" height=\"%d\"\n xmlns=\"http://www.w3.org/2000/svg\" "
                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n",
                  document.canvas.width, document.canvas.height);
    // Only the top-level primitives are listed. A group writes its own children, so naming box or
    // segment here would write them twice.
    for (const CadPrim* prim :
         std::initializer_list<const CadPrim*>{start, wire, variable, link, ends, plain})
        prim->WriteSvg(svg, "/d/main.svg", false);
    svg += "</svg>\n";

    EXPECT_EQ(svg, readFixture("primitive-elements.svg"));

    // Equal text alone would not show that the fixture is well-formed. The reader also stops at
    // its first error, which is why hasError is checked after the loop.
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    int elements = 0;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            ++elements;
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // The count takes in the svg root and nested elements at every depth.
    EXPECT_EQ(elements, 28);
}

} // namespace
