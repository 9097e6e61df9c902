// The parsing stage records function headers and calls in the call list the driver hands it.
#include "driver/KoCompiler.h"
#include "TestProgram.h"
#include "building/KoCallList.h"
#include "model/KoDefProc.h"
#include "model/KoProject.h"
#include "model/KoType.h"

#include "TestSupport/CurrentScratchFolder.h"
#include "TestSupport/Files.h"

#include <gtest/gtest.h>

// Each test compiles sources it writes into a scratch folder of its own.
class KoCompilerTest : public testing::Test {
protected:
    KoCompilerTest() {
        testProgram().createBasicTypes();
        testProgram().createVoidSignature();
    }

    TestSupport::CurrentScratchFolder scratch_{"kelvane-compiler"};
};

TEST_F(KoCompilerTest, RecordsTheCallsOfEveryFileInTheListItIsGiven) {
    TestSupport::writeFile("a.c", "int g(int);\nint f(void) { return g(1); }\n");
    TestSupport::writeFile("work/b.c", "int g(int b)\n{\n  return b;\n}\n");

    KoCallList first;
    KoCompiler compiler;
    KoProject* project = compiler.compileAll(testProgram(), {"a.c", "work/b.c"}, first);
    ASSERT_NE(project, nullptr);
    EXPECT_FALSE(compiler.failed());
    EXPECT_EQ(project->files().entries(), 2u);
    // The prototype of g gives its number back; the numbers run on across the files.
    EXPECT_EQ(first.text(), "1,f,0,a.c,2\n"
                            "2,g,1,,2\n"
                            "3,g,0,b.c,1\n");

    // Another compilation keeps a list of its own, numbered from 1 again.
    KoCallList second;
    KoCompiler().compileAll(testProgram(), {"work/b.c"}, second);
    EXPECT_EQ(second.text(), "1,g,0,b.c,1\n");
    EXPECT_EQ(first.entries().size(), 3u);
}

// A compilation's failure is its own: an earlier one's syntax error or unreadable source is not carried
// over.
TEST_F(KoCompilerTest, FailsOnlyForItsOwnSyntaxErrorsAndUnreadableSources) {
    TestSupport::writeFile("bad.c", "int b = ;\n");
    TestSupport::writeFile("good.c", "int a;\n");

    testing::internal::CaptureStdout();
    KoCallList calls;
    KoCompiler broken;
    broken.compileAll(testProgram(), {"bad.c"}, calls);
    KoCompiler missing;
    missing.compileAll(testProgram(), {"none.c"}, calls);
    KoCompiler clean;
    clean.compileAll(testProgram(), {"good.c"}, calls);
    testing::internal::GetCapturedStdout();

    EXPECT_TRUE(broken.syntaxErrorFlag());
    EXPECT_TRUE(broken.failed());
    EXPECT_FALSE(missing.syntaxErrorFlag());
    EXPECT_TRUE(missing.failed());
    EXPECT_FALSE(clean.syntaxErrorFlag());
    EXPECT_FALSE(clean.failed());
}
