#include "rewrites/ReadsAcrossWrites.h"

#include "lowering/BlockFactory.h"
#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/SharedText.h"
#include "conversion/TextHash.h"
#include "tree/StatementPlace.h"
#include "tree/StatementTree.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

std::vector<ReadEnd> endsOf(const LinePart& l) {
    std::vector<ReadEnd> ends;
    if (!l.dst_block.empty())
        ends.push_back({l.dst_block, l.dst_port});
    for (const BranchEntry& b : l.branch)
        if (!b.dst_block.empty())
            ends.push_back({b.dst_block, b.dst_port});
    return ends;
}

// What a block does with a variable's store: a data store read or write, or the subsystem of an element of
// a table, which reads the table and selects the element, or reads it, assigns the element and writes it
// back.
struct StoreAccess {
    std::string store;
    bool writes = false;
};

std::optional<StoreAccess> storeAccessOf(Conversion& model, const BlockPart& b) {
    switch (blockTypeOf(b.block_type)) {
    case BlockType::DataStoreRead:
        return StoreAccess{b.data_store_name.str(), false};
    case BlockType::DataStoreWrite:
        return StoreAccess{b.data_store_name.str(), true};
    case BlockType::SubSystem:
        break;
    default:
        return std::nullopt;
    }
    if (b.system_key.empty())
        return std::nullopt;
    std::optional<std::string> table;
    bool selects = false;
    bool assigns = false;
    std::optional<std::string> written;
    for (size_t i : model.elementsOfSystem(b.system_key.str())) {
        const Element& e = model.elements[i];
        if (e.kind != BLOCK)
            continue;
        const BlockPart& inside = *e.block;
        switch (blockTypeOf(inside.block_type)) {
        case BlockType::DataStoreRead:
            if (!table)
                table = inside.data_store_name.str();
            break;
        case BlockType::DataStoreWrite:
            written = inside.data_store_name.str();
            break;
        case BlockType::Selector:
            selects = true;
            break;
        case BlockType::Assignment:
            assigns = true;
            break;
        default:
            break;
        }
    }
    if (!table)
        return std::nullopt;
    if (assigns && written == table)
        return StoreAccess{*table, true};
    if (selects && !written && b.ports[OUT_PORTS] == 1)
        return StoreAccess{*table, false};
    return std::nullopt;
}

// The stores block `index` writes that its system does not show: its callee's changes for a call, what its
// bodies write for a statement that holds some; none when there are none.
const std::set<std::string>* hiddenWritesOf(const HiddenWrites& hidden, size_t index, const BlockPart& b) {
    if (!b.callee.empty()) {
        const auto changed = hidden.byFunction.find(b.callee.str());
        return changed != hidden.byFunction.end() && !changed->second.empty() ? &changed->second : nullptr;
    }
    const auto inside = hidden.insideHolders.find(index);
    return inside != hidden.insideHolders.end() && !inside->second.empty() ? &inside->second : nullptr;
}

// The blocks, lines and data flow of one system. Its tables hold views of the model's names, which nothing
// changes while the reads across writes are found, and are hashed by the conversion's own text hash: their
// order is never read.
class SystemFlow {
public:
    SystemFlow(Conversion& model, const StatementTree& tree, const std::string& system,
               const HiddenWrites& hidden)
        : model_(model), places_(tree.placesIn(model.elementsOfSystem(system))) {
        const std::vector<size_t>& members = model.elementsOfSystem(system);
        blocks_.reserve(members.size());
        for (size_t i : members) {
            const Element& e = model.elements[i];
            if (e.kind == BLOCK) {
                blocks_.emplace(e.block->name, i);
                if (std::optional<StoreAccess> access = storeAccessOf(model, *e.block))
                    accesses_.emplace(i, std::move(*access));
                else if (const std::set<std::string>* stores = hiddenWritesOf(hidden, i, *e.block))
                    hiddenWrites_.emplace(i, stores);
            } else if (e.kind == LINE && !e.line->src_block.empty()) {
                const LinePart& l = *e.line;
                std::vector<std::string_view>* users = nullptr;
                auto use = [&](const std::string& end) {
                    if (end.empty())
                        return;
                    if (!users)
                        users = &users_[l.src_block];
                    users->push_back(end);
                };
                use(l.dst_block);
                for (const BranchEntry& b : l.branch)
                    use(b.dst_block);
            }
        }
    }

