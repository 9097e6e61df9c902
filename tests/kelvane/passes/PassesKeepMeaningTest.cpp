// Whole programs through "kelvane -f <file> <letters>" with no pass, each pass alone and all of them
// together: every optimised source must compile and print exactly what its source prints, and a second
// run of the same passes over it must change nothing. The programs are the project's corpus, the
// example, programs written for what the printed source must keep (labelled bodies, case bodies, moved
// definitions, comma lists and subscripts of expressions that are no reference, which must read back as
// themselves) and random programs, without and with pointers, that csmith wrote in the analyser's
// dialect (scripts/csmith-program), kept as fixtures.
#include "WholeProgramFixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<PassRun> runs() {
    const fs::path fixtures = fs::path(FIXTURE_DIR) / "kelvane";
    std::vector<WholeProgram> programs = programsIn(fixtures / "corpus", false);
    programs.push_back(pumpExample());
    for (const WholeProgram& program : programsIn(fixtures / "meaning", false))
        programs.push_back(program);
    for (const WholeProgram& program : programsIn(fixtures / "passes" / "csmith", true, "csmith_"))
        programs.push_back(program);
    for (const WholeProgram& program : programsIn(fixtures / "passes" / "csmith-pointers", true, "pointers_"))
        programs.push_back(program);
    return passRuns(programs, {"", "w", "x", "c", "b", "a", "wxcba"});
}

class PassesKeepMeaning : public WholeProgramFixture {};

TEST_P(PassesKeepMeaning, OptimisedProgramPrintsWhatItsSourcePrints) {
    checkKeepsMeaning();
}

INSTANTIATE_TEST_SUITE_P(Programs, PassesKeepMeaning, ::testing::ValuesIn(runs()), passRunName);

} // namespace
