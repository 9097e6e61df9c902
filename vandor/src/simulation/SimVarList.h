// The table of simulation variables, in order of first creation; a name occurs at most once.
//
// Membership and settings change on the UI thread; during a run the mailslot reader looks records up by
// name and stores values from its own thread. One lock serialises look-ups and membership changes, so a
// record found by the reader cannot be deleted under it.
#pragma once

#include "simulation/SimVar.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SimVarList {
public:
    SimVarList() = default;
    ~SimVarList();
    SimVarList(const SimVarList&) = delete;
    SimVarList& operator=(const SimVarList&) = delete;

    int Count() const;
    // The record, or none outside 0..Count()-1. For the UI thread: the pointer stays valid until the
    // record is removed.
    SimVar* Get(int index) const;
    int FindByName(std::string_view name) const;

    // Getters give their neutral result (none, false, 0.0, 0) for an index outside the table.
    const CString* GetName(int index) const;
    bool IsInput(int index) const;
    bool IsMonitor(int index) const;
    double GetInitialValue(int index) const;
    double GetIncrement(int index) const;
    double GetValue(int index) const;
    const CString* GetGenerator(int index) const;
    bool IsGraphWanted(int index) const;
    bool IsGraphShown(int index) const;
    CSimGraphDlg* GetGraph(int index) const;
    int GetKind(int index) const;

    // Find-or-add by name, then set the role: an existing record keeps its other role and settings.
    void SetInput(int kind, std::string_view name, double initialValue, double increment,
                  std::string_view generator);
    void SetMonitor(int kind, std::string_view name, bool graphWanted);

    // Setters do nothing for an index outside the table.
    void SetValue(int index, double value);
    void SetGraph(int index, CSimGraphDlg* graph);
    void SetGraphShown(int index, bool shown);

    // Taking a role away removes the record once it has none left.
    void RemoveInput(int index);
    void RemoveMonitor(int index);
    void RemoveAt(int index);
    // Removes every record of the kind, from the last to the first.
    void RemoveKind(int kind);

    // For the mailslot reader: stores the value of the variable of that name under the table's lock.
    // False when there is no such variable.
    bool StoreValue(std::string_view name, double value);

private:
    SimVar* at(int index) const; // caller holds the lock
    SimVar* findOrAdd(std::string_view name);
    void removeAtLocked(int index);

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<SimVar>> vars_;
    std::unordered_map<std::string, SimVar*, NameHash, std::equal_to<>> byName_; // index over vars_
};
