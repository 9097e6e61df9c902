/*
 * Checks that a model's settings survive being written to a text file and read back. The settings
 * returned by pumpModel and the exact text in newModelText form a pair: one test compares them in
 * memory, and another uses the text to show that a refused write left the earlier file alone. The
 * other tests give the reader awkward input, such as a missing path, a device or an outline count
 * far beyond the lines present, and pin how outline text is split and joined and which model names
 * pass.
 */
#include "workbench/ModelSettingsFile.h"

#include "WorkbenchTestSupport.h"

namespace {

// Compared as a whole, so section order, key spelling and the final newline all count. An outline
// that was never set still comes out as one empty line (line=1, outline0=), and a switch that is
// off is written as permition=off together with prohibition=on.
const char* const newModelText = "[modelName]\nNAME=pump\n[modelFolder]\nDIR=/data/models\n"
                                 "[sourceFolder]\nDIR=/data/src\n[simulinkModelFolder]\nDIR=\n"
                                 "[deleteUnnecessaryVariable]\nOnly Constant=off\nExcept Array=off\nAll=off\n"
                                 "[combination of if statement]\npermition=off\nprohibition=on\n"
                                 "[combination of for statement]\npermition=off\nprohibition=on\n"
                                 "[optimization of operation]\npermition=off\nprohibition=on\n"
                                 "[optimization of array]\npermition=off\nprohibition=on\n"
                                 "[substitute of if statement]\npermition=off\nprohibition=on\n"
                                 "[outline]\nline=1\noutline0=\n[Disp Format]\nFSimulink=off\n";

ModelSettingsData pumpModel() {
    ModelSettingsData settings;
    settings.modelName = "pump";
    settings.modelFolder = "/data/models";
    settings.sourceFolder = "/data/src";
    return settings;
}

} // namespace

TEST(ModelSettingsFile, NewModelWithUntouchedOptions) {
    EXPECT_EQ(modelSettingsText(pumpModel()), newModelText);
}

TEST(ModelSettingsFile, WrittenAndReadBackWithOutlineAndSwitches) {
    ScratchFolder folder;
    ModelSettingsData settings = pumpModel();
    settings.simulinkModelFolder = "/data/mdl";
    settings.exceptArray = true;
    // permit[2] comes out as [optimization of operation], the third permition section of the text.
    // Both of its keys flip together.
    settings.permit[2] = true;
    settings.outline = splitOutline("a\r\nb");
    settings.fSimulink = true;
    ASSERT_TRUE(writeModelSettings(folder / "pump.bm", settings));
    std::string text = readFile(folder / "pump.bm");
    EXPECT_NE(text.find("[simulinkModelFolder]\nDIR=/data/mdl\n"), std::string::npos);
    EXPECT_NE(text.find("Except Array=on\n"), std::string::npos);
    EXPECT_NE(text.find("[optimization of operation]\npermition=on\nprohibition=off\n"), std::string::npos);
    // One search string spans both sections, so it also proves that nothing stands between the
    // last outline line and [Disp Format].
    EXPECT_NE(text.find("[outline]\nline=2\noutline0=a\noutline1=b\n[Disp Format]\nFSimulink=on\n"),
              std::string::npos);

    ModelSettingsData read = readModelSettings(folder / "pump.bm");
    EXPECT_EQ(read.modelName, "pump");
    EXPECT_EQ(read.simulinkModelFolder, "/data/mdl");
    EXPECT_TRUE(read.exceptArray);
    EXPECT_FALSE(read.onlyConstant);
    EXPECT_TRUE(read.permit[2]);
    EXPECT_FALSE(read.permit[0]);
    EXPECT_TRUE(read.fSimulink);
    EXPECT_EQ(joinOutline(read.outline), "a\r\nb");
    // Writing the settings again must give the same bytes. This catches a lost value that no line
    // above looks at, such as modelFolder or sourceFolder.
    EXPECT_EQ(modelSettingsText(read), text);
}

TEST(ModelSettingsFile, MissingFileLeavesEverySwitchOff) {
    ModelSettingsData read = readModelSettings("/nonexistent/x.bm");
    EXPECT_FALSE(read.onlyConstant || read.exceptArray || read.deleteAll || read.fSimulink);
    for (bool permit : read.permit)
        EXPECT_FALSE(permit);
    // No outline means one empty line, not an empty vector, just as splitOutline("") gives.
    EXPECT_EQ(read.outline, std::vector<std::string>{""});
}

TEST(ModelSettingsFile, OutlineLines) {
    EXPECT_EQ(splitOutline(""), std::vector<std::string>{""});
    // "\n", "\r\n" and a lone "\r" each end a line, and "\r\n" counts once: a ends at "\n", b at
    // "\r\n", the next "\r" ends an empty line, and c is the rest.
    EXPECT_EQ(splitOutline("a\nb\r\n\rc"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(joinOutline({"x", "", "y"}), "x\r\n\r\ny");
}

TEST(ModelSettingsFile, ModelNameIsOneFolderName) {
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {{"pump", true}, {"pump v2", true}, {"", false},     {".", false},
                 {"..", false},  {"a/b", false},    {"a\\b", false}, {"..x", true}};
    // Only the whole names "." and ".." are refused for their dots; "..x" is an ordinary folder
    // name.
    for (const Case& c : cases)
        EXPECT_EQ(isPlainModelName(c.name), c.plain) << c.name;
}

TEST(ModelSettingsFile, AnOutlineCountBeyondTheFileReadsTheLinesThereAre) {
    // line=2000000000: each line once read the whole file again, and the missing ones piled up.
    ModelSettingsData read =
        readModelSettings(std::string(FIXTURE_DIR) + "/vandor/workbench/hostile/huge-outline-count.bm");
    EXPECT_EQ(read.modelName, "pump");
    // A single "Not Found" entry closes the list after the lines that exist, instead of one for
    // every number up to the count.
    EXPECT_EQ(read.outline, (std::vector<std::string>{"first", "second", "Not Found"}));
}

TEST(ModelSettingsFile, APathThatIsNoRegularFileReadsAsEmpty) {
    // /dev/zero never reaches an end of file, so a reader that simply read on to the end would not
    // return.
    EXPECT_EQ(readModelSettings("/dev/zero").outline, std::vector<std::string>{""});
}

TEST(ModelSettingsFile, ATextWithALineBreakIsRefusedAndTheFileKept) {
    ScratchFolder folder;
    const std::string path = folder / "pump.bm";
    ASSERT_TRUE(writeModelSettings(path, pumpModel()));
    ModelSettingsData broken = pumpModel();
    // Written as it stands, this value would add a second [modelFolder] section to the file.
    broken.sourceFolder = "/data/src\n[modelFolder]\nDIR=/";
    EXPECT_FALSE(writeModelSettings(path, broken));
    broken = pumpModel();
    // A lone "\r" inside an outline line is enough for a refusal, since splitOutline would cut
    // there too.
    broken.outline = {"a", "b\rc"};
    EXPECT_FALSE(writeModelSettings(path, broken));
    EXPECT_EQ(readFile(path), newModelText);
}
