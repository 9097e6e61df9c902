#include "rewrites/FunctionWrites.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/NameTable.h"
#include "conversion/TextHash.h"
#include "tree/StatementTree.h"

#include <string_view>
#include <unordered_set>
#include <utility>

std::map<std::string, std::set<std::string>> storesChangedByFunctions(Conversion& model,
                                                                      StatementTree& tree) {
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
    std::map<std::string, std::set<std::string>> changed;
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
                std::set<std::string>& into = changed[name];
                const size_t size = into.size();
                // `from` stays valid: inserting into a map moves none of its entries.
                into.insert(from->second.begin(), from->second.end());
                grew = grew || into.size() != size;
            }
    }
    return changed;
}
