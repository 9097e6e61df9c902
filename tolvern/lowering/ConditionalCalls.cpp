#include "lowering/ConditionalCalls.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramFunction.h"
#include "conversion/DiagramLine.h"
#include "conversion/ElementModel.h"
#include "lowering/OperandBlocks.h"
#include "tree/StatementTree.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

namespace {

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

std::vector<std::string> calledFunctions(std::string_view text) {
    std::vector<std::string> names;
    for (size_t i = 0; i < text.size();) {
        if (!(std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '_') ||
            (i > 0 && (isNameCharacter(text[i - 1]) || text[i - 1] == '.' || text[i - 1] == '\''))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && isNameCharacter(text[end]))
            ++end;
        size_t next = end;
        while (next < text.size() && text[next] == ' ')
            ++next;
        if (next < text.size() && text[next] == '(')
            names.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return names;
}

namespace {

void noteCalls(Conversion& model, std::string_view text, int32_t idLine) {
    for (const std::string& callee : calledFunctions(text))
        model.conditionalCalls.push_back({callee, model.currentSystem(), model.current_source_file, idLine});
}

} // namespace

void noteConditionallyRun(Conversion& model, std::string_view text, int32_t idLine) {
    noteCalls(model, text, idLine);
    if (!alwaysDivisors(text).empty())
        model.conditionalDivisions.push_back({"", model.currentSystem(), model.current_source_file, idLine});
}

void noteChosenValues(Conversion& model, std::string_view whenTrue, std::string_view otherwise, int32_t idLine) {
    noteCalls(model, whenTrue, idLine);
    noteCalls(model, otherwise, idLine);
    if (alwaysDivisors(whenTrue) != alwaysDivisors(otherwise))
        model.conditionalDivisions.push_back({"", model.currentSystem(), model.current_source_file, idLine});
}

void noteShortCircuitBlock(Conversion& model, const std::string& block, int32_t idLine) {
    model.shortCircuitBlocks.push_back({block, model.currentSystem(), model.current_source_file, idLine});
}

namespace {

// The blocks feeding each block of a system, by input.
using Feeders = std::multimap<std::pair<std::string, int32_t>, std::string>;

Feeders feedersIn(Conversion& model, const std::string& system) {
    Feeders feeders;
    for (size_t i : model.elementsOfSystem(system)) {
        const Element& e = model.elements[i];
        if (e.kind != LINE || e.line->src_block.empty())
            continue;
        if (e.line->branch.empty())
            feeders.emplace(std::pair{e.line->dst_block, e.line->dst_port}, e.line->src_block);
        for (const BranchEntry& b : e.line->branch)
            feeders.emplace(std::pair{b.dst_block, b.dst_port}, e.line->src_block);
    }
    return feeders;
}

// Whether input `port` of `block` comes from a Constant other than 0.
bool fedByNonZeroConstant(Conversion& model, const std::string& system, const std::string& block, int32_t port) {
    const std::optional<std::string> value = constantFeeding(model, system, block, port);
    return value && std::strtod(value->c_str(), nullptr) != 0;
}

// Whether the block, or a block inside it, divides or takes a remainder by what may be 0.
bool dividesByVariable(Conversion& model, const std::string& system, const Element& e) {
    const BlockPart& b = *e.block;
    const BlockType type = blockTypeOf(b.block_type);
    if (type == BlockType::Product) {
        std::string signs = b.inputs.str();
        signs.erase(std::remove(signs.begin(), signs.end(), '|'), signs.end());
        for (size_t k = 0; k < signs.size(); ++k)
            if (signs[k] == '/' &&
                !fedByNonZeroConstant(model, system, b.name, static_cast<int32_t>(k) + 1))
                return true;
        return false;
    }
    if (type == BlockType::Math)
        return b.operator_name.str() == "rem" && !fedByNonZeroConstant(model, system, b.name, 2);
    if (type != BlockType::SubSystem || !b.callee.empty() || b.system_key.empty())
        return false;
    const std::string inside = b.system_key.str();
    const std::vector<size_t> members = model.elementsOfSystem(inside);
    for (size_t i : members)
        if (model.elements[i].kind == BLOCK && dividesByVariable(model, inside, model.elements[i]))
            return true;
    return false;
}

// The calls and the divisions among the blocks whose values reach input 2 of each && and || block.
void noteWhatRunsOnRightSides(Conversion& model) {
    for (const Conversion::NotedNode& logic : model.shortCircuitBlocks) {
        const Feeders feeders = feedersIn(model, logic.system);
        std::deque<std::string> pending;
        for (auto [at, end] = feeders.equal_range({logic.name, 2}); at != end; ++at)
            pending.push_back(at->second);
        std::set<std::string> seen;
        while (!pending.empty()) {
            const std::string block = pending.front();
            pending.pop_front();
            if (!seen.insert(block).second)
                continue;
            for (size_t i : model.elementsNamed(block)) {
                const Element& e = model.elements[i];
                if (e.kind != BLOCK || e.system != logic.system)
                    continue;
                if (!e.block->callee.empty())
                    model.conditionalCalls.push_back(
                        {e.block->callee.str(), logic.system, logic.sourceFile, logic.line});
                else if (dividesByVariable(model, logic.system, e))
                    model.conditionalDivisions.push_back({"", logic.system, logic.sourceFile, logic.line});
            }
            for (auto it = feeders.lower_bound({block, INT32_MIN}); it != feeders.end() && it->first.first == block;
                 ++it)
                pending.push_back(it->second);
        }
    }
}

// Where C's short circuit or ?: keeps a division from a divisor of 0, the model divides by it.
void warnConditionalDivisions(Conversion& model) {
    std::set<std::pair<std::string, int32_t>> told;
    for (const Conversion::NotedNode& division : model.conditionalDivisions) {
        const std::string diagram = model.diagramOf(division.system);
        if (!told.emplace(diagram, division.line).second)
            continue;
        model.console.warnAbout(diagram, functionOfDiagram(diagram, division.sourceFile),
                                "a division or remainder" +
                                    (division.line > 0 ? " (" + lineText(division.line) + ")" : std::string()) +
                                    " on the right of && or ||, or in a value of ?:, is computed in the model "
                                    "also where C does not compute it, and there its divisor may be 0");
    }
}

} // namespace

void warnConditionallyRun(Conversion& model, StatementTree& tree) {
    noteWhatRunsOnRightSides(model);
    warnConditionalDivisions(model);
    if (model.conditionalCalls.empty())
        return;
    // Per function diagram: the stores it declares, the stores it writes, and the functions it calls.
    struct Function {
        std::set<std::string> declared;
        std::set<std::string> written;
        std::set<std::string> callees;
    };
    std::map<std::string, Function> functions;
    std::unordered_map<std::string, std::string> functionOf;
    for (const Element& e : model.elements) {
        if (e.kind != BLOCK || e.system.empty())
            continue;
        auto known = functionOf.find(e.system);
        if (known == functionOf.end())
            known = functionOf.emplace(e.system.str(), tree.functionOf(e.system)).first;
        Function& f = functions[functionOfDiagram(known->second, e.source_file)];
        const BlockType type = blockTypeOf(e.block->block_type);
        if (type == BlockType::DataStoreMemory)
            f.declared.insert(e.block->data_store_name.str());
        else if (type == BlockType::DataStoreWrite)
            f.written.insert(e.block->data_store_name.str());
        if (!e.block->callee.empty())
            f.callees.insert(e.block->callee.str());
    }
    // The functions that change what is not their own, and those that call them.
    std::set<std::string> changing;
    for (const auto& [name, f] : functions)
        for (const std::string& store : f.written)
            if (!f.declared.count(store))
                changing.insert(name);
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, f] : functions)
            if (!changing.count(name))
                for (const std::string& callee : f.callees)
                    if (changing.count(callee)) {
                        grew = changing.insert(name).second || grew;
                        break;
                    }
    }

    std::set<std::pair<std::string, std::string>> told;
    for (const Conversion::NotedNode& call : model.conditionalCalls) {
        if (!changing.count(call.name))
            continue;
        const std::string diagram = model.diagramOf(call.system);
        const std::string function = functionOfDiagram(diagram, call.sourceFile);
        if (!told.emplace(function, call.name).second)
            continue;
        model.console.warnAbout(diagram, function,
                                "the call of \"" + call.name + "\"" +
                                    (call.line > 0 ? " (" + lineText(call.line) + ")" : std::string()) +
                                    " on the right of && or ||, or in a value of ?:, runs in the model also "
                                    "where C does not run it, and that function changes variables not its "
                                    "own");
    }
}
