/*
 * Warns of calls that C may skip but the model runs anyway, when the called function changes
 * variables it does not declare. Calls are noted from expression text, while each && or || block
 * is noted by name and its right side traced back through the lines later. The final pass reads
 * the elements present at that time, so it belongs after the model is built. It gathers stores and
 * callees per function, spreads the effect from callee to caller, and reports each pair of caller
 * and callee once.
 */
#include "ConditionalCalls.h"

#include "BlockTypes.h"
#include "Conversion.h"
#include "DiagramFunction.h"
#include "DiagramLine.h"
#include "StatementParents.h"

#include <cctype>
#include <climits>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

namespace {

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

// Picks out each name followed by "(", with spaces allowed between: "f (x) + s.g(y)" gives only
// "f", since "g" follows a dot. A keyword before "(" comes out too, but a warning needs a name
// that has a diagram.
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
        // Only the name is skipped, not its arguments, so "f(g(x))" gives both "f" and "g".
        i = end;
    }
    return names;
}

// The system and source file are taken from the reading state, so this has to run while the
// diagram of the text is being read. A line of 0 or less is left out of the warning.
void noteConditionalCalls(Conversion& model, std::string_view text, int32_t idLine) {
    for (const std::string& callee : calledFunctions(text))
        model.conditionalCalls.push_back({callee, model.currentSystem(), model.current_source_file, idLine});
}

void noteShortCircuitBlock(Conversion& model, const std::string& block, int32_t idLine) {
    model.shortCircuitBlocks.push_back({block, model.currentSystem(), model.current_source_file, idLine});
}

namespace {

// The calls among the blocks whose values reach input 2 of each && and || block.
void noteCallsOnRightSides(Conversion& model) {
    for (const Conversion::NotedNode& logic : model.shortCircuitBlocks) {
        const std::vector<size_t> members = model.elementsOfSystem(logic.system);
        // The blocks feeding each block of the system, by input.
        std::multimap<std::pair<std::string, int32_t>, std::string> feeders;
        for (size_t i : members) {
            const Element& e = model.elements[i];
            if (e.kind != LINE || e.line->src_block.empty())
                continue;
            // An unbranched line holds its destination itself; a branched one holds it in its
            // entries.
            if (e.line->branch.empty())
                feeders.emplace(std::pair{e.line->dst_block, e.line->dst_port}, e.line->src_block);
            for (const BranchEntry& b : e.line->branch)
                feeders.emplace(std::pair{b.dst_block, b.dst_port}, e.line->src_block);
        }
        std::deque<std::string> pending;
        // Input 2 is the right operand, which C may skip; input 1 is evaluated whenever the
        // expression is. For "p && f(g(x))" the search starts at the block of f and goes back to
        // that of g.
        for (auto [at, end] = feeders.equal_range({logic.name, 2}); at != end; ++at)
            pending.push_back(at->second);
        std::set<std::string> seen;
        while (!pending.empty()) {
            const std::string block = pending.front();
            pending.pop_front();
            // A block can feed several others or lie on a loop; visiting it once keeps the search
            // finite.
            if (!seen.insert(block).second)
                continue;
            // Names are looked up across the whole model, so the system has to be checked as well.
            for (size_t i : model.elementsNamed(block))
                if (model.elements[i].kind == BLOCK && model.elements[i].system == logic.system &&
                    !model.elements[i].block->callee.empty())
                    model.conditionalCalls.push_back(
                        {model.elements[i].block->callee.str(), logic.system, logic.sourceFile, logic.line});
            // The smallest port number finds the block's first feeder, and the walk then takes its
            // inputs at every port.
            for (auto it = feeders.lower_bound({block, INT32_MIN}); it != feeders.end() && it->first.first == block;
                 ++it)
                pending.push_back(it->second);
        }
    }
}

} // namespace

void warnConditionalCallsWithEffects(Conversion& model) {
    noteCallsOnRightSides(model);
    if (model.conditionalCalls.empty())
        return;
    const std::unordered_map<std::string, size_t> parents = statementParents(model);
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
        // Elements of one system share the answer, so the diagram of its function is worked out
        // once per system.
        auto known = functionOf.find(e.system);
        if (known == functionOf.end())
            known = functionOf.emplace(e.system.str(), functionDiagram(model, parents, e.system)).first;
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
    // Repeats until a pass adds nothing, because a caller can come before its callee in name
    // order. If a calls b, b calls c and c writes a foreign store, the first pass adds b, the
    // second a, and the third ends the loop.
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
        // The first noted call of a pair gives the line in the message; later ones are dropped.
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
