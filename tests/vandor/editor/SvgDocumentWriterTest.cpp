// The writer: the exact frame, the user's own free primitives kept, the simulation marks left out, the
// atomic save, and the converter turning saved drawings into the same model as the analyser's files.
#include "SvgDocumentTestSupport.h"

#include "MdlReader.h"
#include "editor/GroupPrim.h"
#include "editor/UndoBuffer.h"
#include "foundation/ErrorCodes.h"
#include "editor/FuncDataList.h"

#include <cstdlib>
#include <regex>

namespace {

const char* const frameHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n"
                              "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\"\n"
                              "\t\"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\n\n";

class SvgDocumentWriterTest : public SvgDocumentTest {};

TEST_F(SvgDocumentWriterTest, AnEmptyDrawingIsTheFrameAlone) {
    EXPECT_EQ(SvgDocumentWriter_text(document, scratch("a.svg"), false),
              std::string(frameHead) +
                  "<svg width=\"500\" height=\"300\"\n xmlns=\"http://www.w3.org/2000/svg\" "
                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n</svg>\n");
}

TEST_F(SvgDocumentWriterTest, FreeFiguresCorneredLinesAndFramedTextsAreKept) {
    RectPrim* figure = addFigure(FigureShape_Rectangle, 10, 20, 30, 40);
    CorneredLinePrim* cornered = addCorneredLine(0, 0, 50, 60, 25, 30, CornerDirection_N);
    TextPrim* framed = addText(100, 100, "framed");
    framed->frameShape = TextFrame_Rectangle;
    LinePrim* line = addLine(1, 2, 3, 4);
    const std::string text = SvgDocumentWriter_text(document, scratch("a.svg"), false);
    const std::string expected = svgOf(*figure) + svgOf(*cornered) + svgOf(*framed) + svgOf(*line);
    EXPECT_EQ(text.substr(text.find('>', text.find("<svg")) + 2), expected + "</svg>\n");
}

// The analyser's declarations, comment boxes and links come back in the form the converter reads.
TEST_F(SvgDocumentWriterTest, AnalyserCommentsCommentBoxesAndLinksKeepTheirForm) {
    readText(
        "<svg width=\"100\" height=\"90\">\n<!--declare,static,int,x-->\n"
        "<g id=\"S2l0r0w1h1x45y96|calc|4\">\n"
        "<rect x=\"42\" y=\"83\" width=\"206\" height=\"29\" "
        "style=\"fill:greenYellow;stroke:black;stroke-width:0\"/>\n"
        "<a xlink:href=\"sub.svg\"><text x=\"45\" y=\"96\" "
        "style=\"fill:black;font-size:8pt\">body</text></a>\n"
        "</g>\n<!--behind-->\n<a xlink:href=\"sub.svg\"><text x=\"5\" y=\"9\">free</text></a>\n</svg>\n");
    const std::string text = SvgDocumentWriter_text(document, scratch("out.svg"), false);
    EXPECT_EQ(text.substr(text.find('>', text.find("<svg")) + 2),
              "<!--declare,static,int,x-->\n"
              "<g id=\"S2l0r0w1h1x45y96|calc|4\">\n"
              "\t<rect x=\"42.5\" y=\"83.5\" width=\"206\" height=\"29\"\n"
              "\t\tstyle=\"fill:greenYellow;stroke:rgb(0,0,0);stroke-width:0\" />\n"
              "\t<a xlink:href=\"sub.svg\">\n"
              "\t<text x=\"45px\" y=\"96px\"\n"
              "\t\tstyle=\"fill:rgb(0,0,0);font-family:Arial;font-size:8pt;text-anchor:start\">body</text>\n"
              "\t</a>\n"
              "</g>\n<!--behind-->\n"
              "\t<g>\n\t<a xlink:href=\"sub.svg\">\n"
              "\t<text x=\"5px\" y=\"9px\"\n"
              "\t\tstyle=\"fill:rgb(0,0,0);font-family:Arial;font-size:8pt;text-anchor:start\">free</text>\n"
              "\t</a>\n\t</g>\n"
              "</svg>\n");
    // Read again, the free text's g becomes a group of its own; from then on the file writes the same.
    const std::string saved = scratch("out.svg");
    writeFileText(saved, text);
    read(saved);
    const std::string second = SvgDocumentWriter_text(document, saved, false);
    EXPECT_EQ(second.substr(0, second.find("<g id=\"\">")), text.substr(0, text.find("\t<g>")));
    writeFileText(saved, second);
    read(saved);
    EXPECT_EQ(SvgDocumentWriter_text(document, saved, false), second);
}

// The comment that closes a variable's initialiser stays between the initialiser's boxes and the
// statement's, where the converter looks for it.
TEST_F(SvgDocumentWriterTest, AnInitialisersClosingCommentStaysBetweenItsBoxesAndTheStatements) {
    const std::string box = "<rect x=\"142\" y=\"101\" width=\"30\" height=\"21\" "
                            "style=\"fill:white;stroke:black;stroke-width:1\"/>\n";
    readText("<svg width=\"100\" height=\"90\">\n<!--declare,static,int,x-->\n"
             "<g id=\"S2l1r0w1h1x135y96|calc|3\">\n" +
             box +
             "</g>\n<!--initialized,x-->\n"
             "<g id=\"S4l1r0w1h1x135y149|calc|3\">\n" +
             box + "</g>\n</svg>\n");
    const std::string text = SvgDocumentWriter_text(document, scratch("out.svg"), false);
    const size_t declared = text.find("<!--declare,static,int,x-->\n<g id=\"S2l1r0w1h1x135y96|calc|3\">");
    const size_t closed = text.find("<!--initialized,x-->\n<g id=\"S4l1r0w1h1x135y149|calc|3\">");
    ASSERT_NE(declared, std::string::npos);
    ASSERT_NE(closed, std::string::npos);
    EXPECT_LT(declared, closed);
}

// The diagram of "void h(void) { int a = 3; }" in the block-model form with its connection drawn before
// the variable's box: the comment closing the initialiser is the file's last element.
const char* const initialiserLast =
    "<svg width=\"225\" height=\"245\">\n<!--declare,auto,int,a-->\n"
    "<g id=\"S2l0r1w1h1x45y96|s|0\">\n"
    "<rect x=\"52\" y=\"101\" width=\"30\" height=\"21\" style=\"fill:yellow; stroke:black;stroke-width:1\"/>\n"
    "<text x=\"67\" y=\"111\" style=\"fill:black;font-size:8pt;text-anchor:middle\">3</text>\n"
    "<text x=\"67\" y=\"133\" style=\"fill:black;font-size:8pt;text-anchor:middle\">Cste</text>\n"
    "</g>\n"
    "<g id=\"L4S2a1p0S3a0p0\">\n"
    "<line x1=\"82\" y1=\"112\" x2=\"142\" y2=\"112\" style=\"fill:none;stroke:black;stroke-width:1\"/>\n"
    "<polygon style=\"fill:green;stroke:black;stroke-width:3\"\n points=\"142,112 136,109 136,115\"/>\n"
    "</g>\n"
    "<g id=\"S3l1r0w1h1x135y96|s|0\">\n"
    "<rect x=\"142\" y=\"101\" width=\"30\" height=\"21\" style=\"fill:white; stroke:black;stroke-width:1\"/>\n"
    "<text x=\"157\" y=\"115\" style=\"fill:black;font-size:8pt;text-anchor:middle\">a</text>\n"
    "<text x=\"157\" y=\"133\" style=\"fill:black;font-size:8pt;text-anchor:middle\">CallVar</text>\n"
    "</g>\n<!--initialized,a-->\n</svg>\n";

// Comments behind the last group stay behind it, where the converter takes the initialiser's boxes to end.
TEST_F(SvgDocumentWriterTest, CommentsBehindTheLastGroupStayBehindIt) {
    readText(initialiserLast);
    const std::string saved = scratch("out.svg");
    const std::string text = SvgDocumentWriter_text(document, saved, false);
    EXPECT_EQ(text.substr(text.find('>', text.find("<svg")) + 2),
              "<!--declare,auto,int,a-->\n"
              "<g id=\"S2l0r1w1h1x45y96|s|0\">\n"
              "\t<rect x=\"52.5\" y=\"101.5\" width=\"30\" height=\"21\"\n"
              "\t\tstyle=\"fill:rgb(255,255,0);stroke:rgb(0,0,0);stroke-width:1\" />\n"
              "\t<text x=\"67px\" y=\"111px\"\n"
              "\t\tstyle=\"fill:rgb(0,0,0);font-family:Arial;font-size:8pt;text-anchor:middle\">3</text>\n"
              "\t<text x=\"67px\" y=\"133px\"\n"
              "\t\tstyle=\"fill:rgb(0,0,0);font-family:Arial;font-size:8pt;text-anchor:middle\">Cste</text>\n"
              "</g>\n"
              "<g id=\"L4S2a1p0S3a0p0\">\n"
              "\t<line x1=\"82.5\" y1=\"112.5\" x2=\"142.5\" y2=\"112.5\"\n"
              "\t\tstyle=\"fill:none;stroke:rgb(0,0,0);stroke-width:1\"/>\n"
              "\t<polygon points=\"142.5,112.5 136.5,109.5 136.5,115.5 \"\n"
              "\t\tstyle=\"fill:rgb(0,63,0);stroke:rgb(0,0,0);stroke-width:3\" />\n"
              "</g>\n"
              "<g id=\"S3l1r0w1h1x135y96|s|0\">\n"
              "\t<rect x=\"142.5\" y=\"101.5\" width=\"30\" height=\"21\"\n"
              "\t\tstyle=\"fill:rgb(255,255,255);stroke:rgb(0,0,0);stroke-width:1\" />\n"
              "\t<text x=\"157px\" y=\"115px\"\n"
              "\t\tstyle=\"fill:rgb(0,0,0);font-family:Arial;font-size:8pt;text-anchor:middle\">a</text>\n"
              "\t<text x=\"157px\" y=\"133px\"\n"
              "\t\tstyle=\"fill:rgb(0,0,0);font-family:Arial;font-size:8pt;text-anchor:middle\">CallVar</text>\n"
              "</g>\n"
              "<!--initialized,a-->\n"
              "</svg>\n");
    // Read back and saved again, the file stays as it is.
    writeFileText(saved, text);
    read(saved);
    EXPECT_EQ(SvgDocumentWriter_text(document, saved, false), text);
}

TEST_F(SvgDocumentWriterTest, SimulationMarksAreLeftOut) {
    addLine(1, 2, 3, 4);
    RectPrim* monitor = addFigure(FigureShape_Monitor, 10, 20, 32, 20);
    TextPrim* data = addText(100, 100, "Data");
    data->frameShape = TextFrame_Rectangle;
    CorneredLinePrim* wire = addCorneredLine(0, 0, 50, 60, 25, 30, CornerDirection_N);
    wire->markDataText = data;
    wire->markFigure = monitor;
    const std::string text = SvgDocumentWriter_text(document, scratch("a.svg"), false);
    EXPECT_EQ(text.find("Data"), std::string::npos);
    EXPECT_EQ(text.find("<rect"), std::string::npos);
    EXPECT_NE(text.find("<line"), std::string::npos);
    wire->markDataText = nullptr;
    wire->markFigure = nullptr;
}

// The figure tool's round rectangle has the monitor's shape; wired to nothing it is the user's own.
TEST_F(SvgDocumentWriterTest, AnUnwiredRoundRectangleIsKept) {
    addFigure(FigureShape_Monitor, 10, 20, 32, 20);
    const std::string saved = scratch("round.svg");
    const std::string text = SvgDocumentWriter_text(document, saved, false);
    EXPECT_NE(text.find("<rect x=\"10.5\" y=\"20.5\" width=\"32\" height=\"20\" rx=\"10\" ry=\"10\""),
              std::string::npos)
        << text;
    writeFileText(saved, text);
    read(saved);
    EXPECT_EQ(SvgDocumentWriter_text(document, saved, false), text);
}

TEST_F(SvgDocumentWriterTest, SavingReplacesTheFileWholeOrNotAtAll) {
    document.undoBuffer = std::make_unique<UndoBuffer>(document);
    addLine(1, 2, 3, 4);
    const std::string target = scratch("drawing.svg");
    writeFileText(target, "old");
    SvgDocumentWriter_write(document, target, false);
    EXPECT_EQ(readFileText(target), SvgDocumentWriter_text(document, target, false));
    EXPECT_FALSE(document.undoBuffer->IsModified());

    // A target that cannot be replaced reports the error and leaves nothing behind.
    const std::string blocked = scratch("blocked.svg");
    std::filesystem::create_directories(std::filesystem::path(blocked) / "inside");
    int code = 0;
    try {
        SvgDocumentWriter_write(document, blocked, false);
    } catch (const Except3_Error& error) {
        code = error.code();
    }
    EXPECT_EQ(code, FileX_Err_CannotWriteOpen);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 2); // drawing.svg and the blocking folder
}

TEST_F(SvgDocumentWriterTest, MarksOfAReadDrawingDoNotReachTheFile) {
    const std::string diagram = std::string(FIXTURE_DIR) + "/tolvern/branches/svg/calc_main.svg";
    read(diagram);
    const std::string plain = SvgDocumentWriter_text(document, scratch("a.svg"), false);
    FuncDataList marks;
    auto* record = new FuncData(diagram);
    record->AddDataMark(40, 200);
    record->AddMonitorMark(300, 40);
    record->AddWire(40, 216, 120, 216, 0, -1);
    record->AddWire(300, 50, 200, 50, -1, 0);
    marks.Add(record);
    SvgReadOptions options;
    options.funcDataList = &marks;
    read(diagram, options);
    EXPECT_EQ(primsOfType<CorneredLinePrim>(PrimType_CorneredLine).size(), 2u);
    EXPECT_EQ(SvgDocumentWriter_text(document, scratch("a.svg"), false), plain);
    document.ClearDocument();
}

#ifdef TOLVERN_EXE
namespace fs = std::filesystem;

// Runs a shell command line in a folder, its output into a log there; the exit status.
int runIn(const fs::path& folder, const std::string& command) {
    return std::system(("cd '" + folder.string() + "' && " + command + " >>run.log 2>&1").c_str());
}

std::vector<std::string> namesIn(const fs::path& folder, const std::string& extension) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int countSections(const MdlSection& section, const std::string& name) {
    int count = section.name == name ? 1 : 0;
    for (const auto& child : section.children)
        count += countSections(*child, name);
    return count;
}

// Converts every diagram of the folder into one model, working in `work`; the model's text.
std::string convert(const fs::path& svgFolder, const fs::path& work) {
    fs::create_directories(work);
    std::string list;
    for (const std::string& name : namesIn(svgFolder, ".svg"))
        list += name + "\n";
    writeFileText((work / "input_files").string(), list);
    EXPECT_EQ(runIn(work, "'" TOLVERN_EXE "' '" + svgFolder.string() + "' model.mdl input_files"), 0)
        << readFileText((work / "run.log").string());
    return readFileText((work / "model.mdl").string());
}

// The model without the lines that tell when it was made, and without block positions: a polygon of odd
// width is one pixel wider once saved.
std::string comparable(const std::string& model) {
    static const std::regex varying("^ *(Created|LastModifiedDate|Position) .*\n", std::regex::multiline);
    return std::regex_replace(model, varying, "");
}

// Two model texts line by line: the first line that differs, rather than two whole models.
void expectSameLines(const std::string& actual, const std::string& expected) {
    std::istringstream a(actual), e(expected);
    std::string lineA, lineE;
    for (int number = 1;; ++number) {
        const bool moreA = bool(std::getline(a, lineA)), moreE = bool(std::getline(e, lineE));
        if (!moreA && !moreE)
            return;
        if (moreA != moreE || lineA != lineE) {
            ADD_FAILURE() << "line " << number << ": \"" << lineA << "\" where \"" << lineE
                          << "\" was expected";
            return;
        }
    }
}

class SavedDiagramsConvertTest : public SvgDocumentWriterTest {
protected:
    // Opens each diagram of the folder and saves it in place, as a user does; then converts the saved
    // diagrams and the originals, and expects the same model.
    void expectSameModelOnceSaved(const fs::path& diagrams, const fs::path& work) {
        const fs::path saved = work / "saved";
        fs::create_directories(saved);
        // The analyser's lists of variables and enumerators of the file stay beside the diagrams, as a saved
        // drawing leaves them.
        for (const char* extension : {".svg", ".globals", ".enumerators"})
            for (const std::string& name : namesIn(diagrams, extension))
                fs::copy_file(diagrams / name, saved / name);
        for (const std::string& name : namesIn(saved, ".svg")) {
            read((saved / name).string());
            SvgDocumentWriter_write(document, (saved / name).string(), false);
        }
        const std::string expected = convert(diagrams, work / "from_analyser");
        const std::string actual = convert(saved, work / "from_saved");
        std::string error;
        auto expectedModel = parseMdl(expected, error);
        ASSERT_NE(expectedModel, nullptr) << error;
        auto actualModel = parseMdl(actual, error);
        ASSERT_NE(actualModel, nullptr) << error;
        EXPECT_EQ(checkMdl(*actualModel), std::vector<std::string>{});
        EXPECT_GT(countSections(*actualModel, "Block"), 0);
        for (const char* section : {"Block", "Line", "Branch", "System", "Annotation"})
            EXPECT_EQ(countSections(*actualModel, section), countSections(*expectedModel, section))
                << section;
        expectSameLines(comparable(actual), comparable(expected));
    }
};

TEST_F(SavedDiagramsConvertTest, TheConverterMakesTheSameModelFromSavedDrawings) {
    int projects = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(FIXTURE_DIR) / "tolvern")) {
        if (!fs::is_directory(entry.path() / "svg"))
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        expectSameModelOnceSaved(entry.path() / "svg", folder / entry.path().filename());
        ++projects;
    }
    EXPECT_GE(projects, 12);
}

