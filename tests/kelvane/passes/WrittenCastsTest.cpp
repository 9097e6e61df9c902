// Whole programs through "kelvane -f <file> <letters>" where the if-to-conditional and assignment passes
// would have to write a cast to keep a value's type: a function-pointer variable, a variable whose type
// has no name (an enumeration or a structure without a tag) and a type named by a typedef or tag that the
// block where the cast would stand declares again. A pass writes a cast only when it names the variable's
// own type there, else it leaves the statement as it was: every optimised source compiles, prints what
// its source prints and reads back unchanged.
// And the definition passes after a constant condition has dropped a branch whose initialiser or return
// read a variable: the first run reaches the point where a second changes nothing.
#include "WholeProgramFixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path fixtures = fs::path(FIXTURE_DIR) / "kelvane";

class WrittenCasts : public WholeProgramFixture {};

TEST_P(WrittenCasts, OptimisedProgramPrintsWhatItsSourcePrints) {
    checkKeepsMeaning();
}

INSTANTIATE_TEST_SUITE_P(Programs, WrittenCasts,
                         ::testing::ValuesIn(passRuns(programsIn(fixtures / "casts", false),
                                                      {"e", "v", "y", "z", "ev"})),
                         passRunName);

class DroppedBranchReadBack : public WholeProgramFixture {};

TEST_P(DroppedBranchReadBack, OptimisedProgramPrintsWhatItsSourcePrints) {
    checkKeepsMeaning();
}

INSTANTIATE_TEST_SUITE_P(Programs, DroppedBranchReadBack,
                         ::testing::ValuesIn(passRuns(programsIn(fixtures / "readback", false),
                                                      {"xd", "wxd", "wxdbaecv"})),
                         passRunName);

} // namespace
