/*
 * Keeps the element list together with indexes by name, node, link and system, so that ordered
 * searches need no walk of the whole list. Each look-up first indexes what was appended since the
 * last one. An element is filed under the values it has at that moment, so code that changes such
 * a value later must refile it. Unique names build on the name index and remember earlier walks,
 * which a swap discards. The top-level search instead follows the subsystem keys from file to
 * file.
 */
#include "Conversion.h"

#include "BlockTypes.h"
#include "ElementModel.h"

#include <algorithm>
#include <deque>
#include <tuple>
#include <unordered_set>
#include <utility>

namespace {

// Look-ups return references, so an absent key needs a lasting empty list; it is not added to the
// map.
const std::vector<size_t> noIndices;

std::string nodeKey(const std::string& system, char kind, int32_t number) {
    return system + '\0' + kind + std::to_string(number);
}

// The zero character keeps the parts apart: without it, link 2 of "a1" and link 12 of "a" would
// share the key "a12".
std::string linkKey(const std::string& system, int32_t linkNo) {
    return system + '\0' + std::to_string(linkNo);
}

void insertSorted(std::vector<size_t>& list, size_t position) {
    list.insert(std::lower_bound(list.begin(), list.end(), position), position);
}

void eraseSorted(std::vector<size_t>& list, size_t position) {
    auto found = std::lower_bound(list.begin(), list.end(), position);
    if (found != list.end() && *found == position)
        list.erase(found);
}

// Counts up the digits after the first "#" and drops what follows them: "X" gives "X#2", "X#2"
// gives "X#3" and "X#" gives "X#1". Reading stops once the number reaches INT32_MAX, so the 64-bit
// sum cannot overflow.
std::string nextName(const std::string& name) {
    size_t hash = name.find('#');
    if (hash == std::string::npos)
        return name + "#2";
    int64_t number = 0;
    for (size_t i = hash + 1; i < name.size() && name[i] >= '0' && name[i] <= '9' && number < INT32_MAX; ++i)
        number = number * 10 + (name[i] - '0');
    return name.substr(0, hash + 1) + std::to_string(number + 1);
}

} // namespace

// Passes each index list the element belongs to, making lists that do not exist yet. The keys come
// from the element now at the position, so a swap must call this both before and after.
template <class Visit> void Conversion::forEachList(size_t position, Visit visit) {
    const Element& e = elements[position];
    visit(index_.byName[e.block->name]);
    if (e.kind == BLOCK)
        visit(index_.byNode[nodeKey(e.system, e.block->node_kind, e.block->node_no)]);
    if (e.kind == LINE)
        visit(index_.byLink[linkKey(e.system, e.line->link_no)]);
    if (e.kind != END_OF_FILE)
        visit(index_.bySystem[e.system]);
}

void Conversion::catchUp() {
    for (; index_.indexed < elements.size(); ++index_.indexed)
        forEachList(index_.indexed,
                    [this](std::vector<size_t>& list) { insertSorted(list, index_.indexed); });
}

// An append can grow the returned list, so a loop over it must not append elements.
const std::vector<size_t>& Conversion::lookup(const std::unordered_map<std::string, std::vector<size_t>>& map,
                                              const std::string& key) {
    catchUp();
    auto found = map.find(key);
    return found == map.end() ? noIndices : found->second;
}

const std::string& Conversion::currentSystem() const {
    static const std::string none;
    if (svg_file_no < 1 || static_cast<size_t>(svg_file_no) > system_names.size())
        return none;
    return system_names[static_cast<size_t>(svg_file_no) - 1];
}

size_t Conversion::appendElement(Element element) {
    catchUp();
    elements.push_back(std::move(element));
    catchUp();
    return elements.size() - 1;
}

void Conversion::swapElements(size_t first, size_t second) {
    if (first == second)
        return;
    // Both positions must be indexed before they are moved; otherwise a later catch-up would file
    // them a second time.
    catchUp();
    nameWalks_.clear();
    walkedThrough_.clear();
    // Both are taken out under their old keys before either is put back. If positions 2 and 5
    // share a name, its list ends up as it was.
    forEachList(first, [&](std::vector<size_t>& list) { eraseSorted(list, first); });
    forEachList(second, [&](std::vector<size_t>& list) { eraseSorted(list, second); });
    std::swap(elements[first], elements[second]);
    forEachList(first, [&](std::vector<size_t>& list) { insertSorted(list, first); });
    forEachList(second, [&](std::vector<size_t>& list) { insertSorted(list, second); });
}

