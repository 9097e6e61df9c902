#include "conversion/Conversion.h"

#include "conversion/BlockTypes.h"
#include "conversion/DiagramFunction.h"
#include "conversion/ElementModel.h"
#include "conversion/TextHash.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

const std::vector<size_t> noIndices;

uint64_t nodeKey(uint32_t system, char kind, int32_t number) {
    return uint64_t{system} << 40 | uint64_t{static_cast<unsigned char>(kind)} << 32 |
           static_cast<uint32_t>(number);
}

uint64_t linkKey(uint32_t system, int32_t linkNo) {
    return uint64_t{system} << 32 | static_cast<uint32_t>(linkNo);
}

void insertSorted(std::vector<size_t>& list, size_t position) {
    // Indexing appends in element order, so the position mostly goes at the end: no search through a long
    // list (the empty name of every line, a whole system).
    if (list.empty() || list.back() < position)
        list.push_back(position);
    else
        list.insert(std::lower_bound(list.begin(), list.end(), position), position);
}

void eraseSorted(std::vector<size_t>& list, size_t position) {
    auto found = std::lower_bound(list.begin(), list.end(), position);
    if (found != list.end() && *found == position)
        list.erase(found);
}

// The part of a name that every name made unique from it keeps: its text before the first '#'.
std::string_view familyOf(std::string_view name) {
    return name.substr(0, name.find('#'));
}

std::string nextName(const std::string& name) {
    size_t hash = name.find('#');
    if (hash == std::string::npos)
        return name + "#2";
    int64_t number = 0;
    for (size_t i = hash + 1; i < name.size() && name[i] >= '0' && name[i] <= '9' && number < INT32_MAX; ++i)
        number = number * 10 + (name[i] - '0');
    // Made in one text of its final length: a walk makes a new name for nearly every block it names.
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, number + 1).ptr;
    std::string next;
    next.reserve(hash + 1 + static_cast<size_t>(end - digits));
    next.append(name, 0, hash + 1);
    next.append(digits, static_cast<size_t>(end - digits));
    return next;
}

} // namespace

uint32_t Conversion::systemId(const SharedText& system) {
    // Elements come in runs of one system, often through copies of one text, else through equal texts
    // made apart: a comparison with the last one is cheaper than a hash and a look-up.
    if (lastSystemKnown_ && system == lastSystem_)
        return lastSystemId_;
    uint32_t id = 0;
    if (const auto* found = index_.systemIds.find(system.str())) {
        id = found->second;
    } else {
        id = static_cast<uint32_t>(index_.systemIds.size());
        index_.systemIds.entry(system.str()).second = id;
        index_.bySystem.emplace_back();
    }
    lastSystem_ = system;
    lastSystemKnown_ = true;
    lastSystemId_ = id;
    return id;
}

std::optional<uint32_t> Conversion::knownSystemId(const std::string& system) {
    catchUp();
    // The last system's text, or an equal one: its number is known.
    if (lastSystemKnown_ && (&system == &lastSystem_.str() || system == lastSystem_.str()))
        return lastSystemId_;
    // The entry asked last is compared before the text is hashed and sought in a table of every system.
    if (recent_.system && recent_.system->first == system)
        return recent_.system->second;
    const auto* found = index_.systemIds.find(system);
    if (!found)
        return std::nullopt;
    recent_.system = found;
    return found->second;
}

void Conversion::expectDiagrams(size_t count) {
    // An analyser's diagram gives about 26 distinct block names, 12 nodes, 7 links and 4 systems on average
    // (the corpus, the example and generated programs alike); a little more leaves room for larger ones.
    index_.byName.reserve(28 * count);
    index_.byNode.reserve(16 * count);
    index_.byLink.reserve(9 * count);
    index_.systemIds.reserve(6 * count);
}

Conversion::NameEntry& Conversion::nameEntry(const std::string& name) {
    if (name.empty()) {
        if (!recent_.noName)
            recent_.noName = &named(std::string());
        return recent_.noName->second;
    }
    if (!recent_.name || recent_.name->first != name)
        recent_.name = &named(name);
    return recent_.name->second;
}

template <class Visit> void Conversion::forEachList(size_t position, Visit visit, bool withName) {
    const Element& e = elements[position];
    if (withName)
        visit(nameEntry(e.block->name).elements);
    if (e.kind == END_OF_FILE)
        return;
    const uint32_t system = systemId(e.system);
    if (!index_.nodesAndLinksForgotten)
        forEachNodeOrLinkList(e, system, visit);
    visit(index_.bySystem[system]);
}