    std::optional<size_t> block(std::string_view name) const {
        const auto found = blocks_.find(name);
        return found == blocks_.end() ? std::nullopt : std::optional<size_t>(found->second);
    }

    // Whether `from` feeds `to`, through any number of blocks.
    bool feeds(std::string_view from, std::string_view to) const {
        std::vector<std::string_view> open{from};
        std::unordered_set<std::string_view, TextHasher> seen{from};
        while (!open.empty()) {
            const std::string_view at = open.back();
            open.pop_back();
            if (at == to)
                return true;
            const auto users = users_.find(at);
            if (users == users_.end())
                continue;
            for (const std::string_view user : users->second)
                if (seen.insert(user).second)
                    open.push_back(user);
        }
        return false;
    }

    // What the block does with a store; none when it neither reads nor writes one.
    const StoreAccess* accessOf(size_t block) const {
        const auto found = accesses_.find(block);
        return found == accesses_.end() ? nullptr : &found->second;
    }

    // The writes of `store`, which the block `readIndex` reads, in the system that do not run before the
    // read: in its statement or after. Statements that share a line are told apart by their nodes' numbers,
    // which the analyser gives in the order it draws them; a statement's own write is numbered before the
    // nodes that compute its value, so a write the read feeds is the read's own statement's.
    std::vector<size_t> writesAfter(const std::string& store, size_t readIndex) const {
        const BlockPart& read = *model_.elements[readIndex].block;
        std::vector<size_t> writes;
        auto keepUnlessBefore = [&](size_t i) {
            const BlockPart& b = *model_.elements[i].block;
            const bool notBefore = placeOf(i).line != placeOf(readIndex).line
                                       ? placeOf(i).line > placeOf(readIndex).line
                                       : placeOf(i) > placeOf(readIndex) || feeds(read.name, b.name);
            if (b.move_below == read.move_below ? notBefore : b.move_below)
                writes.push_back(i);
        };
        for (const auto& [i, access] : accesses_)
            if (access.writes && access.store == store)
                keepUnlessBefore(i);
        // A call writes what its callee changes, a statement what its bodies write.
        for (const auto& [i, stores] : hiddenWrites_)
            if (stores->count(store))
                keepUnlessBefore(i);
        return writes;
    }

    // Where the statement the block stands for is: its source line, then its node's number.
    StatementPlace placeOf(size_t block) const { return places_.of(block); }

private:
    const Conversion& model_;
    SystemPlaces places_;
    std::unordered_map<std::string_view, size_t, TextHasher> blocks_;
    // The blocks each block's lines lead to.
    std::unordered_map<std::string_view, std::vector<std::string_view>, TextHasher> users_;
    std::unordered_map<size_t, StoreAccess> accesses_;
    // The blocks that write stores the system does not show (hiddenWritesOf), and those stores.
    std::unordered_map<size_t, const std::set<std::string>*> hiddenWrites_;
};

// Whether the end `user` of a read belongs to a statement after one of the writes: on a later line, or
// later on the same line, not feeding it. A loop's step and condition move below the body later, so they
// follow every write of the body and precede none.
bool afterAWrite(const Conversion& model, const SystemFlow& flow, const std::vector<size_t>& writes,
                 size_t user) {
    const BlockPart& u = *model.elements[user].block;
    for (size_t w : writes) {
        const BlockPart& write = *model.elements[w].block;
        const bool below =
            u.move_below == write.move_below ? flow.placeOf(user) > flow.placeOf(w) : u.move_below;
        if (below && !flow.feeds(u.name, write.name))
            return true;
    }
    return false;
}

