#include "rewrites/FunctionWrites.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/NameTable.h"
#include "conversion/SharedText.h"
#include "conversion/TextHash.h"
#include "tree/StatementTree.h"

#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

ChangedStores storesChangedByFunctions(Conversion& model, StatementTree& tree) {
    // Per function diagram: the stores it declares, the stores it writes, and the functions it calls, as
    // views of the blocks' own texts, which nothing changes here.
    using Texts = std::unordered_set<std::string_view, TextHasher>;
    struct Function {
        Texts declared;
        Texts written;
        Texts callees;
    };
    std::map<std::string, Function> functions;
    // The function of each system, empty until asked: a system's function is never empty.
    NameTable<std::string> functionOf;
    // The blocks of a system stand together: their function is found once for the run of them, which goes
    // on through equal texts made apart (a system's blocks the passes appended, a source file's name). The
    // blocks the converter made beside those drawn name no source, so the runs of the last two pairs of a
    // system and a source are kept.
    struct Run {
        const Element* first = nullptr;
        Function* function = nullptr;
        bool holds(const Element& e) const {
            return first && e.system == first->system && e.source_file == first->source_file;
        }
    };
    Run last, before;
    for (const Element& e : model.elements) {
        if (e.kind != BLOCK || e.system.empty())
            continue;
        if (!last.holds(e)) {
            std::swap(last, before);
            if (!last.holds(e)) {
                std::string& function = functionOf.entryFor(e.system.str()).second;
                if (function.empty())
                    function = tree.functionOf(e.system);
                last = {&e, &functions[functionOfOwnDiagram(function, e.source_file)]};
            }
        }
        Function& f = *last.function;
        const BlockType type = blockTypeOf(e.block->block_type);
        if (type == BlockType::DataStoreMemory)
            f.declared.insert(e.block->data_store_name.view());
        else if (type == BlockType::DataStoreWrite)
            f.written.insert(e.block->data_store_name.view());
        if (!e.block->callee.empty())
            f.callees.insert(e.block->callee.view());
    }
    ChangedStores changed;
    for (const auto& [name, f] : functions)
        for (const std::string_view store : f.written)
            if (!f.declared.count(store))
                changed[name].emplace(store);
    // A caller changes what its callees change; until nothing grows, as calls may go round.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, f] : functions)
            for (const std::string_view callee : f.callees) {
                const auto from = changed.find(std::string(callee));
                if (from == changed.end() || from->first == name)
                    continue;
                // The entries stay where they are as the table grows: `stores` outlives making the caller's.
                const std::set<std::string>& stores = from->second;
                std::set<std::string>& into = changed[name];
                const size_t size = into.size();
                into.insert(stores.begin(), stores.end());
                grew = grew || into.size() != size;
            }
    }
    return changed;
}

std::unordered_map<size_t, std::set<std::string>>
storesWrittenInsideHolders(Conversion& model, StatementTree& tree, const ChangedStores& changedByFunction) {
    // What each system writes by its own blocks and calls, by views of the systems' texts, which nothing
    // changes here.
    std::unordered_map<std::string_view, std::set<std::string>, TextHasher> written;
    for (const Element& e : model.elements) {
        if (e.kind != BLOCK || e.system.empty())
            continue;
        const BlockPart& b = *e.block;
        if (blockTypeOf(b.block_type) == BlockType::DataStoreWrite) {
            written[e.system.str()].insert(b.data_store_name.str());
        } else if (!b.callee.empty()) {
            const auto changed = changedByFunction.find(b.callee.str());
            if (changed != changedByFunction.end() && !changed->second.empty())
                written[e.system.str()].insert(changed->second.begin(), changed->second.end());
        }
    }
    // Each body that writes, with the block that holds it; a body's writes are its holder's, and so those
    // of the system the holder stands in, up to the function's diagram, which no block holds.
    std::vector<std::pair<std::string_view, size_t>> held;
    std::unordered_set<std::string_view, TextHasher> seen;
    // Elements come in runs of one system: each run is looked at once.
    SharedText run;
    for (const Element& e : model.elements) {
        if (e.system.empty() || e.system == run)
            continue;
        run = e.system;
        if (!seen.insert(e.system.str()).second)
            continue;
        if (const std::optional<size_t> holder = tree.holderOf(e.system.str()))
            held.emplace_back(e.system.str(), *holder);
    }
    std::unordered_map<size_t, std::set<std::string>> inside;
    // Until nothing grows: a body may be taken before the bodies nested in it.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [body, holder] : held) {
            const auto from = written.find(body);
            if (from == written.end() || from->second.empty())
                continue;
            // A copy: the holder may stand in the body itself, whose set then grows from its own.
            const std::set<std::string> stores = from->second;
            std::set<std::string>& ofHolder = inside[holder];
            std::set<std::string>& around = written[model.elements[holder].system.str()];
            const size_t before = ofHolder.size() + around.size();
            ofHolder.insert(stores.begin(), stores.end());
            around.insert(stores.begin(), stores.end());
            grew = grew || ofHolder.size() + around.size() != before;
        }
    }
    return inside;
}