template <class Visit> void Conversion::forEachNodeOrLinkList(const Element& e, uint32_t system, Visit visit) {
    if (e.kind == BLOCK) {
        const uint64_t key = nodeKey(system, e.block->node_kind, e.block->node_no);
        if (!recent_.node || recent_.nodeKey != key) {
            recent_.node = &index_.byNode[key];
            recent_.nodeKey = key;
        }
        visit(*recent_.node);
    }
    if (e.kind == LINE)
        visit(index_.byLink[linkKey(system, e.line->link_no)]);
}

void Conversion::forgetNodesAndLinks() {
    catchUp();
    index_.byNode = NumberTable<std::vector<size_t>>();
    index_.byLink = NumberTable<std::vector<size_t>>();
    recent_.node = nullptr;
    index_.nodesAndLinksForgotten = true;
}

void Conversion::catchUp() {
    for (; index_.indexed < elements.size(); ++index_.indexed)
        forEachList(index_.indexed,
                    [this](std::vector<size_t>& list) { insertSorted(list, index_.indexed); });
}

const std::vector<size_t>& Conversion::lookup(const NumberTable<std::vector<size_t>>& table, uint64_t key) {
    catchUp();
    const auto* found = table.find(key);
    return found ? found->second : noIndices;
}

void Conversion::dropVoidReturns() {
    for (const std::string& name : voidReturns)
        for (size_t i : std::vector<size_t>(elementsNamed(name)))
            if (elements[i].kind == BLOCK && !isSetAside(elements[i].system.str()))
                setAside(i);
}

void Conversion::warnNotKept(const std::string& what) {
    const std::string diagram = currentSystem();
    console.warnAbout(diagram, functionOfDiagram(diagram, current_source_file), what);
}

const SharedText& Conversion::currentSystem() const {
    static const SharedText none;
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
    catchUp();
    const size_t earlier = std::min(first, second);
    const size_t later = std::max(first, second);
    const std::string& movingLater = std::as_const(elements[earlier]).block->name;
    const std::string& movingEarlier = std::as_const(elements[later]).block->name;
    // A walk reads only the order of its family's names. Two equal names leave that order as it was. A name
    // that moves later may now come after a position a walk went on from, so its family forgets its walks;
    // one that moves earlier over no name of its family keeps them, as a walk that went past its old place
    // goes past its new one too and none stopped in between. The names in between are looked at only over
    // a short distance: a block put ahead of the lines of its group.
    if (movingLater != movingEarlier) {
        forgetWalks(movingLater);
        constexpr size_t LOOKED_AT = 64;
        const std::string_view family = familyOf(movingEarlier);
        bool passesFamily = later - earlier > LOOKED_AT || family == familyOf(movingLater);
        for (size_t i = earlier + 1; !passesFamily && i < later; ++i)
            passesFamily = familyOf(std::as_const(elements[i]).block->name) == family;
        if (passesFamily)
            forgetWalks(movingEarlier);
    }
    // A list that holds both positions holds the same positions after the swap. Such lists are the long
    // ones (the empty name of every line, a whole system), where an erase and an insert each move most of it.
    std::vector<std::vector<size_t>*> ofFirst;
    std::vector<std::vector<size_t>*> ofSecond;
    forEachList(first, [&](std::vector<size_t>& list) { ofFirst.push_back(&list); });
    forEachList(second, [&](std::vector<size_t>& list) { ofSecond.push_back(&list); });
    auto holds = [](const std::vector<std::vector<size_t>*>& lists, const std::vector<size_t>* list) {
        return std::find(lists.begin(), lists.end(), list) != lists.end();
    };
    for (std::vector<size_t>* list : ofFirst)
        if (!holds(ofSecond, list)) {
            eraseSorted(*list, first);
            insertSorted(*list, second);
        }
    for (std::vector<size_t>* list : ofSecond)
        if (!holds(ofFirst, list)) {
            eraseSorted(*list, second);
            insertSorted(*list, first);
        }
    std::swap(elements[first], elements[second]);
}

