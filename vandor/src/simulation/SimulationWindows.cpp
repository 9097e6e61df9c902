/*
 * Takes simulation windows down in step with the variable table they hang on. The graphs can be
 * found only through the table's records, so both replacing the table and removing kinds look them
 * up before the records go.
 */
#include "simulation/SimulationWindows.h"

#include "simulation/SimulationSession.h"
#include "simulation/CInputDataPropDlg.h"
#include "simulation/CMonitorPropDlg.h"
#include "simulation/CSimGraphDlg.h"
#include "simulation/CSimRunDlg.h"
#include "simulation/SimVarList.h"

#include <vector>

void replaceSimulationTable(SimulationSession& app) {
    if (CSimRunDlg* run = CSimRunDlg::Instance())
        run->OnEnd(); // its executable is the old model's
    // Both delete themselves on close; their Apply would write into the old table.
    if (CMonitorPropDlg* monitor = CMonitorPropDlg::Instance())
        monitor->close();
    if (CInputDataPropDlg* input = CInputDataPropDlg::Instance())
        input->close();
    // Gathered while the old table still exists; the graphs are deleted last, when app.simVars
    // already points to the new empty table.
    std::vector<CSimGraphDlg*> graphs;
    if (app.simVars)
        for (int i = 0; i < app.simVars->Count(); ++i)
            if (CSimGraphDlg* graph = app.simVars->GetGraph(i))
                graphs.push_back(graph);
    delete app.simVars;
    app.simVars = new SimVarList;
    for (CSimGraphDlg* graph : graphs)
        delete graph;
}

void closeGraph(SimVarList& variables, int index) {
    CSimGraphDlg* graph = variables.GetGraph(index);
    if (!graph)
        return;
    // Detached first, so the record never points to a destroyed window.
    variables.SetGraph(index, nullptr);
    delete graph;
}

void removeVariablesOfKinds(SimVarList& variables, std::initializer_list<int> kinds) {
    for (int kind : kinds) {
        for (int i = 0; i < variables.Count(); ++i)
            if (variables.GetKind(i) == kind)
                closeGraph(variables, i);
        // Removal waits until the loop is done, so the indices stay valid while graphs close.
        variables.RemoveKind(kind);
    }
}
