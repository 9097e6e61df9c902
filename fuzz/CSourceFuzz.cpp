// Fuzz target of the analyser's front end: the input is one C source, scanned and parsed with the actions
// that build the program model, as the analyser does for each input file.
#include "FuzzTarget.h"
#include "ScratchFolder.h"

#include "building/KoCallList.h"
#include "building/ModelParseActions.h"
#include "model/KoDefProc.h"
#include "model/KoFile.h"
#include "model/KoProgram.h"
#include "parser/Parser.h"

#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool inScratchFolder = [] {
        // Syntax errors are listed in error_list.txt in the current folder, so the target works in its
        // scratch folder: give libFuzzer absolute corpus paths (scripts/fuzz does).
        std::filesystem::current_path(scratchFolder());
        return true;
    }();
    (void)inScratchFolder;
    // Each input builds a program of its own, freed with whatever the parse left in it.
    KoProgram program;
    program.createBasicTypes();
    program.createVoidSignature();
    KoCallList callList;
    ModelParseActions actions(program, callList);

    auto* file = new KoFile(program, "input.c", nullptr, nullptr);
    actions.setCurrentScope(file);
    // No trace; string literals read the same whatever the locale.
    Parser parser(actions, ParseOptions{false, false});
    parser.openText(std::string(reinterpret_cast<const char*>(data), size), "input.c");
    parser.parse();
    actions.setCurrentScope(nullptr);
    delete file;
    return 0;
}
