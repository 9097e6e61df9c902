// The analyser over the project's corpus of C programs that print their results: every optimised source
// compiles and prints what its source prints, every diagram is well-formed XML, and every link of a
// diagram names a diagram that exists.
#include "DriverTestSupport.h"
#include "XmlCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension, bool recursive = false) {
    std::vector<fs::path> files;
    auto take = [&](const fs::directory_entry& entry) {
        // The extension is compared whole and with its dot, so asking for ".c" takes "prog.c" but
        // not "prog.cnew".
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    };
    if (recursive)
        std::for_each(fs::recursive_directory_iterator(folder), fs::recursive_directory_iterator(), take);
    else
        std::for_each(fs::directory_iterator(folder), fs::directory_iterator(), take);
    // Directory iteration has no specified order; sorting makes the order of checks, and the file
    // that front() names, the same on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

// The (file, function) of every definition line of a call list: "id,name,0,file,line".
std::vector<std::pair<std::string, std::string>> definedFunctions(const std::string& callList) {
    std::vector<std::pair<std::string, std::string>> functions;
    std::istringstream lines(callList);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ',');)
            fields.push_back(field);
        // "3,main,0,prog.c,12" yields ("prog.c", "main"). A line without a file is passed over in
        // either form: "4,puts,0,," splits into four fields, since getline yields nothing after a
        // final comma, and "4,puts,0,,7" has five with an empty fourth.
        if (fields.size() == 5 && !fields[3].empty())
            functions.emplace_back(fields[3], fields[1]);
    }
    return functions;
}

// Checks only the diagrams it finds directly in the folder, so an empty folder passes; a caller
// that needs particular diagrams must check for them itself. Link targets are resolved against the
// diagram's own folder.
void expectDiagramsSound(const fs::path& folder) {
    for (const fs::path& diagram : filesIn(folder, ".svg")) {
        std::string text = readFile(diagram);
        std::optional<std::string> problem = xmlProblem(text);
        EXPECT_FALSE(problem) << diagram << ": " << problem.value_or("");
        for (const std::string& target : xlinkTargets(text))
            EXPECT_TRUE(fs::is_regular_file(diagram.parent_path() / target))
                << diagram << " links to " << target;
    }
}

} // namespace

TEST(DiagramChecks, AcceptTheAnalysersDiagramFixtures) {
    fs::path fixtures = fs::path(FIXTURE_DIR) / "kelvane";
    std::vector<fs::path> diagrams = filesIn(fixtures, ".svg", true);
    ASSERT_FALSE(diagrams.empty());
    for (const fs::path& diagram : diagrams)
        EXPECT_FALSE(xmlProblem(readFile(diagram)))
            << diagram << ": " << xmlProblem(readFile(diagram)).value_or("");
    expectDiagramsSound(fixtures / "control" / "switch");
}

// Each text breaks one rule: no root, crossed tags, an unquoted value, an undeclared entity, a
// repeated attribute, two roots, a bare "<" in text and in a value, an unclosed element, a
// reference without its semicolon.
TEST(DiagramChecks, FindWhatIsNotWellFormed) {
    for (const char* text :
         {"", "<svg><g></svg>", "<svg a=1/>", "<svg>&nbsp;</svg>", "<svg a=\"x\" a=\"y\"/>", "<svg/><svg/>",
          "<svg>a < b</svg>", "<svg a=\"<\"/>", "<svg>", "<svg>&amp</svg>"})
        EXPECT_TRUE(xmlProblem(text)) << text;
    // The counterpart guards against a checker that is too strict: single quotes, a character
    // reference, a bare ">" in text and a final newline are all allowed.
    EXPECT_FALSE(xmlProblem("<?xml version=\"1.0\"?>\n<!-- made -->\n<svg a='1' b=\"&lt;&#38;\">x &gt; y"
                            "<g/><text>&amp;</text></svg>\n"));
    EXPECT_EQ(xlinkTargets("<a xlink:href=\"p_main_8.svg\"/><a xlink:href=\"p_main_9.svg\">"),
              (std::vector<std::string>{"p_main_8.svg", "p_main_9.svg"}));
}

// The originals are built for the expected output, while kelvane works on preprocessed copies in
// the model's WORK folder and leaves its results beside them.
TEST(Corpus, OptimisedSourcesPrintWhatTheirSourcesPrintAndDiagramsHold) {
    ScratchFolder scratch;
    ModelFolder model = makeModel(scratch.path(), "corpus", {});
    std::vector<fs::path> sources = filesIn(fs::path(FIXTURE_DIR) / "kelvane" / "corpus", ".c");
    ASSERT_FALSE(sources.empty());
    // Prepared as the workbench prepares them: preprocessed, comments kept.
    for (const fs::path& source : sources) {
        // The -P option leaves out gcc's line markers. The copy keeps its source's file name, from
        // which the name of the optimised file is formed later.
        RunResult prepared = runProgram(
            {"gcc", "-E", "-C", "-P", source.string(), "-o", (model.work / source.filename()).string()},
            scratch.path());
        ASSERT_EQ(prepared.exitCode, 0) << prepared.err;
    }

    KelvaneRun run = runKelvane(scratch.path(), {"-b", model.settings.string(), "ALL", "-p", "-n"});
    ASSERT_EQ(run.exitCode, 0);
    // Exit code 0 is not enough: kelvane also ends with 0 after refusing a source, and then writes
    // error_list.txt and no __vandor_return.txt.
    EXPECT_FALSE(fs::exists(scratch / "error_list.txt")) << readFile(scratch / "error_list.txt");
    EXPECT_TRUE(fs::exists(scratch / "__vandor_return.txt"));
    // The result's name is the source's with "new" appended, "prog.c" giving "prog.cnew". Stopping
    // here avoids one build failure per source when nothing was written.
    ASSERT_FALSE(readFile(model.work / sources.front().filename().string().append("new")).empty())
        << "the run wrote no optimised source";

    for (const fs::path& source : sources) {
        std::string name = source.stem().string();
        RunResult expected = buildAndRun(source, scratch.path(), name + ".expected");
        // Without a reference output there is nothing to compare, so this stops the test; a bad
        // optimised source is only recorded and the loop goes on.
        ASSERT_EQ(expected.exitCode, 0) << source << expected.err;
        fs::path optimised = model.work / (source.filename().string() + "new");
        RunResult actual = buildAndRun(optimised, scratch.path(), name + ".actual");
        EXPECT_EQ(actual.exitCode, 0) << optimised << "\n" << actual.err << readFile(optimised);
        EXPECT_EQ(actual.out, expected.out) << optimised;
    }
    expectDiagramsSound(model.svg);
    for (const auto& [file, function] : definedFunctions(readFile(model.model / "corpus.txt"))) {
        // A definition of "main" in "prog.c" must have the diagram "prog_main.svg"; stem() drops
        // both folder and extension.
        fs::path diagram = model.svg / (fs::path(file).stem().string() + "_" + function + ".svg");
        EXPECT_TRUE(fs::exists(diagram)) << diagram;
    }
}
