// The simulation part of the application: the timing, the variable table with the drawing's view of it,
// the simulation marks kept per drawing, the function under test and what its build made. The
// simulation's dialogs, the build and the mailslot reader are given this part.
#pragma once

#include "mfc/CString.h"
#include "simulation/SimVarListMarks.h"

#include <vector>

class FuncDataList;
class GroupPrim;
class SimVarList;

struct SimulationSession {
    // Makes the empty variable table and marks list.
    SimulationSession();
    ~SimulationSession();
    SimulationSession(const SimulationSession&) = delete;
    SimulationSession& operator=(const SimulationSession&) = delete;

    double simInterval = 100.0;
    CString simUnit = "msec";
    double simStart = 0.0;
    double simEnd = 10000.0;
    SimVarList* simVars = nullptr; // owned
    CString simSourceFile;         // written by the generation worker under the application's hand-over lock
    CString simFunction;           // likewise
    CString compilerBatPath;
    CString linkerBatPath;
    CString simExeName;
    CString mainWrapperName;
    CString simPrototypeLine;
    CString harnessName;
    std::vector<CString> simFiles;
    bool mainFound = false;
    CString mainFile;
    FuncDataList* funcDataList = nullptr;   // owned
    std::vector<GroupPrim*> constantBlocks; // not owned: groups of the open drawing
    // The document's view of the variable table, so that a removed mark clears its variable's role.
    SimVarListMarks simVarListMarks{&simVars};
};
