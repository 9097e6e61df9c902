// A declaration's initialiser is drawn as the assignment of its value to the variable, right after the
// variable's declare comment, so that the converter builds it: compared byte for byte with a reviewed
// diagram.
#include "DriverTestSupport.h"

#include <gtest/gtest.h>

TEST(InitialiserDiagram, EachInitialiserIsDrawnAsItsAssignment) {
    ScratchFolder scratch;
    ModelFolder model =
        makeModel(scratch.path(), "car", {"initialised.c"}, "[branch off link]\npermition=on\n");
    KelvaneRun run = runKelvane(scratch.path(), {"-b", model.settings.string(), "initialised.c", "-p", "-n"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(readFile(model.svg / "initialised_f.svg"), fixtureText("initialised_f.svg"));
}
