/*
 * Keeps each record in two places that must agree: vars_ owns it and gives it its index, byName_
 * points to it by name. The public methods take the lock once and leave the shared work to at,
 * findOrAdd and removeAtLocked, which expect it held. The mutex is not recursive, so a public
 * method called from inside another one would block. Indexes shift when a record is removed, while
 * pointers to the remaining records stay good.
 */
#include "simulation/SimVarList.h"

SimVarList::~SimVarList() {
    std::lock_guard lock(mutex_);
    while (!vars_.empty())
        vars_.pop_back();
}

SimVar* SimVarList::at(int index) const {
    if (index < 0 || size_t(index) >= vars_.size())
        return nullptr;
    return vars_[size_t(index)].get();
}

int SimVarList::Count() const {
    std::lock_guard lock(mutex_);
    return int(vars_.size());
}

SimVar* SimVarList::Get(int index) const {
    std::lock_guard lock(mutex_);
    return at(index);
}

// The name index gives the record but not its position, so a scan of vars_ finds that. Keeping
// positions in byName_ would mean renumbering it after every removal. The index returned holds
// only until a record before it, or the record itself, is removed.
int SimVarList::FindByName(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto found = byName_.find(name);
    if (found == byName_.end())
        return -1;
    for (size_t i = 0; i < vars_.size(); ++i)
        if (vars_[i].get() == found->second)
            return int(i);
    return -1;
}

// The pointer leads into the record itself and is used after the lock is released, so it is good
// only while the record stays in the table.
const CString* SimVarList::GetName(int index) const {
    std::lock_guard lock(mutex_);
    SimVar* var = at(index);
    return var ? &var->name : nullptr;
}

bool SimVarList::IsInput(int index) const {
    std::lock_guard lock(mutex_);
    SimVar* var = at(index);
    return var && var->isInput;
}

bool SimVarList::IsMonitor(int index) const {
    std::lock_guard lock(mutex_);
    SimVar* var = at(index);
    return var && var->isMonitor;
}

double SimVarList::GetInitialValue(int index) const {
    std::lock_guard lock(mutex_);
    SimVar* var = at(index);
    return var ? var->initialValue : 0.0;
}

double SimVarList::GetIncrement(int index) const {
    std::lock_guard lock(mutex_);
    SimVar* var = at(index);
    return var ? var->increment : 0.0;
}

double SimVarList::GetValue(int index) const {
    std::lock_guard lock(mutex_);
    SimVar* var = at(index);
    return var ? var->value.load() : 0.0;
}

const CString* SimVarList::GetGenerator(int index) const {
    std::lock_guard lock(mutex_);
    SimVar* var = at(index);
    return var ? &var->generator : nullptr;
}

bool SimVarList::IsGraphWanted(int index) const {
    std::lock_guard lock(mutex_);
    SimVar* var = at(index);
    return var && var->graphWanted;
}

bool SimVarList::IsGraphShown(int index) const {
    std::lock_guard lock(mutex_);
    SimVar* var = at(index);
    return var && var->graphShown;
}

CSimGraphDlg* SimVarList::GetGraph(int index) const {
    std::lock_guard lock(mutex_);
    SimVar* var = at(index);
    return var ? var->graph : nullptr;
}

int SimVarList::GetKind(int index) const {
    std::lock_guard lock(mutex_);
    SimVar* var = at(index);
    return var ? var->kind : 0;
}

SimVar* SimVarList::findOrAdd(std::string_view name) {
    auto found = byName_.find(name);
    if (found != byName_.end())
        return found->second;
    auto var = std::make_unique<SimVar>();
    var->name = CString(name);
    SimVar* added = var.get();
    // The record lives on the heap, so growth of the vector moves only the owning pointers; those
    // in byName_ and those given out by Get still hold.
    vars_.push_back(std::move(var));
    byName_.emplace(std::string(name), added);
    return added;
}

void SimVarList::SetInput(int kind, std::string_view name, double initialValue, double increment,
                          std::string_view generator) {
    std::lock_guard lock(mutex_);
    SimVar* var = findOrAdd(name);
    var->isInput = true;
    var->initialValue = initialValue;
    var->increment = increment;
    var->generator = CString(generator);
    // Both roles share one kind: the later of SetInput and SetMonitor decides it, and so which
    // RemoveKind call takes the record.
    var->kind = kind;
}

void SimVarList::SetMonitor(int kind, std::string_view name, bool graphWanted) {
    std::lock_guard lock(mutex_);
    SimVar* var = findOrAdd(name);
    var->isMonitor = true;
    var->graphWanted = graphWanted;
    var->kind = kind;
}

void SimVarList::SetValue(int index, double value) {
    std::lock_guard lock(mutex_);
    if (SimVar* var = at(index))
        var->value.store(value);
}

void SimVarList::SetGraph(int index, CSimGraphDlg* graph) {
    std::lock_guard lock(mutex_);
    if (SimVar* var = at(index))
        var->graph = graph;
}

void SimVarList::SetGraphShown(int index, bool shown) {
    std::lock_guard lock(mutex_);
    if (SimVar* var = at(index))
        var->graphShown = shown;
}

void SimVarList::removeAtLocked(int index) {
    SimVar* var = at(index);
    if (!var)
        return;
    // The name entry goes first, while the record that holds the key still exists; erasing from
    // vars_ destroys it. The key is the record's own name, so that name must stay as findOrAdd set
    // it.
    byName_.erase(var->name.str());
    vars_.erase(vars_.begin() + index);
}

// A variable that is both input and monitor stays at its index as a monitor. One that is only an
// input is removed, and the records after it move down by one.
void SimVarList::RemoveInput(int index) {
    std::lock_guard lock(mutex_);
    SimVar* var = at(index);
    if (!var)
        return;
    var->isInput = false;
    if (!var->isMonitor)
        removeAtLocked(index);
}

void SimVarList::RemoveMonitor(int index) {
    std::lock_guard lock(mutex_);
    SimVar* var = at(index);
    if (!var)
        return;
    var->isMonitor = false;
    if (!var->isInput)
        removeAtLocked(index);
}

void SimVarList::RemoveAt(int index) {
    std::lock_guard lock(mutex_);
    removeAtLocked(index);
}

void SimVarList::RemoveKind(int kind) {
    std::lock_guard lock(mutex_);
    // Going backwards, a removal shifts only records already visited. With kinds 1, 2, 2 and kind
    // 2, index 2 goes, then index 1; going forwards would skip the second of them.
    for (int i = int(vars_.size()) - 1; i >= 0; --i)
        if (vars_[size_t(i)]->kind == kind)
            removeAtLocked(i);
}

// Look-up and store happen under one lock, so no removal can come between them, as it could
// between FindByName and SetValue.
bool SimVarList::StoreValue(std::string_view name, double value) {
    std::lock_guard lock(mutex_);
    auto found = byName_.find(name);
    if (found == byName_.end())
        return false;
    found->second->value.store(value);
    return true;
}
