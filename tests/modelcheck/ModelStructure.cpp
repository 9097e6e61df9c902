/*
 * Compares the lines of each system with the inputs and outputs its blocks should have.
 * structureProblems first files the loading check's findings by function, then hands the inner
 * system of each top-level block to checkSystem, which goes down through nested systems and
 * appends to one list. The expected counts come from inputsOf and valueOutputsOf, which go by
 * block type and parameters and fall back on the declared Ports. A function without problems gets
 * no entry in the result.
 */
#include "ModelStructure.h"

#include "ModelEvaluator.h"

#include <cstdlib>
#include <set>

namespace {

// Accepts null, so the result of innerSystem can be passed unchecked. A START block with a copy
// number, such as "START#2", counts too.
bool isFunctionSystem(const MdlSection* system) {
    if (system)
        for (const auto& child : system->children)
            if (child->name == "Block" && withoutCopyNumber(child->text("Name")) == "START")
                return true;
    return false;
}

// Ports lists inputs first, then outputs: with [2, 1], index 0 gives 2 and index 1 gives 1. An
// entry the list doesn't reach counts as 0.
int declared(const MdlSection& b, size_t at) {
    const std::vector<int> ports = numbersIn(b.value("Ports"));
    return ports.size() > at ? ports[at] : 0;
}

// The inputs a block takes, as its type and parameters give them.
int inputsOf(const MdlSection& b) {
    const std::string type = b.value("BlockType");
    if (type == "Outport" || type == "DataStoreWrite" || type == "Gain" || type == "DataTypeConversion" ||
        type == "Rounding" || type == "Memory" || type == "SwitchCase")
        return 1;
    if (type == "Inport" || type == "Constant" || type == "DataStoreRead" || type == "DataStoreMemory" ||
        type == "ActionPort" || type == "ForIterator")
        return 0;
    // Inputs is either a row of signs or a plain count: "|+-" loses its spacer and gives 2 for its
    // two signs, while "3" is read as the number 3. Without either, the block has two inputs.
    if (type == "Sum" || type == "Product") {
        std::string signs = b.text("Inputs");
        std::string kept;
        for (char c : signs)
            if (c != '|')
                kept += c;
        if (kept.empty())
            return 2;
        return kept.find_first_not_of("+-*/") == std::string::npos ? static_cast<int>(kept.size())
                                                                   : std::atoi(kept.c_str());
    }
    if (type == "Logic")
        return b.text("Operator") == "NOT" ? 1 : b.has("Inputs") ? std::atoi(b.text("Inputs").c_str()) : 2;
    // A Reference to another kind of source passes this test and ends at its declared Ports.
    if (type == "Reference" && b.text("SourceType") == "Bitwise Operator")
        return b.text("logicop") == "NOT" ? 1 : b.has("NumInputPorts") ? std::atoi(b.text("NumInputPorts").c_str()) : 2;
    if (type == "RelationalOperator" || type == "Selector")
        return 2;
    if (type == "Math")
        return b.text("Operator") == "pow" || b.text("Operator") == "rem" ? 2 : 1;
    if (type == "Switch" || type == "Assignment")
        return 3;
    if (type == "If")
        return std::atoi(b.text("NumInputs").c_str());
    if (type == "Merge")
        return b.has("Inputs") ? std::atoi(b.text("Inputs").c_str()) : 2;
    return declared(b, 0);
}

// The outputs that carry a computed value; an If's and a SwitchCase's go to action subsystems, which the
// loading check looks after.
int valueOutputsOf(const MdlSection& b) {
    const std::string type = b.value("BlockType");
    if (type == "Outport" || type == "DataStoreWrite" || type == "DataStoreMemory" || type == "ActionPort" ||
        type == "If" || type == "SwitchCase" || type == "WhileIterator" || type == "ForIterator")
        return 0;
    if (type == "SubSystem")
        return isFunctionSystem(innerSystem(b)) ? 0 : declared(b, 1); // a call whose result the C discards
    return 1;
}

// The port stays text because a DstPort need not be a number; one that isn't matches none of the
// numbered inputs checkSystem looks up.
struct End {
    std::string block;
    std::string port;
};

// A line that forks holds its destinations in Branch sections, which may fork again, so one line
// can yield several ends.
void collectEnds(const MdlSection& section, std::vector<End>& ends) {
    if (section.has("DstBlock"))
        ends.push_back({section.text("DstBlock"), section.value("DstPort")});
    for (const auto& child : section.children)
        if (child->name == "Branch")
            collectEnds(*child, ends);
}

void checkSystem(const MdlSection& system, const std::string& path, std::vector<std::string>& problems) {
    std::map<std::string, const MdlSection*> blocks;
    for (const auto& child : system.children)
        if (child->name == "Block")
            blocks.emplace(child->text("Name"), child.get());
    // Both tables must be complete before any block is judged, since a line may stand anywhere
    // among the system's children.
    std::map<std::pair<std::string, std::string>, int> driven; // (block, input port) -> lines
    std::set<std::pair<std::string, int>> used;                // (block, output port) with a line
    for (const auto& child : system.children) {
        if (child->name != "Line")
            continue;
        used.insert({child->text("SrcBlock"), std::atoi(child->value("SrcPort").c_str())});
        std::vector<End> ends;
        collectEnds(*child, ends);
        for (const End& e : ends)
            ++driven[{e.block, e.port}];
    }
    std::map<int, int> outports;
    int outportCount = 0;
    for (const auto& [name, b] : blocks) {
        const std::string where = path + ": " + b->value("BlockType") + " \"" + name + "\"";
        const int inputs = inputsOf(*b);
        for (int port = 1; port <= inputs; ++port) {
            // Looking up an input no line reaches creates a count of 0, so undriven inputs are
            // reported as well as those driven twice.
            const int lines = driven[{name, std::to_string(port)}];
            if (lines != 1)
                problems.push_back(where + ": input " + std::to_string(port) + " is driven by " +
                                   std::to_string(lines) + " lines");
        }
        for (int port = 1; port <= valueOutputsOf(*b); ++port)
            if (!used.count({name, port}))
                problems.push_back(where + ": output " + std::to_string(port) + " is connected to nothing");
        if (b->value("BlockType") == "Outport") {
            ++outportCount;
            ++outports[std::atoi(b->text("Port").c_str())];
        }
        if (const MdlSection* inner = innerSystem(*b))
            checkSystem(*inner, path + "/" + name, problems);
    }
    // With n Outports, each number from 1 to n must occur once. Two blocks both numbered 1 give
    // two problems: 1 is given to 2 blocks and 2 to none.
    for (int port = 1; port <= outportCount; ++port)
        if (outports[port] != 1)
            problems.push_back(path + ": Outport number " + std::to_string(port) + " is given to " +
                               std::to_string(outports[port]) + " blocks of " + std::to_string(outportCount));
    // Catches numbers the loop above never visits: for Outports 1 and 3, it reports 2 as missing
    // and this one reports 3 as outside 1..2.
    for (const auto& [port, count] : outports)
        if (port < 1 || port > outportCount)
            problems.push_back(path + ": Outport number " + std::to_string(port) + " lies outside 1.." +
                               std::to_string(outportCount));
}

} // namespace

