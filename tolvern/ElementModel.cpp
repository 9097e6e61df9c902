/*
 * Keeps the ordered element list together with hash indexes from name, node, link and system to
 * element positions. The indexes fill lazily: each lookup first files what was appended since the
 * last one, while swapElements refiles the two records it moves. makeUniqueName builds on the name
 * index and remembers where its walks stopped, which holds only while the order stays. The text
 * helpers stand alone, and topLevelSystems works from the plain list. The state is global and has
 * no lock, so only one thread at a time may use it.
 */
#include "ElementModel.h"

#include <algorithm>
#include <deque>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

ElementList elements;
std::vector<std::string> system_names;
int32_t svg_file_total = 0;
int32_t svg_file_no = 0;

namespace {

// Lookups over `elements` that the builders would otherwise answer by walking the whole list. Each maps a
// key to the indices of its elements in ascending order, so an ordered walk can be replaced by a search.
struct ElementIndex {
    std::unordered_map<std::string, std::vector<size_t>> byName;
    std::unordered_map<std::string, std::vector<size_t>> byNode;
    std::unordered_map<std::string, std::vector<size_t>> byLink;
    std::unordered_map<std::string, std::vector<size_t>> bySystem;
    size_t indexed = 0;
};

ElementIndex index;
const std::vector<size_t> noIndices;

// Where the unique-name walk of each name stopped: the name it had turned into and the position after its
// last match. Appending never puts a match before that position, so the next walk goes on from there;
// reordering the elements forgets it.
std::unordered_map<std::string, std::pair<std::string, size_t>> nameWalks;
// The walks that went through each name, and the position they stood at then: a later walk that reaches
// the same name at the same position goes the same way and can go on where that walk stopped.
std::unordered_map<std::string, std::pair<size_t, std::string>> walkedThrough;

std::string nodeKey(const std::string& system, char kind, int32_t number) {
    return system + '\0' + kind + std::to_string(number);
}

// The zero byte keeps the system name apart from the number: without it, link 2 of "f1" and link
// 12 of "f" would both get the key "f12".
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

// Calls `visit` with each index list that holds the element at `position`.
template <class Visit> void forEachList(size_t position, Visit visit) {
    // The lists are found through the record's present name, kind, node, link and system. Changing
    // one of these after the record was filed leaves its position under the old key.
    const Element& e = elements[position];
    visit(index.byName[e.block.name]);
    if (e.kind == BLOCK)
        visit(index.byNode[nodeKey(e.system, e.block.node_kind, e.block.node_no)]);
    if (e.kind == LINE)
        visit(index.byLink[linkKey(e.system, e.line.link_no)]);
    // An END_OF_FILE record is filed by name only, so it still takes part in the walks of
    // makeUniqueName.
    if (e.kind != END_OF_FILE)
        visit(index.bySystem[e.system]);
}

void catchUp() {
    // A shorter list means that records were removed behind the index, so no stored position can
    // be relied on and everything is filed again from element 0.
    if (index.indexed > elements.size()) {
        index = ElementIndex();
        nameWalks.clear();
        walkedThrough.clear();
    }
    for (; index.indexed < elements.size(); ++index.indexed)
        forEachList(index.indexed, [](std::vector<size_t>& list) { insertSorted(list, index.indexed); });
}

const std::vector<size_t>& lookup(const std::unordered_map<std::string, std::vector<size_t>>& map,
                                  const std::string& key) {
    catchUp();
    // Searching with find keeps unknown keys out of the map. A caller that appends or swaps while
    // walking the result needs a copy, since the list it refers to can change.
    auto found = map.find(key);
    return found == map.end() ? noIndices : found->second;
}

} // namespace

void resetModel() {
    elements.clear();
    system_names.clear();
    svg_file_total = 0;
    svg_file_no = 0;
    index = ElementIndex();
    nameWalks.clear();
    walkedThrough.clear();
}

const std::string& currentSystem() {
    static const std::string none;
    // Number 0, before the first file, and numbers past the list give the empty name instead of an
    // access outside system_names.
    if (svg_file_no < 1 || static_cast<size_t>(svg_file_no) > system_names.size())
        return none;
    return system_names[static_cast<size_t>(svg_file_no) - 1];
}

