// Whole programs through "kelvane -f <file> <letters>" with the assignment, if-to-conditional and
// definition passes on, alone and with every other pass (the settings form's order with all eight
// switches, the letter forms with v, y or z, and definition moving before the assignment passes):
// every optimised source must compile and print what its source prints, and a second run over it must
// change nothing. The programs are the corpus, the example, the csmith programs without and with
// pointers kept as fixtures and programs written for these passes.
#include "WholeProgramFixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<PassRun> runs() {
    const fs::path fixtures = fs::path(FIXTURE_DIR) / "kelvane";
    std::vector<WholeProgram> programs = programsIn(fixtures / "corpus", false);
    for (const WholeProgram& program : programsIn(fixtures / "passes2", false))
        programs.push_back(program);
    programs.push_back(pumpExample());
    for (const WholeProgram& program : programsIn(fixtures / "meaning", false))
        programs.push_back(program);
    for (const WholeProgram& program : programsIn(fixtures / "passes" / "csmith", true, "csmith_"))
        programs.push_back(program);
    for (const WholeProgram& program : programsIn(fixtures / "passes" / "csmith-pointers", true, "pointers_"))
        programs.push_back(program);
    return passRuns(programs,
                    {"v", "e", "d", "y", "z", "yzvbacde", "wxvbaecd", "wxybaecd", "wxzbaecd", "wxdbaecv"});
}

class AssignmentPassesKeepMeaning : public WholeProgramFixture {};

TEST_P(AssignmentPassesKeepMeaning, OptimisedProgramPrintsWhatItsSourcePrints) {
    checkKeepsMeaning();
}

INSTANTIATE_TEST_SUITE_P(Programs, AssignmentPassesKeepMeaning, ::testing::ValuesIn(runs()), passRunName);

} // namespace
