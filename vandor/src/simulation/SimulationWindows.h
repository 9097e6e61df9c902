// The simulation windows belong to one model: its variable table, the graphs of that table's monitors,
// the monitor and input property windows and the run window. A new model takes them all away together,
// so that no window is left pointing into a table that is gone.
#pragma once

#include <initializer_list>

struct SimulationSession;

// Ends a run, closes the property windows, deletes the graphs of the current table and gives the
// application an empty table. On the UI thread.
void replaceSimulationTable(SimulationSession& app);

class SimVarList;

// Closes the graph window of the record at `index`, when it has one; the record forgets it.
void closeGraph(SimVarList& variables, int index);

// Removes every record of the kinds given, closing their graph windows: a graph goes with its variable.
void removeVariablesOfKinds(SimVarList& variables, std::initializer_list<int> kinds);