void Conversion::moveToSystem(size_t index, const SharedText& system) {
    catchUp();
    // Names and positions stay as they were, so every unique-name walk still holds and the name's list is
    // left alone.
    forEachList(index, [&](std::vector<size_t>& list) { eraseSorted(list, index); }, false);
    elements[index].system = system;
    forEachList(index, [&](std::vector<size_t>& list) { insertSorted(list, index); }, false);
}

// The system of what is set aside starts with \x01, which no diagram, subsystem or key name holds; the empty
// name would be taken for the system of every subsystem without a key.
void Conversion::setAside(size_t index) {
    static const SharedText nowhere(std::string_view("\x01set aside"));
    moveToSystem(index, nowhere);
}

bool Conversion::isSetAside(const std::string& system) {
    return !system.empty() && system.front() == '\x01';
}

const std::vector<size_t>& Conversion::blocksOfNode(const std::string& system, char kind, int32_t number) {
    const std::optional<uint32_t> id = knownSystemId(system);
    if (!id)
        return noIndices;
    if (index_.nodesAndLinksForgotten)
        return systemMembers(*id, [kind, number](const Element& e) {
            return e.kind == BLOCK && e.block->node_kind == kind && e.block->node_no == number;
        });
    return lookup(index_.byNode, nodeKey(*id, kind, number));
}

const std::vector<size_t>& Conversion::linesOfLink(const std::string& system, int32_t linkNo) {
    const std::optional<uint32_t> id = knownSystemId(system);
    if (!id)
        return noIndices;
    if (index_.nodesAndLinksForgotten)
        return systemMembers(
            *id, [linkNo](const Element& e) { return e.kind == LINE && e.line->link_no == linkNo; });
    return lookup(index_.byLink, linkKey(*id, linkNo));
}

template <class Test> const std::vector<size_t>& Conversion::systemMembers(uint32_t system, Test test) {
    index_.found.clear();
    for (size_t i : index_.bySystem[system])
        if (test(std::as_const(elements[i])))
            index_.found.push_back(i);
    return index_.found;
}

const std::vector<size_t>& Conversion::elementsNamed(const std::string& name) {
    catchUp();
    const Named* found = index_.byName.find(name);
    return found ? found->second.elements : noIndices;
}

const std::vector<size_t>& Conversion::elementsOfSystem(const std::string& system) {
    const std::optional<uint32_t> id = knownSystemId(system);
    return id ? index_.bySystem[*id] : noIndices;
}

Conversion::NameEntry& Conversion::walkData(Named& name, uint32_t epoch) {
    NameEntry& entry = name.second;
    if (entry.walkEpoch != epoch) {
        entry.walkEpoch = epoch;
        entry.walked = entry.passed = false;
    }
    return entry;
}

uint32_t Conversion::familyEpoch(std::string_view name) const {
    if (familyEpochs_.size() == 0)
        return 1;
    const auto* found = familyEpochs_.find(familyOf(name));
    return found ? found->second : 1;
}

void Conversion::forgetWalks(const std::string& name) {
    uint32_t& epoch = familyEpochs_.entry(std::string(familyOf(name))).second;
    if (epoch == 0)
        epoch = 1;
    if (++epoch == 0) {
        // The epoch wrapped: an entry's old epoch could read as current again.
        index_.byName.forEach([](Named& named) { named.second.walkEpoch = 0; });
        epoch = 2;
    }
}

Conversion::Named& Conversion::named(std::string_view name) {
    return index_.byName.entryFor(name);
}

Conversion::Named& Conversion::successorOf(Named& name) {
    if (!name.second.successor)
        name.second.successor = &index_.byName.entry(nextName(name.first));
    return *name.second.successor;
}