size_t appendElement(Element element) {
    // Needed before the push as well: with five records filed and one removed since, the push
    // would bring the size back to five and hide the removal from the size check.
    catchUp();
    elements.push_back(std::move(element));
    catchUp();
    return elements.size() - 1;
}

void swapElements(size_t first, size_t second) {
    if (first == second)
        return;
    catchUp();
    nameWalks.clear();
    walkedThrough.clear();
    // Both positions leave their lists before the records are exchanged, because the keys are
    // computed from the record standing there. Afterwards the same positions are filed under the
    // keys of the records that moved in.
    forEachList(first, [&](std::vector<size_t>& list) { eraseSorted(list, first); });
    forEachList(second, [&](std::vector<size_t>& list) { eraseSorted(list, second); });
    std::swap(elements[first], elements[second]);
    forEachList(first, [&](std::vector<size_t>& list) { insertSorted(list, first); });
    forEachList(second, [&](std::vector<size_t>& list) { insertSorted(list, second); });
}

const std::vector<size_t>& blocksOfNode(const std::string& system, char kind, int32_t number) {
    return lookup(index.byNode, nodeKey(system, kind, number));
}

const std::vector<size_t>& linesOfLink(const std::string& system, int32_t linkNo) {
    return lookup(index.byLink, linkKey(system, linkNo));
}

const std::vector<size_t>& elementsNamed(const std::string& name) {
    return lookup(index.byName, name);
}

const std::vector<size_t>& elementsOfSystem(const std::string& system) {
    return lookup(index.bySystem, system);
}

std::optional<std::string> lookupBlockType(std::string_view kind) {
    static const std::pair<std::string_view, std::string_view> map[] = {
        {"Cste", "Constant"},
        {"CsteFloat", "Constant"},
        {"Uminus", "Gain"},
        {"CallVar", "DataStore"},
        {"CallAddress", "DataStore"},
        {"CallField", "DataStore"},
        {"CallFx", "SubSystem"},
        {"Cast", "DataTypeConversion"},
        {"Sum", "Sum"},
        {"Product", "Product"},
        {"Add", "Add"},
        {"Minus", "Minus"},
        {"Mult", "Mult"},
        {"Div", "Div"},
        {"Break", "Break"},
        {"Return", "Outport"},
        {"AndAnd", "Logic"},
        {"OrOr", "Logic"},
        {"Not", "Logic"},
        {"And", "Logic"},
        {"Or", "Logic"},
        {"Xor", "Logic"},
        {"Complement", "Logic"},
        {"Lower", "RelationalOperator"},
        {"Greater", "RelationalOperator"},
        {"LowerEq", "RelationalOperator"},
        {"GreaterEq", "RelationalOperator"},
        {"Equal", "RelationalOperator"},
        {"NotEqual", "RelationalOperator"},
    };
    // The whole caption must match, including case: "sum" finds nothing.
    for (const auto& [key, type] : map)
        if (key == kind)
            return std::string(type);
    return std::nullopt;
}

// Counts on from the first "#" and drops whatever follows the digits: "X#2b" gives "X#3", and "X#"
// gives "X#1".
static std::string nextName(const std::string& name) {
    size_t hash = name.find('#');
    if (hash == std::string::npos)
        return name + "#2";
    int64_t number = 0;
    // The bound on the number stops the loop while the next product still fits into 64 bits.
    for (size_t i = hash + 1; i < name.size() && name[i] >= '0' && name[i] <= '9' && number < INT32_MAX; ++i)
        number = number * 10 + (name[i] - '0');
    return name.substr(0, hash + 1) + std::to_string(number + 1);
}

