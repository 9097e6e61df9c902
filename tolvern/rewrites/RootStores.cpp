#include "rewrites/RootStores.h"

#include "lowering/BlockFactory.h"
#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/DiagramStems.h"
#include "conversion/ElementModel.h"
#include "conversion/NameTable.h"
#include "conversion/TextHash.h"
#include "tree/PassedSystems.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// Which function each system belongs to: all diagrams of one function, and the systems the converter made
// inside them, give the same key, "<source stem>_<function>". A system the converter made is found under
// the subsystem that holds it, as the writer finds it; a listed diagram (a body or a called function)
// speaks for itself.
class FunctionKeys {
public:
    // The tables below hold views of the model's own texts (the listed names, the subsystems' names, keys
    // and systems), which nothing changes while the keys are asked for: there is an entry for every
    // subsystem of the model.
    explicit FunctionKeys(const Conversion& model) {
        for (const SharedText& name : model.system_names)
            listed_.entry(name.str());
        for (const Element& e : model.elements) {
            if (e.kind != BLOCK || blockTypeOf(e.block->block_type) != BlockType::SubSystem)
                continue;
            const std::string_view key =
                e.block->system_key.empty() ? std::string_view(e.block->name) : e.block->system_key.view();
            for (const std::string_view inside :
                 {key, std::string_view(e.block->name), withoutCopyNumber(key)})
                if (!isListed(inside) && inside != e.system.str()) {
                    // The first subsystem that files `inside` names its parent.
                    if (auto [parent, made] = parents_.tryEntryFor(inside); made)
                        parent.second = e.system.str();
                }
        }
    }

    // The key's text is held once for all systems of the function: a model has few functions and many
    // systems, and the key is only ever compared.
    const std::string& of(const std::string& system) {
        const std::string*& key = keys_.entryFor(system).second;
        if (!key)
            key = &*functions_.insert(functionOfDiagram(listedAbove(system), "")).first;
        return *key;
    }
    // The same for an element's system: the store blocks of a system stand together, so the key of the
    // system asked last is kept without a look-up, through equal texts made apart too.
    const std::string& of(const SharedText& system) {
        if (!lastKey_ || system != lastSystem_) {
            lastKey_ = &of(system.str());
            lastSystem_ = system;
        }
        return *lastKey_;
    }

    // The listed diagram that holds the system: up through the subsystems; a loop of made systems ends
    // where it began.
    const std::string& diagramOf(const std::string& system) {
        std::optional<std::string>& diagram = diagrams_.entryFor(system).second;
        if (!diagram)
            diagram = listedAbove(system);
        return *diagram;
    }

private:
    std::string listedAbove(const std::string& system) const {
        std::string_view diagram = system;
        PassedSystems passed(diagram);
        for (const auto* up = parents_.find(diagram); !isListed(diagram) && up; up = parents_.find(diagram)) {
            if (!passed.pass(up->second))
                break;
            diagram = up->second;
        }
        return std::string(diagram);
    }

    bool isListed(std::string_view system) const { return listed_.find(system) != nullptr; }

    // Tables of hashed slots whose entries never move: the parents take an entry for nearly every
    // subsystem of the model, each looked up several times.
    StableTable<std::string_view, char, TextKeying> listed_;
    StableTable<std::string_view, std::string_view, TextKeying> parents_;
    // Tables whose entries never move, asked for nearly every store block.
    NameTable<std::optional<std::string>> diagrams_;
    // Node-based, so the texts that keys_ points at stay where they are.
    std::unordered_set<std::string> functions_;
    NameTable<const std::string*> keys_;
    SharedText lastSystem_;
    const std::string* lastKey_ = nullptr; // in functions_
};

// The initial value of the memory of a variable of the file: C's where the analyser's hand-off gives it,
// else 0 of the variable's shape (every element of a table).
std::string fileScopeStartValue(const Conversion& model, const std::string& name) {
    const auto value = model.fileScopeValues.find(name);
    if (value != model.fileScopeValues.end() && value->second)
        return *value->second;
    const auto zero = model.fileScopeZeroValues.find(name);
    return zero != model.fileScopeZeroValues.end() ? zero->second : std::string("0");
}

