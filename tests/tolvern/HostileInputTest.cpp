// Inputs that a damaged or hostile folder may hold: each ends soon with a clear message or a normal run.
#include "conversion/Console.h"
#include "run/Converter.h"
#include "FileProbe.h"
#include "fixup/ModelFixup.h"
#include "reading/SvgReader.h"
#include "TerminationCleanup.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Leaves the svg element open: tests of complete diagrams add the closing tag themselves, the
// truncated ones do without it.
const std::string HEADER = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg width=\"1\" height=\"1\">\n";
// A complete group that is read as one Constant block of value 5. Tests look for this block in the
// model as proof that the diagram around it was read.
const std::string CONSTANT =
    "<g id=\"S3l0r0w1h1x0y0|p|1\">\n<rect x=\"1\" y=\"2\" width=\"30\" height=\"21\"/>\n"
    "<text>5</text>\n<text>Cste</text>\n</g>\n";

struct Truncated {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    std::string start; // the diagram up to the text, value or comment that is never closed
};

class TruncatedDiagram : public ::testing::TestWithParam<Truncated> {};

// Scanned again from each of its characters, such a file would take hours.
TEST_P(TruncatedDiagram, EndsWithAParseErrorAndKeepsTheGroupsBefore) {
    // Scanning to the end again from each character would take about 300000 * 300000 / 2 = 45
    // billion steps.
    const std::string rest(300000, 'q');
    TempDir dir;
    fs::create_directory(dir / "svg");
    writeFile(dir / "svg/t.svg", HEADER + CONSTANT + GetParam().start + rest);
    writeFile(dir / "input_files", "t.svg\n");
    RunResult run = runTolvern({dir / "svg", dir / "model.mdl", dir / "input_files"}, dir.path());
    // A diagram that cannot be parsed to its end does not fail the run: the error goes to standard
    // error and the conversion goes on. Only the start of the output is shown on failure, as it
    // holds the long rest.
    EXPECT_EQ(run.exitCode, 0) << run.out.substr(0, 200);
    EXPECT_NE(run.err.find("\nparse error\n"), std::string::npos);
    // What follows the last complete token is copied to standard output once, as it stands.
    EXPECT_NE(run.out.find(rest + "done\n"), std::string::npos);
    // The group before the damage still reaches the model.
    EXPECT_NE(readFile(dir / "model.mdl").find("Name                       \"Constant\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Unclosed, TruncatedDiagram,
                         ::testing::Values(Truncated{"Text", "<g id=\"S4l0r0w1h1x0y0|p|2\">"},
                                           Truncated{"AttributeValue", "<g id=\""},
                                           Truncated{"Comment", "<!--declare,static,int,"}),
                         [](const ::testing::TestParamInfo<Truncated>& info) { return info.param.name; });

// The limit ends the reading of the one file only: the run returns 0 and the diagram listed after
// it is converted.
TEST(HostileDiagram, DeepNestingIsRefusedAndTheTraceStaysSmall) {
    std::string nested;
    for (int i = 0; i < 5000; ++i)
        nested += "<g>";
    for (int i = 0; i < 5000; ++i)
        nested += "</g>";
    TempDir dir;
    fs::create_directory(dir / "svg");
    writeFile(dir / "svg/deep.svg", HEADER + nested + "</svg>\n");
    writeFile(dir / "svg/next.svg", HEADER + CONSTANT + "</svg>\n");
    writeFile(dir / "input_files", "deep.svg\nnext.svg\n");
    RunResult run = runTolvern({dir / "svg", dir / "model.mdl", dir / "input_files"}, dir.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("\nelements nested deeper than 64 levels; the rest of the file is not read\n"),
              std::string::npos);
    // Without the limit the trace printed the whole parser stack for every token: 441 MB.
    EXPECT_LT(run.err.size(), 2u << 20);
    // The next file is read as usual.
    EXPECT_NE(readFile(dir / "model.mdl").find("Name                       \"Constant\""), std::string::npos);
}

// Checks both sides of the limit. With the 64 levels that the message names, 61 added groups and
// the three fixed levels are just accepted, and one more group makes 65 and is refused.
TEST(HostileDiagram, NestingUpToTheLimitIsRead) {
    Conversion model;
    std::string nested;
    // The svg element, the constant's own group and its texts are three of the levels.
    for (int i = 3; i < MAX_ELEMENT_DEPTH; ++i)
        nested += "<g>";
    nested += CONSTANT;
    for (int i = 3; i < MAX_ELEMENT_DEPTH; ++i)
        nested += "</g>";
    std::ostringstream out;
    // Output and errors go to one text, so the comparison at the end covers both.
    model.console = Console(out, out);
    EXPECT_EQ(readSvgText(model, groupLowering(), HEADER + nested + "</svg>\n"), 0);
    EXPECT_EQ(readSvgText(model, groupLowering(), HEADER + "<g>" + nested + "</g></svg>\n"), 1);
    // This text comes from the second reading alone, which also proves that the first one printed
    // nothing.
    EXPECT_EQ(out.str(),
              " YYERROR : \tBISON error\n\nelements nested deeper than 64 levels; the rest of the file "
              "is not read\n");
}

// GoogleTest picks this overload to show a parameter; without it, it would print the raw bytes of
// the struct.
void PrintTo(const Truncated& truncated, std::ostream* out) {
    *out << truncated.name;
}

// Numbers are held within 2^24 = 16777216 on either side of zero. Left and width are both cut to
// that, so right is 2^25; top is cut to -2^24 and bottom lies 30 below it. Uncut, the sum of x and
// width would not fit in 32 bits.
TEST(HostileDiagram, NumbersAreCappedSoThatPositionsCannotOverflow) {
    Conversion model = readDiagrams(
        {{"m_main.svg", "<g id=\"S3l0r0w1h1x0y0|p|1\"><rect x=\"2147483647\" y=\"-99999999999\" "
                        "width=\"2147483647\" height=\"30\"/><text>5</text><text>Cste</text></g>\n"}});
    // The next line takes the first match, so there must be one.
    ASSERT_EQ(blocksOfType(model, "Constant").size(), 1u);
    EXPECT_EQ(model.elements[blocksOfType(model, "Constant")[0]].block->position,
              (std::array<int32_t, 4>{1 << 24, -(1 << 24), 1 << 25, -(1 << 24) + 30}));
}

// The y of 300000 is far below the cap on numbers, so that cap alone does not keep the priority in
// range: it has to stop at the largest 32-bit value instead of wrapping around.
TEST(HostileDiagram, ATallDiagramKeepsAPriorityWithinRange) {
    Conversion model =
        readDiagrams({{"m_main.svg", "<g id=\"S3l0r0w1h1x0y0|p|1\"><rect x=\"5\" y=\"300000\" width=\"30\" "
                                     "height=\"30\"/><text>5</text><text>Cste</text></g>\n"}});
    fixupElements(model);
    ASSERT_EQ(blocksOfType(model, "Constant").size(), 1u);
    EXPECT_EQ(model.elements[blocksOfType(model, "Constant")[0]].block->priority, INT32_MAX);
}

// A kind of path that exists but is no regular file. The path is made by a function because the
// temporary folder exists only once the test runs; as a plain function pointer it takes only
// lambdas without captures.
struct NotAFile {
    const char* name;
    std::string (*make)(const TempDir& dir); // returns the path to give as the list file
};

void PrintTo(const NotAFile& kind, std::ostream* out) {
    *out << kind.name;
}

class UnreadableList : public ::testing::TestWithParam<NotAFile> {};

// Read whole, a device would fill the memory and a named pipe would wait for a writer for ever.
TEST_P(UnreadableList, IsRefusedWithItsReason) {
    TempDir dir;
    const std::string path = GetParam().make(dir);
    RunResult run = runTolvern({dir.path(), dir / "model.mdl", path}, dir.path());
    // Unlike a diagram with a parse error, a list that cannot be read ends the run with 1.
    EXPECT_EQ(run.exitCode, 1);
    // Nothing but the banner: no diagram was started.
    EXPECT_EQ(run.out, "[tolvern version 1.0.23]\n");
    // The banner is progress, on both streams; the reason is on standard error only.
    EXPECT_EQ(run.err, "[tolvern version 1.0.23]\n\"" + path + "\" is not a regular file\n");
    EXPECT_FALSE(fileExists(dir / "model.mdl"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableList,
                         ::testing::Values(NotAFile{"EndlessDevice",
                                                    [](const TempDir&) { return std::string("/dev/zero"); }},
                                           NotAFile{"NamedPipe",
                                                    [](const TempDir& dir) {
                                                        // The pipe never gets a writer, so a plain blocking
                                                        // open for reading would not return.
                                                        const std::string path = dir / "pipe";
                                                        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                                                        return path;
                                                    }},
                                           NotAFile{"Folder", [](const TempDir& dir) { return dir.path(); }}),
                         [](const ::testing::TestParamInfo<NotAFile>& info) { return info.param.name; });

// Runs the converter inside the test process, where a test can set options such as the size limit
// and read both streams from memory. Each test gets a folder of its own with a subfolder for the
// diagrams.
class InProcessRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(dir / "svg");
        options.progressFile = dir / "progtolvern";
        options.stopFile = dir / "killtolvern";
        // A fixed time keeps the clock from making two runs differ, so their models can be
        // compared byte by byte.
        options.clock = [] { return std::time_t(1700000000); };
        options.trace = false;
        options.out = &out;
        options.err = &err;
    }

    // Writes the list file and runs the converter on it. The standard output is cleared first and
    // holds the last run only, while err gathers the text of all runs in a test.
    int run(const std::string& list, const std::string& model = "model.mdl") {
        writeFile(dir / "input_files", list);
        out.str("");
        int code = runConverter({dir / "svg", dir / model, dir / "input_files"}, options);
        return code;
    }

    TempDir dir;
    ConverterOptions options;
    std::ostringstream out;
    std::ostringstream err;
};

// The pipe comes second on purpose: the first diagram is fine, yet the run fails as a whole and
// leaves no model.
TEST_F(InProcessRun, ADiagramPipeInTheListIsRefused) {
    writeFile(dir / "svg/a.svg", HEADER + CONSTANT + "</svg>\n");
    ASSERT_EQ(::mkfifo((dir / "svg/b.svg").c_str(), 0600), 0);
    EXPECT_EQ(run("a.svg\nb.svg\n"), 1);
    EXPECT_NE(out.str().find("\"" + dir / "svg/b.svg" + "\" converting ... "), std::string::npos);
    EXPECT_NE(err.str().find("\"" + dir / "svg/b.svg" + "\" is not a regular file\n"), std::string::npos);
    EXPECT_FALSE(fileExists(dir / "model.mdl"));
}

// The same limit holds for diagrams and for the list. In the first run the list has 6 bytes and
// passes, so the diagram is what is refused.
TEST_F(InProcessRun, FilesLargerThanTheLimitAreRefused) {
    options.inputFileLimit = 100;
    writeFile(dir / "svg/a.svg", HEADER + CONSTANT + "</svg>\n");
    EXPECT_EQ(run("a.svg\n"), 1);
    EXPECT_NE(err.str().find("a.svg\" is larger than 100 bytes, the most a list or diagram file may hold\n"),
              std::string::npos);

    // Blank lines count too: 100 of them and the 6 bytes of the name make 106. The list is refused
    // before any diagram is started, so only the banner is printed.
    EXPECT_EQ(run(std::string(100, '\n') + "a.svg\n"), 1);
    EXPECT_EQ(out.str(), "[tolvern version 1.0.23]\n");
    EXPECT_NE(err.str().find("\"" + dir / "input_files" +
                             "\" is larger than 100 bytes, the most a list or diagram file may hold\n"),
              std::string::npos);
}

TEST_F(InProcessRun, ADiagramListedAgainIsReadOnce) {
    writeFile(dir / "svg/a.svg", HEADER + CONSTANT + "</svg>\n");
    writeFile(dir / "svg/b.svg", HEADER + CONSTANT + "</svg>\n");
    // The model of a list without repeats is the measure for the second run.
    ASSERT_EQ(run("a.svg\nb.svg\n"), 0);
    const std::string once = readFile(dir / "model.mdl");

    // Three of the five lines are repeats. "b.SVG" counts as one of them, so names that differ in
    // case mean the same diagram.
    ASSERT_EQ(run("a.svg\nb.svg\na.svg\nb.SVG\na.svg\n"), 0);
    EXPECT_EQ(readFile(dir / "model.mdl"), once);
    // Holds the messages of both runs, but the first list had no repeats to warn of.
    const std::string text = err.str();
    const std::string warning = "warning: \"a.svg\" (function a): the diagram is listed more than once in the "
                                "list file; it is read once\n";
    size_t warnings = 0;
    // Counts the warnings for "a.svg", which is listed three times and so repeated twice.
    for (size_t at = text.find(warning); at != std::string::npos; at = text.find(warning, at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 2u) << "one warning per repeated line";
    EXPECT_NE(text.find("warning: \"b.svg\" (function b): the diagram is listed more than once in the list "
                        "file; it is read once\n"),
              std::string::npos);
    // The total counts the two distinct diagrams and not the five lines of the list.
    EXPECT_NE(readFile(dir / "progtolvern").find("(1/2)"), std::string::npos);
    // The spelling listed first is the one that is read.
    EXPECT_NE(out.str().find("\"" + dir / "svg/b.svg" + "\" converting"), std::string::npos);
    EXPECT_EQ(out.str().find("\"" + dir / "svg/b.SVG" + "\" converting"), std::string::npos);
}

// Only the converter's own files go: the user's hidden files beside the model, whatever their names, stay.
TEST_F(InProcessRun, TheLeftoverOfAKilledRunIsRemovedAndTheUsersAndALiveWritersFilesKept) {
    writeFile(dir / "svg/a.svg", HEADER + CONSTANT + "</svg>\n");
    // No process holds this file locked, which marks it as left over.
    writeFile(dir / ".model.mdl.vandor-writing-Xk3p9Q", "half a model");
    // These names share the beginning of the temporary files but not the whole pattern, so they
    // must not be taken for leftovers.
    for (const char* mine : {".model.mdl.Xk3p9Q", ".model.mdl.backup", ".model.mdl.v1-old", ".model.mdl.notours"})
        writeFile(dir / mine, "the user's own");
    // A writer at work holds its temporary file locked.
    writeFile(dir / ".model.mdl.vandor-writing-live01", "being written");
    const int live = ::open((dir / ".model.mdl.vandor-writing-live01").c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    // An flock lock belongs to the open file and not to the process, so the converter meets it as
    // a foreign lock although it runs in this same process.
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    EXPECT_EQ(run("a.svg\n"), 0);
    ::close(live);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // A directory lists its entries in no fixed order.
    std::sort(names.begin(), names.end());
    // The full list also shows that the run left no temporary file of its own. Only the unlocked
    // leftover is gone.
    EXPECT_EQ(names, (std::vector<std::string>{".model.mdl.Xk3p9Q", ".model.mdl.backup", ".model.mdl.notours",
                                               ".model.mdl.v1-old", ".model.mdl.vandor-writing-live01",
                                               "input_files", "model.mdl", "progtolvern", "svg"}));
    EXPECT_EQ(readFile(dir / ".model.mdl.backup"), "the user's own");
}

TEST(TerminationCleanup, ATerminatedProcessRemovesItsFileAndDiesOfTheSignal) {
    TempDir dir;
    const std::string path = dir / ".model.mdl.abcdef";
    writeFile(path, "half a model");
    // EXPECT_EXIT runs the block in a child process, so the signal ends the child and the test
    // goes on to look at the file. The child must die of the signal itself; an ordinary exit after
    // the removal would fail here.
    EXPECT_EXIT(
        {
            TerminationCleanup::removeOnTermination(path);
            std::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_FALSE(fileExists(path));

    // The file is made anew, as the first child removed it. After forget the signal still ends the
    // process, but the file stays.
    writeFile(path, "half a model");
    EXPECT_EXIT(
        {
            TerminationCleanup::removeOnTermination(path);
            TerminationCleanup::forget();
            std::raise(SIGINT);
        },
        ::testing::KilledBySignal(SIGINT), "");
    EXPECT_TRUE(fileExists(path));
}

// /dev/zero is a character device as well, so the answer has to depend on which device it is and
// not just on its kind. A descriptor of -1 is answered with false.
TEST(FileProbe, TellsTheNullDevice) {
    TempDir dir;
    writeFile(dir / "f", "x");
    const int null = ::open("/dev/null", O_WRONLY);
    const int file = ::open((dir / "f").c_str(), O_RDONLY);
    const int zero = ::open("/dev/zero", O_RDONLY);
    EXPECT_TRUE(FileProbe::isNullDevice(null));
    EXPECT_FALSE(FileProbe::isNullDevice(file));
    EXPECT_FALSE(FileProbe::isNullDevice(zero));
    EXPECT_FALSE(FileProbe::isNullDevice(-1));
    ::close(null);
    ::close(file);
    ::close(zero);
}

} // namespace
