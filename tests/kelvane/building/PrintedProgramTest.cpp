// Whole programs through the parser and back: each source, preprocessed as the workbench prepares it
// (gcc -E -C -P, so comments stay), is parsed into the model and printed as C; the printed sources must
// compile with gcc and the program they make must print exactly what the original prints.
#include "ParsingFixture.h"
#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"

#include "model/KoFile.h"

#include <algorithm>
#include <sstream>

using namespace TestSupport;

namespace {

namespace fs = std::filesystem;

// One test parameter. The name also ends the test's name, so GoogleTest needs it to be unique and
// made of letters, digits and underscores.
struct Program {
    std::string name;
    std::vector<fs::path> sources;
    std::vector<fs::path> includeFolders;
};

// GoogleTest finds this by argument-dependent lookup and shows the name in its messages instead of
// the bytes of the struct.
void PrintTo(const Program& program, std::ostream* os) {
    *os << program.name;
}

std::vector<Program> programs() {
    std::vector<Program> found;
    std::vector<fs::path> corpus;
    for (const auto& entry : fs::directory_iterator(fs::path(FIXTURE_DIR) / "kelvane" / "corpus"))
        if (entry.path().extension() == ".c")
            corpus.push_back(entry.path());
    // A directory iterator gives entries in no specified order; sorting keeps the order of the
    // tests the same everywhere.
    std::sort(corpus.begin(), corpus.end());
    for (const fs::path& source : corpus)
        found.push_back({source.stem().string(), {source}, {}});
    found.push_back({"constructs", {fs::path(FIXTURE_DIR) / "kelvane" / "parsing" / "constructs.c"}, {}});
    const fs::path pump = fs::path(EXAMPLES_DIR) / "pump";
    found.push_back({"pump", {pump / "control.c", pump / "sensors.c", pump / "station.c"}, {pump}});
    return found;
}

std::vector<std::string> includeOptions(const Program& program) {
    std::vector<std::string> options;
    for (const fs::path& folder : program.includeFolders)
        options.push_back("-I" + folder.string());
    return options;
}

// Builds the executable from the sources; gcc's messages when it fails.
std::optional<std::string> build(const std::vector<std::string>& sources,
                                 const std::vector<std::string>& options, const std::string& executable) {
    std::vector<std::string> argv = {"gcc", "-o", executable};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), sources.begin(), sources.end());
    RunResult compiled = runProgram(argv);
    if (compiled.exitCode != 0)
        return compiled.err;
    // Success is the empty optional. A failed build holds a value even when gcc wrote no message,
    // so test for the value, not for empty text.
    return std::nullopt;
}

} // namespace

class PrintedProgram : public ParsingFixture, public ::testing::WithParamInterface<Program> {};

TEST_P(PrintedProgram, CompilesAndPrintsWhatTheOriginalPrints) {
    const Program& program = GetParam();
    std::vector<std::string> originals;
    for (const fs::path& source : program.sources)
        originals.push_back(source.string());
    std::optional<std::string> failed = build(originals, includeOptions(program), "./original");
    ASSERT_FALSE(failed) << *failed;
    RunResult expected = runProgram({"./original"});
    // A reference program that fails would make the comparison below meaningless, so the test
    // stops here.
    ASSERT_EQ(expected.exitCode, 0);

    std::vector<std::string> printedSources;
    std::string printedText;
    for (const fs::path& source : program.sources) {
        // -E stops after preprocessing and -P leaves out the line markers, so the parser gets
        // plain C with the headers already expanded.
        std::vector<std::string> preprocess = {"gcc", "-E", "-C", "-P"};
        for (const std::string& option : includeOptions(program))
            preprocess.push_back(option);
        preprocess.push_back(source.string());
        RunResult prepared = runProgram(preprocess);
        ASSERT_EQ(prepared.exitCode, 0) << prepared.err;

        KoFile* file = parse(prepared.out, source.filename().string());
        EXPECT_EQ(result, Parser::Accepted) << source;
        EXPECT_FALSE(syntaxErrorFlag) << source;
        SourceText printed;
        file->printSource(printed);
        // The suffix keeps the printed source apart from the input that parse has written to the
        // same folder: control.c becomes control_printed.c.
        std::string name = source.stem().string() + "_printed.c";
        writeFile(name, printed.str());
        printedSources.push_back(name);
        printedText += "--- " + name + "\n" + printed.str();
    }

    // No include options are needed, because the printed sources come from text whose headers were
    // expanded before the parse.
    failed = build(printedSources, {}, "./printed");
    ASSERT_FALSE(failed) << *failed << printedText;
    RunResult actual = runProgram({"./printed"});
    EXPECT_EQ(actual.exitCode, expected.exitCode);
    EXPECT_EQ(actual.out, expected.out) << printedText;
}

INSTANTIATE_TEST_SUITE_P(Programs, PrintedProgram, ::testing::ValuesIn(programs()),
                         [](const ::testing::TestParamInfo<Program>& info) { return info.param.name; });
