// Runs gcc over a generated translation unit, so that tests can show that printed C is valid C.
#pragma once

#include "TestSupport/Files.h"
#include "TestSupport/RunProgram.h"
#include "TestSupport/ScratchFolder.h"

#include <string>

struct CompileResult {
    bool ok = false;
    std::string diagnostics; // gcc's messages, for the failure report
};

// The near and far pointer modifiers of the analysed sources' compilers mean nothing to gcc.
inline CompileResult compileC(const std::string& translationUnit) {
    const TestSupport::ScratchFolder folder("kelvane-compile");
    TestSupport::writeFile(folder / "unit.c", "#define __near\n#define __far\n" + translationUnit);
    const TestSupport::RunResult run =
        TestSupport::runProgram({"gcc", "-fsyntax-only", "-x", "c", (folder / "unit.c").string()});
    CompileResult result;
    result.ok = run.exitCode == 0;
    result.diagnostics = run.out + run.err + "\n--- translation unit ---\n" + translationUnit;
    return result;
}
