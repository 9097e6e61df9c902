#include "tree/RecursiveCalls.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/ElementModel.h"
#include "conversion/TextHash.h"
#include "tree/SystemContents.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

bool isSubSystem(const Element& e) {
    return e.kind == BLOCK && blockTypeOf(std::as_const(e).block->block_type) == BlockType::SubSystem;
}

// Which system holds which: an edge from a system to the key of each SubSystem block in it, and from a
// block's key to the other systems its contents come from (its name, its key without its copy number). A
// superset of what the model file nests, which is all the walk below needs: where no cycle is reachable,
// nothing is met twice.
class HoldingGraph {
public:
    explicit HoldingGraph(const Conversion& model) {
        for (const Element& e : model.elements) {
            if (!isSubSystem(e))
                continue;
            const BlockPart& b = *std::as_const(e).block;
            const std::string_view key = SystemContents::keyOf(b);
            const size_t to = node(key);
            const size_t from = node(e.system.str());
            edges_[from].push_back(to);
            for (const std::string_view also : {std::string_view(b.name), withoutCopyNumber(key)})
                if (also != key) {
                    const size_t contents = node(also);
                    edges_[to].push_back(contents);
                }
        }
    }

    // Marks the systems from which a walk down the graph reaches a cycle or one of `tops`.
    void markLeadingToRepeats(const std::vector<std::string_view>& tops) {
        const std::vector<bool> cyclic = onCycles();
        std::vector<std::vector<size_t>> into(edges_.size());
        for (size_t from = 0; from < edges_.size(); ++from)
            for (size_t to : edges_[from])
                into[to].push_back(from);
        leads_.assign(edges_.size(), false);
        std::vector<size_t> pending;
        auto reach = [&](size_t n) {
            if (!leads_[n]) {
                leads_[n] = true;
                pending.push_back(n);
            }
        };
        for (size_t n = 0; n < cyclic.size(); ++n)
            if (cyclic[n])
                reach(n);
        for (const std::string_view top : tops)
            if (const auto found = ids_.find(top); found != ids_.end())
                reach(found->second);
        while (!pending.empty()) {
            const size_t n = pending.back();
            pending.pop_back();
            for (size_t from : into[n])
                reach(from);
        }
    }

    bool leadsToRepeat(std::string_view system) const {
        const auto found = ids_.find(system);
        return found != ids_.end() && leads_[found->second];
    }

private:
    size_t node(std::string_view system) {
        const auto [at, added] = ids_.try_emplace(system, edges_.size());
        if (added)
            edges_.emplace_back();
        return at->second;
    }

    // The systems on a cycle: those of a strongly connected component of more than one system, or with an
    // edge to themselves (Tarjan's algorithm, without recursion: subsystems nest deeply).
    std::vector<bool> onCycles() const {
        const size_t n = edges_.size();
        constexpr size_t UNSEEN = SIZE_MAX;
        std::vector<size_t> index(n, UNSEEN), low(n, 0);
        std::vector<bool> onStack(n, false), cyclic(n, false);
        std::vector<size_t> stack;
        std::vector<std::pair<size_t, size_t>> walk; // (system, next edge)
        size_t next = 0;
        for (size_t root = 0; root < n; ++root) {
            if (index[root] != UNSEEN)
                continue;
            walk.emplace_back(root, 0);
            while (!walk.empty()) {
                auto& [v, edge] = walk.back();
                if (edge == 0 && index[v] == UNSEEN) {
                    index[v] = low[v] = next++;
                    stack.push_back(v);
                    onStack[v] = true;
                }
                if (edge < edges_[v].size()) {
                    const size_t w = edges_[v][edge++];
                    if (w == v)
                        cyclic[v] = true;
                    if (index[w] == UNSEEN)
                        walk.emplace_back(w, 0);
                    else if (onStack[w])
                        low[v] = std::min(low[v], index[w]);
                    continue;
                }
                const size_t done = v;
                walk.pop_back();
                if (!walk.empty())
                    low[walk.back().first] = std::min(low[walk.back().first], low[done]);
                if (low[done] != index[done])
                    continue;
                std::vector<size_t> component;
                size_t w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[w] = false;
                    component.push_back(w);
                } while (w != done);
                if (component.size() > 1)
                    for (size_t member : component)
                        cyclic[member] = true;
            }
        }
        return cyclic;
    }

    std::unordered_map<std::string_view, size_t, TextHasher> ids_;
    std::vector<std::vector<size_t>> edges_;
    std::vector<bool> leads_;
};

} // namespace

std::vector<RecursiveCall> recursiveCalls(Conversion& model, const std::vector<bool>& topLevel, size_t limit) {
    std::vector<RecursiveCall> found;
    SystemContents contents(model, topLevel);
    HoldingGraph graph(model);
    std::vector<std::string_view> tops;
    for (size_t f = 0; f < model.system_names.size(); ++f)
        if (contents.topLevel()[f])
            tops.push_back(model.system_names[f].str());
    graph.markLeadingToRepeats(tops);

    // The keys of the subsystems being walked down, from the file at the top; one list of children for
    // each depth, kept for the next subsystem at that depth.
    std::vector<const std::string*> open;
    std::vector<std::vector<size_t>> childLists;
    size_t met = 0;
    auto visit = [&](auto& self, size_t index) -> void {
        const Element& e = model.elements[index];
        if (!isSubSystem(e) || met > limit)
            return;
        ++met;
        const BlockPart& b = *std::as_const(e).block;
        const std::string& key = SystemContents::keyOf(b);
        if (std::any_of(open.begin(), open.end(), [&](const std::string* o) { return *o == key; })) {
            found.push_back({index, *open.back()});
            return;
        }
        if (!graph.leadsToRepeat(key))
            return;
        open.push_back(&key);
        if (childLists.size() < open.size())
            childLists.resize(open.size());
        contents.gatherChildren(b, childLists[open.size() - 1]);
        // Read by index: a deeper subsystem may add lists and move this one.
        for (size_t c = 0; c < childLists[open.size() - 1].size(); ++c)
            self(self, childLists[open.size() - 1][c]);
        open.pop_back();
    };
    for (size_t f = 0; f < model.system_names.size(); ++f) {
        if (!contents.topLevel()[f])
            continue;
        open.assign(1, &model.system_names[f].str());
        contents.forEachOfFile(f, [&](size_t i) { visit(visit, i); });
    }
    return found;
}

void warnRecursiveCalls(Conversion& model, const std::vector<bool>& topLevel, size_t limit) {
    for (const RecursiveCall& call : recursiveCalls(model, topLevel, limit)) {
        const std::string& name = std::as_const(model.elements[call.block]).block->name;
        // Told about the function whose diagram holds the call, not about a system the converter made.
        const std::string diagram = model.diagramOf(call.holder);
        std::string sourceFile;
        for (size_t i : model.elementsNamed(name))
            if (model.elements[i].system == call.holder)
                sourceFile = model.elements[i].source_file;
        model.console.warnAbout(diagram, functionOfDiagram(diagram, sourceFile),
                                "subsystem \"" + name + "\" contains itself (a recursive call); written empty");
    }
}
