/*
 * Warns about data store reads whose value is still used below a write of the same store. For each
 * line with a source, the pass looks up the source block; if it is a read, the writes of that
 * store that do not run before it are collected, and each end of the line is tested against them.
 * Blocks and data flow come from one index per system, built when the system is first met. The
 * pass only reads the elements, so an index stays valid until the end.
 */
#include "ReadsAcrossWrites.h"

#include "BlockTypes.h"
#include "Conversion.h"
#include "DiagramFunction.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

struct LineEnd {
    std::string block;
    int32_t port = 0;
};

// A line may name a destination on itself, on its branches or on both. Ends with an empty block
// name are left out, so an unconnected line gives an empty list.
std::vector<LineEnd> endsOf(const LinePart& l) {
    std::vector<LineEnd> ends;
    if (!l.dst_block.empty())
        ends.push_back({l.dst_block, l.dst_port});
    for (const BranchEntry& b : l.branch)
        if (!b.dst_block.empty())
            ends.push_back({b.dst_block, b.dst_port});
    return ends;
}

// The blocks, lines and data flow of one system.
class SystemFlow {
public:
    SystemFlow(Conversion& model, const std::string& system) : model_(model) {
        for (size_t i : model.elementsOfSystem(system)) {
            const Element& e = model.elements[i];
            if (e.kind == BLOCK)
                blocks_.emplace(e.block->name, i);
            else if (e.kind == LINE && !e.line->src_block.empty())
                for (const LineEnd& end : endsOf(*e.line))
                    users_[e.line->src_block].push_back(end.block);
        }
    }

    std::optional<size_t> block(const std::string& name) const {
        const auto found = blocks_.find(name);
        return found == blocks_.end() ? std::nullopt : std::optional<size_t>(found->second);
    }

    // Whether `from` feeds `to`, through any number of blocks.
    bool feeds(const std::string& from, const std::string& to) const {
        // The list of blocks still to visit replaces recursion, so a long chain costs no call
        // depth. `seen` admits each block once, which ends the walk when the lines form a loop. A
        // block counts as feeding itself, since `from` is tested first.
        std::vector<std::string> open{from};
        std::unordered_set<std::string> seen{from};
        while (!open.empty()) {
            const std::string at = std::move(open.back());
            open.pop_back();
            if (at == to)
                return true;
            const auto users = users_.find(at);
            if (users == users_.end())
                continue;
            for (const std::string& user : users->second)
                if (seen.insert(user).second)
                    open.push_back(user);
        }
        return false;
    }

    // The writes of the read's store in the system that do not run before it: in its row or below.
    std::vector<size_t> writesAfter(const BlockPart& read) const {
        std::vector<size_t> writes;
        for (const auto& [name, i] : blocks_) {
            const BlockPart& b = *std::as_const(model_.elements[i]).block;
            if (blockTypeOf(b.block_type) != BlockType::DataStoreWrite ||
                b.data_store_name.str() != read.data_store_name.str())
                continue;
            // Between a block that moves below and one that does not, the flag decides and
            // positions are ignored. Otherwise the top edges do: with the read at 100, writes at
            // 100 and 140 are taken and one at 60 is not.
            if (b.move_below == read.move_below ? b.position[TOP] >= read.position[TOP] : b.move_below)
                writes.push_back(i);
        }
        return writes;
    }

private:
    Conversion& model_;
    std::unordered_map<std::string, size_t> blocks_;
    std::unordered_map<std::string, std::vector<std::string>> users_;
};

// Whether the end `user` of a read belongs to a statement after one of the writes: below it and not feeding
// it. A loop's step and condition move below the body later, so they follow every write of the body and
// precede none.
bool afterAWrite(const Conversion& model, const SystemFlow& flow, const std::vector<size_t>& writes,
                 size_t user) {
    const BlockPart& u = *model.elements[user].block;
    for (size_t w : writes) {
        const BlockPart& write = *model.elements[w].block;
        // Strictly below, unlike in writesAfter: a user level with the write is not counted as
        // after it.
        const bool below =
            u.move_below == write.move_below ? u.position[TOP] > write.position[TOP] : u.move_below;
        // A block that feeds the write has to run before it, wherever it is drawn, so its position
        // alone does not settle the matter.
        if (below && !flow.feeds(u.name, write.name))
            return true;
    }
    return false;
}

} // namespace

void reportReadsAcrossWrites(Conversion& model) {
    std::unordered_map<std::string, SystemFlow> flows;
    for (size_t i = 0; i < model.elements.size(); ++i) {
        if (model.elements[i].kind != LINE || model.elements[i].line->src_block.empty())
            continue;
        const std::string system = model.elements[i].system.str();
        // The index is built only for a system not yet in the map, and references into an
        // unordered_map survive later insertions.
        const SystemFlow& flow = flows.try_emplace(system, model, system).first->second;
        const std::optional<size_t> read = flow.block(model.elements[i].line->src_block);
        if (!read)
            continue;
        const BlockPart& r = *std::as_const(model.elements[*read]).block;
        if (blockTypeOf(r.block_type) != BlockType::DataStoreRead)
            continue;
        const std::vector<size_t> writes = flow.writesAfter(r);
        if (writes.empty())
            continue;
        for (const LineEnd& end : endsOf(*model.elements[i].line)) {
            const std::optional<size_t> user = flow.block(end.block);
            if (!user || !afterAWrite(model, flow, writes, *user))
                continue;
            const std::string diagram = model.diagramOf(system);
            model.console.warnAbout(diagram, functionOfDiagram(diagram, model.elements[*read].source_file),
                                    "the read of \"" + r.data_store_name.str() +
                                        "\" feeds statements on both sides of a write of it; those after "
                                        "the write take the value from before it");
            // One warning per line, however many of its ends lie after a write.
            break;
        }
    }
}