const std::string& Conversion::makeUniqueName(std::string_view name) {
    // Equivalent to the walk: the first element at or after `from` that bears the current name renames it.
    // Names are held by their entries in the name index, whose addresses never change.
    catchUp();
    const uint32_t epoch = familyEpoch(name);
    // The slot is chosen by the hash the name index takes too, so a name not found there is looked up
    // without hashing it again.
    const uint64_t hash = textHash(name);
    Named*& recentOrigin = recent_.origins[hash >> RecentEntries::ORIGIN_SHIFT];
    if (!recentOrigin || recentOrigin->first != name)
        recentOrigin = &index_.byName.entryFor(name, hash);
    Named& origin = *recentOrigin;
    Named* current = walkData(origin, epoch).walked ? origin.second.walkEnd : &origin;
    size_t from = origin.second.walked ? origin.second.walkFrom : 0;
    for (;;) {
        NameEntry& at = walkData(*current, epoch);
        if (at.passed && at.passedFrom == from && at.passedBy != &origin) {
            NameEntry& earlier = walkData(*at.passedBy, epoch);
            current = earlier.walked ? earlier.walkEnd : &named(std::string_view());
            from = earlier.walked ? earlier.walkFrom : 0;
        } else {
            at.passed = true;
            at.passedFrom = static_cast<uint32_t>(from);
            at.passedBy = &origin;
        }
        const std::vector<size_t>& bearers = current->second.elements;
        auto next = std::lower_bound(bearers.begin(), bearers.end(), from);
        if (next == bearers.end())
            break;
        from = *next + 1;
        current = &successorOf(*current);
    }
    NameEntry& walk = walkData(origin, epoch);
    walk.walked = true;
    walk.walkEnd = current;
    walk.walkFrom = static_cast<uint32_t>(from);
    // The name is mostly given to the element appended next.
    recent_.name = current;
    return current->first;
}

std::vector<bool> Conversion::topLevelSystems() const {
    // Which systems file their children under which keys, and which files a SubSystem elsewhere names. The
    // systems are numbered by a table of views of the model's own texts, which stay where they are while
    // the model is only read; the numbers index the lists of children and the marks.
    StableTable<std::string_view, uint32_t, TextKeying> numbers;
    std::vector<std::vector<uint32_t>> childSystems;
    std::vector<char> namedElsewhere;
    auto numberOf = [&](std::string_view system) {
        auto& entry = numbers.entry(system);
        if (entry.second == 0) {
            entry.second = static_cast<uint32_t>(numbers.size());
            childSystems.emplace_back();
            namedElsewhere.push_back(0);
        }
        return entry.second - 1;
    };
    for (const Element& e : elements) {
        if (e.kind != BLOCK || blockTypeOf(e.block->block_type) != BlockType::SubSystem ||
            e.block->system_key.empty())
            continue;
        const std::string_view system = e.system.str();
        const std::string_view key = e.block->system_key.view();
        const uint32_t holder = numberOf(system);
        for (const std::string_view filed : {key, withoutCopyNumber(key)}) {
            const uint32_t child = numberOf(filed);
            childSystems[holder].push_back(child);
            if (filed != system)
                namedElsewhere[child] = 1;
        }
    }

    std::vector<bool> top(system_names.size(), false);
    // A file no SubSystem names has no number: nothing names it elsewhere and it holds no children.
    std::vector<uint32_t> fileNumbers(system_names.size(), UINT32_MAX);
    for (size_t i = 0; i < system_names.size(); ++i)
        if (const auto* found = numbers.find(system_names[i].str()))
            fileNumbers[i] = found->second - 1;
    std::vector<char> reached(childSystems.size(), 0);
    std::vector<uint32_t> pending;
    auto reachFrom = [&](uint32_t root) {
        if (root == UINT32_MAX)
            return;
        pending.push_back(root);
        while (!pending.empty()) {
            const uint32_t system = pending.back();
            pending.pop_back();
            if (reached[system])
                continue;
            reached[system] = 1;
            for (const uint32_t child : childSystems[system])
                pending.push_back(child);
        }
    };
    // A file without a number is reached by nothing, and put at the top in the first round.
    for (size_t i = 0; i < system_names.size(); ++i)
        if (fileNumbers[i] == UINT32_MAX || !namedElsewhere[fileNumbers[i]]) {
            top[i] = true;
            reachFrom(fileNumbers[i]);
        }
    for (size_t i = 0; i < system_names.size(); ++i)
        if (fileNumbers[i] != UINT32_MAX && !reached[fileNumbers[i]]) {
            top[i] = true;
            reachFrom(fileNumbers[i]);
        }
    return top;
}

bool Conversion::isTopLevelSystem(const std::string& fileName) const {
    std::vector<bool> top = topLevelSystems();
    for (size_t i = 0; i < system_names.size(); ++i)
        if (system_names[i] == fileName)
            return top[i];
    return true;
}

void Conversion::clearTagRecords() {
    for (size_t i = 0; i < std::min(tagRecordsUsed_, tag_records.size()); ++i)
        tag_records[i].clear();
    tagRecordsUsed_ = 0;
}
