// Whole programs through "kelvane -f <file> <letters>" with each pass alone and all of them together:
// every optimised source must compile and print exactly what its source prints, and a second run of
// the same passes over it must change nothing. The programs are the project's corpus, the example and
// random programs that csmith wrote in the analyser's dialect (scripts/csmith-program), kept as fixtures.
#include "WholeProgramFixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<PassRun> runs() {
    const fs::path fixtures = fs::path(FIXTURE_DIR) / "kelvane";
    std::vector<WholeProgram> programs = programsIn(fixtures / "corpus", false);
    programs.push_back(pumpExample());
    for (const WholeProgram& program : programsIn(fixtures / "passes" / "csmith", true, "csmith_"))
        programs.push_back(program);
    return passRuns(programs, {"w", "x", "c", "b", "a", "wxcba"});
}

class PassesKeepMeaning : public WholeProgramFixture {};

TEST_P(PassesKeepMeaning, OptimisedProgramPrintsWhatItsSourcePrints) {
    checkKeepsMeaning();
}

INSTANTIATE_TEST_SUITE_P(Programs, PassesKeepMeaning, ::testing::ValuesIn(runs()), passRunName);

} // namespace
