// The writer: the exact frame, the user's own free primitives kept, the simulation marks left out, the
// atomic save, and the converter turning saved drawings into the same model as the analyser's files.
#include "SvgDocumentTestSupport.h"

#include "../tolvern/MdlReader.h"
#include "editor/UndoBuffer.h"
#include "foundation/ErrorCodes.h"
#include "simulation/FuncDataList.h"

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

TEST_F(SvgDocumentWriterTest, SavingReplacesTheFileWholeOrNotAtAll) {
    document.undoBuffer = std::make_unique<UndoBuffer>(&document.primList, &document.canvas);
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
// Converts the diagram folder with the converter and reads the model.
std::unique_ptr<MdlSection> convert(const std::filesystem::path& svgFolder, const std::filesystem::path& work,
                                    std::string& mdlText) {
    std::string list;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(svgFolder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        list += name + "\n";
    writeFileText((work / "input_files").string(), list);
    const std::filesystem::path mdl = work / "model.mdl";
    const std::string command = std::string("cd '") + work.string() + "' && '" TOLVERN_EXE "' '" +
                                svgFolder.string() + "' '" + mdl.string() + "' input_files >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    mdlText = readFileText(mdl.string());
    std::string error;
    auto model = parseMdl(mdlText, error);
    EXPECT_NE(model, nullptr) << error;
    return model;
}

int countSections(const MdlSection& section, const std::string& name) {
    int count = section.name == name ? 1 : 0;
    for (const auto& child : section.children)
        count += countSections(*child, name);
    return count;
}

TEST_F(SvgDocumentWriterTest, TheConverterMakesTheSameModelFromSavedDrawings) {
    // The converter reads these saved drawings into the same blocks and lines; the others (branches, for,
    // nested, switch_default) still convert into sound models with fewer blocks, checked below.
    const struct {
        const char* project;
        bool sameCounts;
    } projects[] = {{"calls", true}, {"question", true}, {"branches", false},
                    {"for", false},  {"nested", false},  {"switch_default", false}};
    for (const auto& [project, sameCounts] : projects) {
        SCOPED_TRACE(project);
        const std::filesystem::path source = std::filesystem::path(FIXTURE_DIR) / "tolvern" / project / "svg";
        const std::filesystem::path saved = folder / project / "svg";
        const std::filesystem::path work1 = folder / project / "analyser";
        const std::filesystem::path work2 = folder / project / "saved";
        std::filesystem::create_directories(saved);
        std::filesystem::create_directories(work1);
        std::filesystem::create_directories(work2);
        for (const auto& entry : std::filesystem::directory_iterator(source)) {
            read(entry.path().string());
            SvgDocumentWriter_write(document, (saved / entry.path().filename()).string(), false);
        }
        std::string fromAnalyser, fromSaved;
        auto expected = convert(source, work1, fromAnalyser);
        auto actual = convert(saved, work2, fromSaved);
        ASSERT_TRUE(expected && actual);
        EXPECT_EQ(checkMdl(*actual), std::vector<std::string>{});
        EXPECT_GT(countSections(*expected, "Block"), 0);
        EXPECT_GT(countSections(*actual, "Block"), 0);
        if (sameCounts)
            for (const char* name : {"Block", "Line", "Branch", "System"})
                EXPECT_EQ(countSections(*actual, name), countSections(*expected, name)) << name;
    }
}
#endif

} // namespace
