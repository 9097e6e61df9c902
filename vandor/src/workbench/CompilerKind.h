// Classifying a compiler's path into its kind and the folders the simulation build needs.
#pragma once

#include <string>
#include <string_view>

enum CompilerKindCode {
    CompilerKind_Gcc = 0,
    CompilerKind_Cl = 1,
    CompilerKind_Bcc = 2,
    CompilerKind_Other = 3
};

struct CompilerInfo {
    int kind = CompilerKind_Other;
    std::string root;
    // Set only for the kinds that have them; the others keep the caller's values.
    bool hasVcFolder = false, hasIdeFolder = false, hasVcLayout = false, hasToolSubFolder = false;
    std::string vcFolder;
    std::string ideFolder;
    int vcLayout = 0;
    std::string toolSubFolder;
};

// gcc, cc, clang, *-gcc (and gcc.exe) are the gcc kind, with the root two segments above the tool
// (<root>/bin/gcc); CL.EXE and bcc32.exe are known by name, with the root three segments above; anything
// else is "other", also with the root three segments above. Missing segments are taken as empty.
CompilerInfo detectCompiler(std::string_view toolPath);
