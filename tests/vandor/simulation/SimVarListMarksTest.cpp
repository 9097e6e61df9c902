/*
 * Checks that deleting a mark in the editor's document also changes the simulation's variable
 * table. Each test hangs a SimVarListMarks on the document as markVariables, builds a block whose
 * text names the variable, ties a line to it through markBlock and deletes that line with
 * DeletePrim. The table must then lose the monitor role, the record too if no role is left, and
 * the monitor's graph window.
 */
#include "editor/EditorTestSupport.h"

#include "editor/BlockGroupV.h"
#include "simulation/SimVarListMarks.h"
#include "simulation/CSimGraphDlg.h"
#include "simulation/SimVarList.h"
#include "simulation/SimulationWindows.h"

#include <QPointer>

namespace {

class SimVarListMarksTest : public EditorTest {};

TEST_F(SimVarListMarksTest, DeletedMarksTakeTheirRolesFromTheVariableTable) {
    auto table = std::make_unique<SimVarList>();
    SimVarList* current = table.get();
    // Takes the address of the pointer, not the table, so the test can later take the table away
    // by setting current to null.
    SimVarListMarks marks(&current);
    document.markVariables = &marks;
    table->SetInput(0, "speed", 1.0, 0.5, "");
    table->SetMonitor(0, "speed", true);
    table->SetMonitor(0, "level", false);

    auto* speedBlock = add(new BlockGroupV(document));
    addText(0, 0, "speed")->SetParent(speedBlock);
    auto* levelBlock = add(new BlockGroupV(document));
    addText(0, 0, "level")->SetParent(levelBlock);
    CorneredLinePrim* speedMonitor = addCorneredLine(0, 0, 10, 10, 5, 5, CornerDirection_N);
    speedMonitor->markBlock = speedBlock;
    speedMonitor->markRole = true;
    CorneredLinePrim* levelMonitor = addCorneredLine(0, 0, 10, 10, 5, 5, CornerDirection_N);
    levelMonitor->markBlock = levelBlock;
    levelMonitor->markRole = true;

    // speed is both input and monitor, so its record stays at index 0 with the input role alone.
    document.DeletePrim(speedMonitor);
    ASSERT_EQ(table->FindByName("speed"), 0);
    EXPECT_TRUE(table->IsInput(0));
    EXPECT_FALSE(table->IsMonitor(0));
    document.DeletePrim(levelMonitor);
    EXPECT_EQ(table->FindByName("level"), -1) << "a variable without roles leaves the table";
    EXPECT_EQ(table->Count(), 1);

    // Without a table both calls must simply return.
    current = nullptr;
    EXPECT_NO_THROW(marks.RemoveInputRole("speed"));
    EXPECT_NO_THROW(marks.RemoveMonitorRole("absent"));
}

// A graph window belongs to its monitor: deleting the mark closes it (marking the variable again makes one
// new window, not a second), and so does removing the marked variables when a model's marks are cleared.
TEST_F(SimVarListMarksTest, AMonitorsGraphWindowGoesWithItsMark) {
    auto table = std::make_unique<SimVarList>();
    SimVarList* current = table.get();
    SimVarListMarks marks(&current);
    document.markVariables = &marks;
    table->SetMonitor(SimVarFileLevel, "level", true);
    // A QPointer turns null when its widget is destroyed, so isNull below proves deletion and not
    // mere hiding.
    QPointer<CSimGraphDlg> graph = new CSimGraphDlg(nullptr);
    table->SetGraph(0, graph);
    graph->show();
    auto* levelBlock = add(new BlockGroupV(document));
    addText(0, 0, "level")->SetParent(levelBlock);
    CorneredLinePrim* monitor = addCorneredLine(0, 0, 10, 10, 5, 5, CornerDirection_N);
    monitor->markBlock = levelBlock;
    monitor->markRole = true;
    document.DeletePrim(monitor);
    EXPECT_TRUE(graph.isNull());
    EXPECT_EQ(table->FindByName("level"), -1);

    // The marks of a model are cleared (a generation, another model): their graphs close with them.
    table->SetMonitor(SimVarFileLevel, "level", true);
    // A variable without a graph, so the removal by kinds meets both cases.
    table->SetInput(SimVarParameter, "inflow", 0.0, 1.0, "");
    QPointer<CSimGraphDlg> second = new CSimGraphDlg(nullptr);
    table->SetGraph(table->FindByName("level"), second);
    removeVariablesOfKinds(*table, {SimVarFileLevel, SimVarParameter});
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(table->Count(), 0);
    current = nullptr;
}

} // namespace