// A store named by an expression the converter does not build (`s[0]`, `&ring`) is reported where it is
// read; only a C name can be a variable of the file.
bool isIdentifier(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// A view of the base of the block's store name, which the block holds: a model has a store block for
// nearly every variable access.
struct StoreBlock {
    uint32_t index;
    BlockType type;
    std::string_view base;
};

std::vector<StoreBlock> storeBlocks(Conversion& model) {
    std::vector<StoreBlock> blocks;
    for (size_t i = 0; i < model.elements.size(); ++i) {
        const Element& e = model.elements[i];
        if (e.kind != BLOCK || Conversion::isSetAside(e.system.str()))
            continue;
        const BlockType type = blockTypeOf(e.block->block_type);
        if (type == BlockType::DataStoreMemory || type == BlockType::DataStoreRead ||
            type == BlockType::DataStoreWrite)
            blocks.push_back(
                {static_cast<uint32_t>(i), type, dataStoreBaseView(e.block->data_store_name.view())});
    }
    // Held while the stores are gathered, when the model is at its largest.
    blocks.shrink_to_fit();
    return blocks;
}

void shareStaticStores(Conversion& model, std::vector<StoreBlock>& blocks, FunctionKeys& keys) {
    // Only the names some function declares static are looked at: most programs have none, and the
    // tables below would otherwise hold an entry for nearly every store of the model.
    std::unordered_set<std::string> staticNames;
    for (const Conversion::Declaration& d : model.declarations)
        if (d.isStatic)
            staticNames.insert(d.name);
    if (staticNames.empty())
        return;
    // The names a shared store must not take: every store's and every variable's of the files.
    std::unordered_set<std::string> taken;
    for (const StoreBlock& s : blocks)
        taken.emplace(s.base);
    for (const auto& [name, value] : model.fileScopeValues)
        taken.insert(name);
    // How many diagrams of each function declare each name: a name declared again in another block of the
    // function would need the nesting of the blocks to tell its stores apart, and keeps its memories.
    std::map<std::pair<std::string, std::string>, int> declared;
    std::set<std::pair<std::string, std::string>> seen;
    for (const Conversion::Declaration& d : model.declarations)
        if (staticNames.count(d.name) && seen.emplace(d.diagram, d.name).second)
            ++declared[{keys.of(d.diagram), d.name}];
    // The store blocks of each function by name, so that each static looks at its own only.
    std::map<std::pair<std::string, std::string>, std::vector<StoreBlock*>> byFunction;
    for (StoreBlock& s : blocks)
        if (std::string base(s.base);
            staticNames.count(base) && declared.count({keys.of(model.elements[s.index].system), base}))
            byFunction[{keys.of(model.elements[s.index].system), base}].push_back(&s);
    seen.clear();
    for (const Conversion::Declaration& d : model.declarations) {
        if (!d.isStatic || !seen.emplace(d.diagram, d.name).second)
            continue;
        const std::string& function = keys.of(d.diagram);
        if (declared[{function, d.name}] != 1)
            continue;
        std::string sourceFile;
        for (size_t i : model.elementsOfSystem(d.diagram))
            if (!model.elements[i].source_file.empty()) {
                sourceFile = model.elements[i].source_file;
                break;
            }
        const std::string stem = functionOfDiagram(d.diagram, sourceFile) + "_" + d.name;
        std::string name = stem;
        for (int n = 2; taken.count(name); ++n)
            name = stem + "_" + std::to_string(n);
        taken.insert(name);
        std::string initialValue = "0";
        for (StoreBlock* s : byFunction[{function, d.name}]) {
            Element& e = model.elements[s->index];
            e.block->data_store_name = name;
            s->base = e.block->data_store_name.view();
            if (s->type == BlockType::DataStoreMemory) {
                if (!e.block->value.empty())
                    initialValue = e.block->value;
                model.setAside(s->index);
            }
        }
        model.rootStores.push_back({name, initialValue});
    }
}

// A store of a function: the function's key, held once by FunctionKeys, and a view of the store's name.
using FunctionStore = std::pair<const std::string*, std::string_view>;

struct FunctionStoreHash {
    size_t operator()(const FunctionStore& store) const {
        // The key's address stands for its text: one function, one key.
        return static_cast<size_t>(textHash(store.second) ^
                                   (reinterpret_cast<uintptr_t>(store.first) * 0x9E3779B97F4A7C15ULL));
    }
};

void noteFileScopeStores(Conversion& model, const std::vector<StoreBlock>& blocks, FunctionKeys& keys,
                         const std::unordered_set<std::string>& staticNames) {
    // By the function's key, which FunctionKeys holds once, and the view of the block's base name: an entry
    // for nearly every memory of the model, so no texts are copied into it. Its order is never read.
    std::unordered_set<FunctionStore, FunctionStoreHash> declared;
    for (const StoreBlock& s : blocks)
        if (s.type == BlockType::DataStoreMemory && !Conversion::isSetAside(model.elements[s.index].system.str()))
            declared.emplace(&keys.of(model.elements[s.index].system), s.base);
    // The variables of the file in the order of their first use, and for each name used: whether a node of
    // their own names them (those the writer gives a memory already), and whether the analyser's list holds
    // it with a value the converter cannot read. A name is looked up once in a table of the names used,
    // for nearly every store block of the model, and in the analyser's list only at its first use.
    struct NameUse {
        bool namedByNode = false;
        bool startsUnknown = false;
    };
    NameTable<NameUse> uses;
    std::vector<const std::string*> order; // the names' keys in `uses`, which never move
    std::set<std::pair<std::string, std::string>> warned;
    // A read the converter made inside a subsystem (a table's Selector) names no source; its diagram's
    // source then tells the function. Found once, only where a warning needs it.
    std::optional<DiagramStems> stems;
    for (const StoreBlock& s : blocks) {
        const Element& e = model.elements[s.index];
        if (s.type == BlockType::DataStoreMemory || !isIdentifier(s.base))
            continue;
        if (!staticNames.empty() && staticNames.count(std::string(s.base)))
            continue;
        const bool fileNode = e.block->node_kind == 'P';
        if (!fileNode && declared.count({&keys.of(e.system), s.base}))
            continue;
        auto [entry, firstUse] = uses.tryEntryFor(s.base);
        auto& [base, use] = entry;
        if (firstUse) {
            order.push_back(&base);
            const auto value = model.fileScopeValues.find(base);
            use.startsUnknown = value != model.fileScopeValues.end() && !value->second;
        }
        use.namedByNode = use.namedByNode || fileNode;
        if (!use.startsUnknown)
            continue;
        const std::string& diagram = keys.diagramOf(e.system);
        if (e.source_file.empty() && !stems)
            stems.emplace(model);
        const std::string function =
            functionOfDiagram(diagram, e.source_file.empty() ? stems->of(diagram) : e.source_file.str());
        if (warned.emplace(function, base).second)
            model.console.warnAbout(diagram, function,
                                    "the variable \"" + base +
                                        "\" of the file starts at 0 in the model: C's initial value is no "
                                        "constant the converter can read");
    }
    for (const std::string* name : order)
        if (!uses.find(*name)->second.namedByNode)
            model.rootStores.push_back({*name, fileScopeStartValue(model, *name)});
}

} // namespace

void gatherRootStores(Conversion& model) {
    std::vector<StoreBlock> blocks = storeBlocks(model);
    FunctionKeys keys(model);
    const size_t before = model.rootStores.size();
    shareStaticStores(model, blocks, keys);
    std::unordered_set<std::string> staticNames;
    for (size_t i = before; i < model.rootStores.size(); ++i)
        staticNames.insert(model.rootStores[i].name);
    noteFileScopeStores(model, blocks, keys, staticNames);
    // The writer gives each variable of the file that a node names its memory at the root: every name the
    // analyser's lists know is here, and any other starts at 0 as C's variables of the file do.
    model.rootStartValues.clear();
    for (const auto& [name, value] : model.fileScopeValues)
        model.rootStartValues.try_emplace(name, fileScopeStartValue(model, name));
    for (const auto& [name, zero] : model.fileScopeZeroValues)
        model.rootStartValues.try_emplace(name, fileScopeStartValue(model, name));
}
