#include "rewrites/ConditionalInputs.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "conversion/NameTable.h"
#include "conversion/DiagramFunction.h"
#include "conversion/DiagramLine.h"
#include "conversion/ElementModel.h"
#include "conversion/InputFeeds.h"
#include "rewrites/BlockEffects.h"
#include "rewrites/ConditionalBranches.h"
#include "rewrites/FunctionWrites.h"
#include "tree/StatementTree.h"
#include "conversion/TextHash.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// What feeds the inputs of each system asked about, found once while its lines stay as they are.
class SystemFeeds {
public:
    explicit SystemFeeds(Conversion& model) : model_(model) {}

    // The value of the Constant that feeds input `port` of `block` in `system`, if one does.
    std::optional<std::string> constantInto(const std::string& system, const std::string& block,
                                            int32_t port) {
        auto known = feeds_.find(system);
        if (known == feeds_.end())
            known = feeds_.try_emplace(system, model_, system).first;
        return known->second.constantInto(model_, block, port);
    }
    // Whether input `port` of `block` comes from a Constant other than 0.
    bool fedByNonZeroConstant(const std::string& system, const std::string& block, int32_t port) {
        const std::optional<std::string> value = constantInto(system, block, port);
        return value && std::strtod(value->c_str(), nullptr) != 0;
    }

private:
    Conversion& model_;
    std::unordered_map<std::string, InputFeeds, TextHasher> feeds_;
};

// Whether the block, or a block inside it, may fault: divide or take a remainder by what may be 0, or take
// an element of an array at an index that is no constant.
bool mayFault(Conversion& model, SystemFeeds& feeds, const std::string& system, const Element& e) {
    const BlockPart& b = *e.block;
    const BlockType type = blockTypeOf(b.block_type);
    if (type == BlockType::Selector)
        return !feeds.constantInto(system, b.name, 2);
    if (type == BlockType::Product) {
        std::string signs = b.inputs.str();
        signs.erase(std::remove(signs.begin(), signs.end(), '|'), signs.end());
        for (size_t k = 0; k < signs.size(); ++k)
            if (signs[k] == '/' && !feeds.fedByNonZeroConstant(system, b.name, static_cast<int32_t>(k) + 1))
                return true;
        return false;
    }
    if (type == BlockType::Math)
        return b.typeTexts->operator_name.str() == "rem" && !feeds.fedByNonZeroConstant(system, b.name, 2);
    if (type != BlockType::SubSystem || !b.callee.empty() || b.system_key.empty())
        return false;
    const std::string inside = b.system_key.str();
    const std::vector<size_t> members = model.elementsOfSystem(inside);
    for (size_t i : members)
        if (model.elements[i].kind == BLOCK && mayFault(model, feeds, inside, model.elements[i]))
            return true;
    return false;
}

// The functions that change variables not their own, directly or through the functions they call.
std::set<std::string> changingFunctions(Conversion& model, StatementTree& tree) {
    std::set<std::string> changing;
    for (const auto& [name, stores] : storesChangedByFunctions(model, tree))
        if (!stores.empty())
            changing.insert(name);
    return changing;
}

// What tells a block drawn for a node from any other: its node, where the node was drawn, and its kind;
// the copies of a statement (a case body run on into, the rest after a return) keep it.
using NodeKey = std::tuple<std::string, char, int32_t, int32_t, std::string, std::string>;

NodeKey nodeKeyOf(const Element& e) {
    const BlockPart& b = *e.block;
    return {e.source_file.str(), b.node_kind,  b.node_no,
            b.src_line,          b.block_type, b.typeTexts->operator_name.str()};
}

// Each noted block and its copies, by element index, in the order they were noted.
std::vector<std::pair<const Conversion::ConditionalBlock*, std::vector<size_t>>>
notedInstances(Conversion& model) {
    std::map<NodeKey, std::vector<size_t>> byNode;
    std::vector<std::pair<const Conversion::ConditionalBlock*, std::vector<size_t>>> instances;
    bool indexed = false;
    for (const Conversion::ConditionalBlock& noted : model.conditionalBlocks) {
        std::optional<size_t> original;
        for (size_t i : model.elementsNamed(noted.node.name))
            if (model.elements[i].kind == BLOCK)
                original = i;
        if (!original)
            continue;
        if (std::as_const(model.elements[*original]).block->node_no == 0) {
            instances.push_back({&noted, {*original}});
            continue;
        }
        if (!indexed) {
            for (size_t i = 0; i < model.elements.size(); ++i) {
                const Element& e = std::as_const(model.elements[i]);
                const BlockType type = e.kind == BLOCK ? blockTypeOf(e.block->block_type) : BlockType::Other;
                if ((type == BlockType::Logic || type == BlockType::Switch) && e.block->node_no != 0)
                    byNode[nodeKeyOf(e)].push_back(i);
            }
            indexed = true;
        }
        instances.push_back({&noted, byNode[nodeKeyOf(std::as_const(model.elements[*original]))]});
    }
    return instances;
}

// A write the text of a conditional input makes where no condition is linked to run it on.
void warnUnbuiltWrite(Conversion& model, const Conversion::NotedNode& node) {
    const std::string diagram = model.diagramOf(node.system);
    model.console.warnAbout(diagram, functionOfDiagram(diagram, node.sourceFile),
                            "the write by an operand on the right of && or ||, or in a value of ?: (" +
                                lineText(node.line) +
                                "), is made whatever C's condition gives, as no condition is linked: the model "
                                "writes the variable also where C skips the write");
}

} // namespace

void buildConditionalInputs(Conversion& model, StatementTree& tree) {
    if (model.conditionalBlocks.empty())
        return;
    const std::set<std::string> changing = changingFunctions(model, tree);
    auto changes = [&changing](const std::vector<std::string>& callees) {
        return std::any_of(callees.begin(), callees.end(),
                           [&changing](const std::string& callee) { return changing.count(callee) > 0; });
    };
    for (const auto& [noted, blocks] : notedInstances(model))
        for (size_t at : blocks) {
            bool needed = noted->fromText && (noted->mayFault || noted->writes || changes(noted->callees));
            if (noted->fromText && !needed)
                continue;
            const std::vector<ConditionalInput> inputs = conditionalInputs(model, at);
            if (!noted->fromText) {
                const std::string system = model.elements[at].system.str();
                // Asked before this block's inputs are rebuilt, which changes the lines of its system.
                SystemFeeds feeds(model);
                std::vector<std::string> callees;
                for (const ConditionalInput& input : inputs)
                    for (size_t i : input.blocks) {
                        collectCallees(model, model.elements[i], callees);
                        needed = needed || mayFault(model, feeds, system, model.elements[i]) ||
                                 writesStore(model, model.elements[i]);
                    }
                needed = needed || changes(callees);
            }
            if (needed && !inputs.empty())
                buildConditionalBranches(model, at, inputs);
            else if (noted->writes)
                warnUnbuiltWrite(model, noted->node);
        }
}