// A saved diagram whose last element closes an initialiser converts as the analyser's file did.
TEST_F(SavedDiagramsConvertTest, ADiagramEndingInAnInitialisersCommentConvertsTheSameOnceSaved) {
    const fs::path diagrams = folder / "initialiser" / "svg";
    fs::create_directories(diagrams);
    writeFileText((diagrams / "s_h.svg").string(), initialiserLast);
    expectSameModelOnceSaved(diagrams, folder / "initialiser");
}

#ifdef KELVANE_EXE
// The analyser's diagrams of the project's C programs as it draws them today, not only the committed ones.
TEST_F(SavedDiagramsConvertTest, FreshAnalyserDiagramsReadAndConvertTheSameOnceSaved) {
    const fs::path sources = fs::path(FIXTURE_DIR) / "kelvane" / "corpus";
    const fs::path model = folder / "corpus";
    fs::create_directories(model / "WORK");
    fs::create_directories(model / "SVG");
    writeFileText((model / "corpus.bm").string(),
                  "[modelName]\nName=corpus\n[modelFolder]\nDir=" + folder.string() +
                      "\n[Disp Format]\nFSimulink=off\n[branch off link]\npermition=on\n");
    for (const std::string& source : namesIn(sources, ".c"))
        ASSERT_EQ(runIn(folder, "gcc -E -C -P -I '" + sources.string() + "' '" + (sources / source).string() +
                                    "' -o '" + (model / "WORK" / source).string() + "'"),
                  0);
    // The analyser keeps its hand-off files in its current folder.
    runIn(folder, "'" KELVANE_EXE "' -b '" + (model / "corpus.bm").string() + "' ALL -p -n");
    ASSERT_TRUE(fs::exists(folder / "__vandor_return.txt")) << readFileText((folder / "run.log").string());
    const std::vector<std::string> diagrams = namesIn(model / "SVG", ".svg");
    ASSERT_GT(diagrams.size(), 50u);

    // Every fresh diagram reads with its groups: block and connection groups as many as the file has.
    const std::regex blockId("<g id=\"[ASPVRC][0-9]"), connectionId("<g id=\"[LO][0-9]");
    auto count = [](const std::string& text, const std::regex& pattern) {
        return int(
            std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
    };
    for (const std::string& name : diagrams) {
        SCOPED_TRACE(name);
        const std::string text = readFileText((model / "SVG" / name).string());
        read((model / "SVG" / name).string());
        int blocks = 0, connections = 0;
        for (GroupPrim* group : primsOfType<GroupPrim>(PrimType_Group)) {
            blocks += group->kind == GroupKind_Block;
            connections += group->kind == GroupKind_Connection;
        }
        EXPECT_EQ(blocks, count(text, blockId));
        EXPECT_EQ(connections, count(text, connectionId));
    }
    expectSameModelOnceSaved(model / "SVG", folder / "converted");
}
#endif
#endif

} // namespace
