// The C harness that drives the function under test: before each step it sets every input from its
// generator, then calls the function, then sends every monitored value over the mailslot; at the end it
// sends "end". Text only: the build writes it into the source folder.
#pragma once

#include "simulation/FuncProto.h"

#include <string>
#include <vector>

class SimVarList;

// A constant block of the open diagram: its macro name (a sign mark, 'p' for a positive value, then the
// identifier the constant extraction gave the literal) and the value the diagram shows.
struct HarnessConstant {
    std::string macroName;
    double value = 0.0;
};

struct HarnessSettings {
    std::string simFunction;
    double simInterval = 100.0;
    double simEnd = 10000.0;
    std::string baseFile;      // the source file included (as "<baseFile>const")
    std::string prototypeLine; // the prototype list's line of the function, with its line end
    std::vector<HarnessConstant> constants;
};

struct HarnessText {
    bool ok = false;
    std::string text;
    std::string error; // why the harness was refused, for the user
};

// The deepest pointer parameter the harness drives: its locals hold 10^depth values then.
inline constexpr int maxHarnessPointerDepth = 6;

// The harness, or the reason it cannot be generated: names that are not C identifiers (they would be
// pasted into compiled code), values that cannot be monitored or driven (pointers, aggregates, a void
// return), a step count that is no number, a parameter of more than maxHarnessPointerDepth levels.
HarnessText generateHarness(const HarnessSettings& settings, const FuncProto& proto, const SimVarList& vars);

// The main wrapper: compiles the file holding the user's main with that main renamed.
std::string mainWrapperText(const std::string& mainFile);

// True for a C identifier.
bool isCIdentifier(std::string_view text);
