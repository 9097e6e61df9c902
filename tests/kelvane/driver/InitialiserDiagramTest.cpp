// A declaration's initialiser is drawn as the assignment of its value to the variable, right after the
// variable's declare comment and on its line, closed by a comment naming the variable, so that the
// converter builds it and tells it from the statements: compared byte for byte with reviewed diagrams. A
// list in braces shows its values: a scalar's one value, an array's elements (0 where the list ends); a
// structure's list shows none.
#include "DriverTestSupport.h"

#include <gtest/gtest.h>

TEST(InitialiserDiagram, EachInitialiserIsDrawnAsItsAssignment) {
    ScratchFolder scratch;
    ModelFolder model =
        makeModel(scratch.path(), "car", {"initialised.c"}, "[branch off link]\npermition=on\n");
    KelvaneRun run = runKelvane(scratch.path(), {"-b", model.settings.string(), "initialised.c", "-p", "-n"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(readFile(model.svg / "initialised_f.svg"), fixtureText("initialised_f.svg"));
    EXPECT_EQ(readFile(model.svg / "initialised_g.svg"), fixtureText("initialised_g.svg"));
}