std::string makeUniqueName(std::string name) {
    // Equivalent to the walk: the first element at or after `from` that bears the current name renames it.
    catchUp();
    // With "X", "X#2" and "X" at positions 0 to 2, the walk matches position 0, then "X#2" at 1,
    // and ends with "X#3" and position 2. Once "X#3" is appended at 3, the next call for "X"
    // starts from that state, matches 3 and returns "X#4".
    auto walked = nameWalks.find(name);
    std::string current = walked == nameWalks.end() ? name : walked->second.first;
    size_t from = walked == nameWalks.end() ? 0 : walked->second.second;
    for (;;) {
        auto through = walkedThrough.find(current);
        // Another name's walk that stood at this name and position saw the same elements from here
        // on, so its stop is taken over. An entry made for this very name would lead no further
        // than where the walk already stands.
        if (through != walkedThrough.end() && through->second.first == from &&
            through->second.second != name) {
            std::tie(current, from) = nameWalks[through->second.second];
        } else {
            walkedThrough[current] = {from, name};
        }
        // The search goes on after such a jump too, since elements may have been appended after
        // the other walk stopped.
        const std::vector<size_t>& named = elementsNamed(current);
        auto next = std::lower_bound(named.begin(), named.end(), from);
        if (next == named.end())
            break;
        from = *next + 1;
        current = nextName(current);
    }
    nameWalks[name] = {current, from};
    return current;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to, bool all) {
    std::string result;
    size_t pos = 0;
    bool replaced = false;
    // Inserted text is not searched again, so replacing "a" by "aa" in "aba" gives "aabaa" and
    // ends. An empty `from` leaves the text as it is.
    while (pos < text.size()) {
        if (!from.empty() && (all || !replaced) && text.substr(pos, from.size()) == from) {
            result += to;
            pos += from.size();
            replaced = true;
        } else {
            result += text[pos++];
        }
    }
    return result;
}

std::string decodeEntities(std::string_view text) {
    static const std::pair<std::string_view, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string result;
    size_t pos = 0;
    while (pos < text.size()) {
        bool decoded = false;
        if (text[pos] == '&')
            for (const auto& [entity, character] : entities)
                if (text.substr(pos, entity.size()) == entity) {
                    result += character;
                    pos += entity.size();
                    decoded = true;
                    break;
                }
        // Other entities, such as "&quot;", pass through unchanged, and so does a lone "&".
        if (!decoded)
            result += text[pos++];
    }
    return result;
}

bool isNumber(std::string_view text) {
    if (text.empty())
        return false;
    size_t start = text[0] == '-' ? 1 : 0;
    int dots = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] == '.') {
            if (++dots > 1)
                return false;
        } else if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

std::string cutAtHash(std::string_view text) {
    // Without a "#", find gives npos and the result is the whole text.
    return std::string(text.substr(0, text.find('#')));
}

std::vector<bool> topLevelSystems() {
    // Which systems file their children under which keys, and which files a SubSystem elsewhere names.
    std::unordered_map<std::string, std::vector<std::string>> childSystems;
    std::unordered_set<std::string> namedElsewhere;
    for (const Element& e : elements) {
        if (e.kind != BLOCK || e.block.block_type != "SubSystem" || e.block.system_key.empty())
            continue;
        // A key such as "f#2" is filed both whole and as "f", since either form may be the name of
        // a listed file. A key without "#" is merely filed twice.
        for (const std::string& key : {e.block.system_key, cutAtHash(e.block.system_key)}) {
            childSystems[e.system].push_back(key);
            // A SubSystem that names its own system, as direct recursion does, must not take that
            // system from the top.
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
            // The set is shared by all roots, so each system is expanded once and a cycle ends
            // here.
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
    // Runs after the first pass is complete, so that systems below a real root are not lifted.
    // When only "A" and "B" name each other, the one listed first goes to the top and reaches the
    // other, which stays below.
    for (size_t i = 0; i < system_names.size(); ++i)
        if (!reached.count(system_names[i])) {
            top[i] = true;
            reachFrom(system_names[i]);
        }
    return top;
}

bool isTopLevelSystem(const std::string& fileName) {
    // The whole graph is worked out anew on each call; for many names, one call of topLevelSystems
    // is cheaper.
    std::vector<bool> top = topLevelSystems();
    for (size_t i = 0; i < system_names.size(); ++i)
        if (system_names[i] == fileName)
            return top[i];
    // A name that is not listed counts as top level.
    return true;
}