// Takes the ends `late` off the line. A branch left alone becomes the line's end.
void leaveEnds(LinePart& line, const std::vector<ReadEnd>& late) {
    auto isLate = [&](const std::string& block, int32_t port) {
        for (const ReadEnd& end : late)
            if (end.block == block && end.port == port)
                return true;
        return false;
    };
    if (!line.dst_block.empty() && isLate(line.dst_block, line.dst_port)) {
        line.dst_block.clear();
        line.dst_port = 0;
        line.dst_ref = false;
    }
    std::erase_if(line.branch, [&](const BranchEntry& b) { return isLate(b.dst_block, b.dst_port); });
    if (line.dst_block.empty() && line.branch.size() == 1) {
        const BranchEntry only = line.branch.front();
        line.branch.clear();
        line.dst_block = only.dst_block;
        line.dst_port = only.dst_port;
        line.dst_ref = only.dst_ref;
        line.points.insert(line.points.end(), only.points.begin(), only.points.end());
    }
}

// The ends of line `i` that belong to statements after a write of the store its source reads, which get a
// read of their own; none when no end does.
std::optional<ReadAcrossWrites> decideAt(const Conversion& model, const SystemFlow& flow, size_t i) {
    const LinePart& line = *model.elements[i].line;
    const std::optional<size_t> read = flow.block(line.src_block);
    const StoreAccess* access = read ? flow.accessOf(*read) : nullptr;
    if (!access || access->writes)
        return std::nullopt;
    const std::vector<size_t> writes = flow.writesAfter(access->store, *read);
    if (writes.empty())
        return std::nullopt;
    const std::vector<ReadEnd> ends = endsOf(line);
    ReadAcrossWrites decided{i, *read, {}, false};
    for (ReadEnd end : ends)
        if (const std::optional<size_t> user = flow.block(end.block);
            user && afterAWrite(model, flow, writes, *user)) {
            end.user = *user;
            decided.late.push_back(std::move(end));
        }
    if (decided.late.empty())
        return std::nullopt;
    if (decided.late.size() == ends.size()) {
        decided.late.clear();
        decided.reported = true;
    }
    return decided;
}

// readAgainAtEnds for the read `read`, the block line `line` leaves.
std::vector<size_t> readAgainFrom(Conversion& model, size_t read, size_t line,
                                  const std::vector<ReadEnd>& ends) {
    const SharedText inSystem = model.elements[line].system;
    LinePart& left = *model.elements[line].line;
    leaveEnds(left, ends);
    if (left.dst_block.empty() && left.branch.empty())
        left.src_block.clear();
    const BlockPart r = *std::as_const(model.elements[read]).block;
    const std::string sourceFile = model.elements[read].source_file;
    const bool element = blockTypeOf(r.block_type) == BlockType::SubSystem;
    std::vector<size_t> added;
    for (const ReadEnd& end : ends) {
        // Where the user's statement starts reading: after every block of the statements above it.
        const std::array<int32_t, 4> at = model.elements[end.user].block->position;
        size_t again = 0;
        if (element) {
            // A subsystem of the element of its own, which reads the table anew, at the subscript as it
            // stands then.
            again = addElementAccess(model, dataStoreBaseName(r.name), inSystem, sourceFile, r.node_kind,
                                     r.node_no, r.src_line, at[LEFT] - 50, at[TOP], BlockType::Outport);
        } else {
            again = addDataStoreRW(model, "DataStoreRead", r.data_store_name.str(), inSystem, r.node_kind,
                                   r.node_no, r.src_line, at[LEFT] - 50, at[TOP]);
        }
        model.elements[again].source_file = sourceFile;
        model.elements[again].block->move_below = model.elements[end.user].block->move_below;
        const size_t joined = addLine(model, again, end.user, 1, end.port);
        model.elements[joined].source_file = sourceFile;
        added.push_back(again);
        added.push_back(joined);
    }
    return added;
}

} // namespace

