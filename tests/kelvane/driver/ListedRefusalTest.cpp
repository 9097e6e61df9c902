// The README's list of the C the analyser refuses, held against the program: every example of the list
// sits in one fixture file, a run on that file reports a syntax error on the example's line and nowhere
// else, and no fixture is left without an example of the list. The nearest forms it reads are read.
#include "DriverTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

const std::string listHeading = "## The C the analyser reads";

fs::path refusedFolder() {
    return fs::path(FIXTURE_DIR) / "kelvane" / "refused";
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

struct ListedConstruct {
    std::string item;    // the item's text, its continuation lines joined
    std::string example; // its last code span; empty when it has none
};

// The items of the first list under the heading. An item runs over its lines indented by two spaces, and
// ends with its example as a code span.
std::vector<ListedConstruct> listedConstructs() {
    std::vector<std::string> lines = linesOf(readFile(README_FILE));
    auto line = std::find(lines.begin(), lines.end(), listHeading);
    std::vector<ListedConstruct> items;
    for (line = line == lines.end() ? line : line + 1; line != lines.end(); ++line) {
        if (line->starts_with("- "))
            items.push_back({line->substr(2), {}});
        else if (!items.empty() && line->starts_with("  "))
            items.back().item += " " + trimmed(*line);
        else if (!items.empty() || line->starts_with("#"))
            break;
    }
    for (ListedConstruct& construct : items) {
        size_t close = construct.item.rfind('`');
        size_t open = close == std::string::npos || close == 0 ? std::string::npos
                                                               : construct.item.rfind('`', close - 1);
        if (open != std::string::npos)
            construct.example = construct.item.substr(open + 1, close - open - 1);
    }
    return items;
}

std::vector<fs::path> refusedFixtures() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(refusedFolder()))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The 1-based numbers of the fixture's lines that read as the example, indentation aside.
std::vector<int> linesHolding(const fs::path& fixture, const std::string& example) {
    std::vector<int> numbers;
    std::vector<std::string> lines = linesOf(readFile(fixture));
    for (size_t index = 0; index < lines.size(); ++index)
        if (trimmed(lines[index]) == example)
            numbers.push_back(static_cast<int>(index) + 1);
    return numbers;
}

// The lines of the run's "error in line N" reports, each once.
std::set<int> reportedLines(const std::string& out) {
    std::set<int> numbers;
    const std::string report = "error in line ";
    for (size_t at = out.find(report); at != std::string::npos; at = out.find(report, at + 1))
        numbers.insert(std::stoi(out.substr(at + report.size())));
    return numbers;
}

} // namespace

TEST(ListedRefusal, EachExampleIsRefusedOnItsOwnLineOfItsFixture) {
    std::vector<ListedConstruct> constructs = listedConstructs();
    ASSERT_FALSE(constructs.empty()) << "no list under \"" << listHeading << "\" in " << README_FILE;
    for (const ListedConstruct& construct : constructs) {
        SCOPED_TRACE(construct.item);
        if (construct.example.empty()) {
            ADD_FAILURE() << "the item ends with no example";
            continue;
        }
        std::vector<std::pair<fs::path, int>> places;
        for (const fs::path& fixture : refusedFixtures())
            for (int line : linesHolding(fixture, construct.example))
                places.emplace_back(fixture, line);
        if (places.size() != 1) {
            ADD_FAILURE() << "the example is one line of " << places.size() << " places in "
                          << refusedFolder() << ", not of one";
            continue;
        }
        const auto& [fixture, line] = places.front();

        ScratchFolder scratch;
        fs::copy_file(fixture, scratch / fixture.filename());
        KelvaneRun run = runKelvane(scratch.path(), {"-f", fixture.filename().string(), ""});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(reportedLines(run.out), std::set<int>{line}) << fixture.filename();
        std::string listed = fixture.filename().string() + "(" + std::to_string(line) + "):";
        EXPECT_NE(readFile(scratch / "error_list.txt").find(listed), std::string::npos) << listed;
    }
}

TEST(ListedRefusal, EveryFixtureShowsAListedExample) {
    std::vector<ListedConstruct> constructs = listedConstructs();
    for (const fs::path& fixture : refusedFixtures()) {
        bool shown = std::any_of(constructs.begin(), constructs.end(), [&](const ListedConstruct& construct) {
            return !construct.example.empty() && !linesHolding(fixture, construct.example).empty();
        });
        EXPECT_TRUE(shown) << fixture.filename() << " holds no example of the list in " << README_FILE;
    }
}

TEST(ListedRefusal, TheNearestReadableFormsAreRead) {
    ScratchFolder scratch;
    fs::copy_file(fs::path(FIXTURE_DIR) / "kelvane" / "accepted" / "nearest_forms.c",
                  scratch / "nearest_forms.c");
    KelvaneRun run = runKelvane(scratch.path(), {"-f", "nearest_forms.c", ""});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(reportedLines(run.out), std::set<int>{});
    EXPECT_FALSE(fs::exists(scratch / "error_list.txt"));
    EXPECT_FALSE(readFile(scratch / "nearest_forms.cnew").empty());
}
