/*
 * Checks how a string of letters becomes an ordered list of passes, two counts and an unfold mode.
 * Each table row is fed through addLetters into a fresh PassSelection, and the passes are compared
 * as class names, so a mismatch shows readable text. In every row the two counts add up to the
 * number of passes.
 */
#include "driver/PassSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LetterCase {
    const char* letters;
    std::vector<std::string> passes;
    // In "yvcd" the letters y, v and d bring 2 + 2 + 1 passes, which gives 5 here, while the
    // profiler that c adds goes to count2.
    int count1;
    int count2;
    UnfoldMode unfoldMode;
};

// Keeps order and repeats, because a letter given twice must list its passes twice, as "dd" does.
std::vector<std::string> classNames(const PassSelection& selection) {
    std::vector<std::string> names;
    for (Pass pass : selection.passes())
        names.emplace_back(passClassName(pass));
    return names;
}

} // namespace

class PassLetters : public ::testing::TestWithParam<LetterCase> {};

TEST_P(PassLetters, SelectPassesInLetterOrder) {
    const LetterCase& c = GetParam();
    PassSelection selection;
    selection.addLetters(c.letters);
    EXPECT_EQ(classNames(selection), c.passes);
    EXPECT_EQ(selection.count1(), c.count1);
    EXPECT_EQ(selection.count2(), c.count2);
    EXPECT_EQ(selection.unfoldMode(), c.unfoldMode);
}

// The last row shows that characters without a pass are skipped rather than refused, and that
// letters are case-sensitive: W selects nothing although w does. Test names come from the row's
// index, so a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, PassLetters,
    ::testing::Values(LetterCase{"", {}, 0, 0, UnfoldMode::All},
                      LetterCase{"wc", {"KoOxpProfiler", "KoOerProfiler"}, 1, 1, UnfoldMode::All},
                      // The settings form's order with Only Constant, All, operation and array switched on:
                      // no mover once an unfolder letter came first.
                      LetterCase{"yvcd",
                                 {"KoAssignmentUnfolder", "KoAssignmentRemover", "KoAssignmentUnfolder",
                                  "KoAssignmentRemover", "KoOerProfiler", "KoDefVarReplacer"},
                                 5,
                                 1,
                                 UnfoldMode::OnlyConstant},
                      LetterCase{"dd",
                                 {"KoDefVarMover", "KoDefVarReplacer", "KoDefVarMover", "KoDefVarReplacer"},
                                 4,
                                 0,
                                 UnfoldMode::All},
                      LetterCase{"dz",
                                 {"KoDefVarMover", "KoDefVarReplacer", "KoAssignmentUnfolder",
                                  "KoAssignmentRemover"},
                                 4,
                                 0,
                                 UnfoldMode::ExceptArray},
                      // v leaves the mode an earlier letter set.
                      LetterCase{"zv",
                                 {"KoAssignmentUnfolder", "KoAssignmentRemover", "KoAssignmentUnfolder",
                                  "KoAssignmentRemover"},
                                 4,
                                 0,
                                 UnfoldMode::ExceptArray},
                      LetterCase{"abxe",
                                 {"KoOiuForProfiler", "KoOiuIfProfiler", "KoOcsProfiler", "KoIfReplacer"},
                                 3,
                                 1,
                                 UnfoldMode::All},
                      LetterCase{"q-W1 ", {}, 0, 0, UnfoldMode::All}),
    [](const auto& info) { return "case" + std::to_string(info.index); });