std::map<std::string, std::vector<std::string>> structureProblems(const MdlSection& root) {
    std::map<std::string, std::vector<std::string>> out;
    for (const std::string& p : checkMdl(root)) {
        std::string function;
        // The function is the first part of the path, ended by a slash or colon: "/calc#2/Sum:
        // ..." gives "calc#2", filed under "calc". A problem that doesn't start with a slash goes
        // under the empty name.
        if (!p.empty() && p[0] == '/')
            function = p.substr(1, p.find_first_of("/:", 1) - 1);
        out[withoutCopyNumber(function)].push_back(p);
    }
    // Without exactly one top section there is no single model to walk, so only the loading
    // check's findings are returned.
    if (root.children.size() != 1)
        return out;
    for (const auto& system : root.children[0]->children) {
        if (system->name != "System")
            continue;
        for (const auto& child : system->children)
            if (child->name == "Block")
                if (const MdlSection* inner = innerSystem(*child)) {
                    // Copies of a function share one entry, while the path in each message keeps
                    // the full block name to tell them apart.
                    const std::string function = withoutCopyNumber(child->text("Name"));
                    std::vector<std::string> problems;
                    checkSystem(*inner, "/" + child->text("Name"), problems);
                    for (std::string& p : problems)
                        out[function].push_back(std::move(p));
                }
    }
    return out;
}
