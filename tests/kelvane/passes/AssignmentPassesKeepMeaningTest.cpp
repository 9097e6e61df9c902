// Whole programs through "kelvane -f <file> <letters>" with the assignment, if-to-conditional and
// definition passes on, alone and with every other pass (the settings form's order with all eight
// switches, and the letter forms with v, y or z): every optimised source must compile and print what
// its source prints, and a second run over it must change nothing. The programs are the corpus, the
// example, the csmith programs kept as fixtures and programs written for these passes.
#include "WholeProgramFixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<PassRun> runs() {
    const fs::path fixtures = fs::path(FIXTURE_DIR) / "kelvane";
    std::vector<WholeProgram> programs = programsIn(fixtures / "corpus", false);
    for (const WholeProgram& program : programsIn(fixtures / "passes2", false))
        programs.push_back(program);
    programs.push_back(pumpExample());
    for (const WholeProgram& program : programsIn(fixtures / "passes" / "csmith", true, "csmith_"))
        programs.push_back(program);
    return passRuns(programs, {"v", "e", "d", "yzvbacde", "wxvbaecd", "wxybaecd", "wxzbaecd"});
}

class AssignmentPassesKeepMeaning : public WholeProgramFixture {};

TEST_P(AssignmentPassesKeepMeaning, OptimisedProgramPrintsWhatItsSourcePrints) {
    checkKeepsMeaning();
}

INSTANTIATE_TEST_SUITE_P(Programs, AssignmentPassesKeepMeaning, ::testing::ValuesIn(runs()), passRunName);

} // namespace