std::vector<size_t> readAgainAtEnds(Conversion& model, size_t line, const std::vector<ReadEnd>& ends) {
    const std::string readName = model.elements[line].line->src_block;
    const SharedText inSystem = model.elements[line].system;
    for (size_t i : model.elementsNamed(readName))
        if (model.elements[i].kind == BLOCK && model.elements[i].system == inSystem)
            return readAgainFrom(model, i, line, ends);
    return {};
}

namespace {

// Whether any block of the system writes a store, itself, by a call or inside its bodies: only then can a
// read be across a write.
bool writesAStore(Conversion& model, const std::string& system, const HiddenWrites& hidden) {
    for (size_t i : model.elementsOfSystem(system)) {
        const Element& e = model.elements[i];
        if (e.kind != BLOCK)
            continue;
        const BlockPart& b = *std::as_const(e).block;
        if (blockTypeOf(b.block_type) == BlockType::DataStoreWrite || hiddenWritesOf(hidden, i, b))
            return true;
    }
    return false;
}

} // namespace

std::vector<ReadAcrossWrites> readsAcrossWritesOf(Conversion& model, const StatementTree& tree,
                                                  const HiddenWrites& hidden) {
    const size_t count = model.elements.size();
    auto looked = [&](size_t i) {
        return model.elements[i].kind == LINE && !std::as_const(model.elements[i]).line->src_block.empty();
    };
    // Elements come in runs of one system, through copies of one text or equal texts made apart: a system's
    // entry below is looked up once a run, and the copy of the text keeps the one compared against alive.
    // A system's flow is made at its first line and kept up to its last, found among the system's elements
    // then, and let go after it: a model holds tens of thousands of systems, whose flows together would
    // outweigh the model. A system that writes no store gets none.
    struct Open {
        std::optional<SystemFlow> flow;
        size_t lastLine = 0;
    };
    std::vector<ReadAcrossWrites> plan;
    std::unordered_map<std::string, Open, TextHasher> open;
    SharedText run;
    Open* runOpen = nullptr;
    for (size_t i = 0; i < count; ++i) {
        if (!looked(i))
            continue;
        if (!runOpen || run != model.elements[i].system) {
            run = model.elements[i].system;
            const auto [entry, made] = open.try_emplace(run.str());
            runOpen = &entry->second;
            if (made) {
                const std::vector<size_t>& members = model.elementsOfSystem(run.str());
                for (auto m = members.rbegin(); m != members.rend(); ++m)
                    if (looked(*m)) {
                        runOpen->lastLine = *m;
                        break;
                    }
                if (writesAStore(model, run.str(), hidden))
                    runOpen->flow.emplace(model, tree, run.str(), hidden);
            }
        }
        if (runOpen->flow)
            if (std::optional<ReadAcrossWrites> decided = decideAt(model, *runOpen->flow, i))
                plan.push_back(std::move(*decided));
        if (runOpen->lastLine == i) {
            open.erase(run.str());
            runOpen = nullptr;
        }
    }
    return plan;
}

void separateReadsAcrossWrites(Conversion& model, const std::vector<ReadAcrossWrites>& plan) {
    for (const ReadAcrossWrites& decided : plan) {
        if (!decided.reported) {
            readAgainFrom(model, decided.read, decided.line, decided.late);
            continue;
        }
        const Element& read = model.elements[decided.read];
        const BlockPart& block = *std::as_const(read).block;
        // An element's subsystem is named by the element as the diagram writes it, numbered when it repeats.
        const std::string variable =
            block.data_store_name.empty() ? dataStoreBaseName(block.name) : block.data_store_name.str();
        const std::string diagram = model.diagramOf(model.elements[decided.line].system.str());
        model.console.warnAbout(diagram, functionOfDiagram(diagram, read.source_file),
                                "the read of \"" + variable +
                                    "\" feeds only statements after a write of it, which take the value "
                                    "from before it");
    }
}