const std::vector<size_t>& Conversion::blocksOfNode(const std::string& system, char kind, int32_t number) {
    return lookup(index_.byNode, nodeKey(system, kind, number));
}

const std::vector<size_t>& Conversion::linesOfLink(const std::string& system, int32_t linkNo) {
    return lookup(index_.byLink, linkKey(system, linkNo));
}

const std::vector<size_t>& Conversion::elementsNamed(const std::string& name) {
    return lookup(index_.byName, name);
}

const std::vector<size_t>& Conversion::elementsOfSystem(const std::string& system) {
    return lookup(index_.bySystem, system);
}

// With "X" at position 0 and "X#2" at 1, "X" becomes "X#2", then "X#3", and the walk stops at
// position 2. The result is not reserved: a second call before the new element is appended returns
// the same name.
std::string Conversion::makeUniqueName(std::string name) {
    // Equivalent to the walk: the first element at or after `from` that bears the current name renames it.
    catchUp();
    auto walked = nameWalks_.find(name);
    std::string current = walked == nameWalks_.end() ? name : walked->second.first;
    size_t from = walked == nameWalks_.end() ? 0 : walked->second.second;
    for (;;) {
        auto through = walkedThrough_.find(current);
        if (through != walkedThrough_.end() && through->second.first == from &&
            through->second.second != name) {
            std::tie(current, from) = nameWalks_[through->second.second];
        } else {
            walkedThrough_[current] = {from, name};
        }
        const std::vector<size_t>& named = elementsNamed(current);
        auto next = std::lower_bound(named.begin(), named.end(), from);
        if (next == named.end())
            break;
        // The search moves past each match, so no element renames the same walk twice.
        from = *next + 1;
        current = nextName(current);
    }
    nameWalks_[name] = {current, from};
    return current;
}

std::vector<bool> Conversion::topLevelSystems() const {
    // Which systems file their children under which keys, and which files a SubSystem elsewhere names.
    std::unordered_map<std::string, std::vector<std::string>> childSystems;
    std::unordered_set<std::string> namedElsewhere;
    for (const Element& e : elements) {
        if (e.kind != BLOCK || blockTypeOf(e.block->block_type) != BlockType::SubSystem ||
            e.block->system_key.empty())
            continue;
        for (const std::string& key : {e.block->system_key.str(), cutAtHash(e.block->system_key)}) {
            childSystems[e.system].push_back(key);
            // A file that names only itself, as a recursive function would, still counts as
            // unnamed and goes to the top.
            if (key != e.system)
                namedElsewhere.insert(key);
        }
    }

    std::vector<bool> top(system_names.size(), false);
    std::unordered_set<std::string> reached;
    auto reachFrom = [&](const std::string& root) {
        std::deque<std::string> pending{root};
        while (!pending.empty()) {
            std::string system = pending.front();
            pending.pop_front();
            // Stops the search on cycles of subsystems.
            if (!reached.insert(system).second)
                continue;
            if (auto children = childSystems.find(system); children != childSystems.end())
                for (const std::string& child : children->second)
                    pending.push_back(child);
        }
    };
    for (size_t i = 0; i < system_names.size(); ++i)
        if (!namedElsewhere.count(system_names[i])) {
            top[i] = true;
            reachFrom(system_names[i]);
        }
    // What is left hangs on cycles alone. If "a.svg" and "b.svg" name each other, the one listed
    // first goes to the top and reaches the other, which then stays below.
    for (size_t i = 0; i < system_names.size(); ++i)
        if (!reached.count(system_names[i])) {
            top[i] = true;
            reachFrom(system_names[i]);
        }
    return top;
}

// Works out the whole graph at each call; for many files, call topLevelSystems once. A name that
// is not listed counts as top level.
bool Conversion::isTopLevelSystem(const std::string& fileName) const {
    std::vector<bool> top = topLevelSystems();
    for (size_t i = 0; i < system_names.size(); ++i)
        if (system_names[i] == fileName)
            return top[i];
    return true;
}

// Growing the list can move the records, so a reference from an earlier call may not outlive a
// call with a new index.
TagRecord& Conversion::tagRecord(size_t index) {
    if (index >= tag_records.size())
        tag_records.resize(index + 1);
    return tag_records[index];
}
