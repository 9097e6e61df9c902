/*
 * Reads the text of a Simulink model into a tree of named sections with key and value pairs, then
 * checks that its blocks and lines fit together. parseMdl builds the tree or stops at the first
 * malformed line, while checkMdl walks a finished tree and gathers every problem it meets as text.
 * Each system is checked on its own: its blocks are indexed by name, its lines are flattened into
 * wires from one port to another, and the rules for choosing blocks run over those wires.
 * Subsystems are entered recursively, with the path carried along for the messages. The checks
 * keep plain pointers into the tree, so the tree must outlive them.
 */
#include "MdlReader.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

// The first entry wins when a key is repeated. The raw text is returned, quotes included, and an
// absent key looks the same as an empty value, so use has() where that difference matters.
std::string MdlSection::value(const std::string& key) const {
    for (const auto& [k, v] : params)
        if (k == key)
            return v;
    return "";
}

bool MdlSection::has(const std::string& key) const {
    for (const auto& [k, v] : params)
        if (k == key)
            return true;
    return false;
}

// Unquoted values come back unchanged. Quoted ones lose the outer quotes and have their escapes
// resolved, so names must be read through here before they are compared: a block name may hold an
// escaped quote or newline.
std::string MdlSection::text(const std::string& key) const {
    std::string raw = value(key);
    if (raw.size() < 2 || raw.front() != '"')
        return raw;
    std::string out;
    for (size_t i = 1; i + 1 < raw.size(); ++i) {
        // The bound keeps the escaped character inside the closing quote. Backslash n becomes a
        // newline; any other escaped character stands for itself.
        if (raw[i] == '\\' && i + 2 < raw.size()) {
            out += raw[i + 1] == '"' ? '"' : raw[i + 1] == 'n' ? '\n' : raw[i + 1];
            ++i;
        } else {
            out += raw[i];
        }
    }
    return out;
}

namespace {

// text() drops the last character of a quoted value without looking at it, so this check has to
// make sure beforehand that it is the closing quote.
bool validQuoted(const std::string& value) {
    if (value.empty() || value.front() != '"')
        return true;
    if (value.size() < 2 || value.back() != '"')
        return false;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        // A backslash uses up the next character. In "a\" it uses up the final quote, which leaves
        // the string without an end, so the value is refused.
        if (value[i] == '\\') {
            ++i;
            if (i + 1 >= value.size())
                return false;
        } else if (value[i] == '"') {
            return false;
        }
    }
    return true;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

} // namespace

// On failure the result is null and error says why; on success error is left untouched. The
// returned root is a nameless holder whose children are the top-level sections of the text.
std::unique_ptr<MdlSection> parseMdl(const std::string& text, std::string& error) {
    auto root = std::make_unique<MdlSection>();
    // The open sections, innermost last. The root stays at the bottom and is never popped, so a
    // closing brace is valid only while at least two entries are present.
    std::vector<MdlSection*> stack{root.get()};
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = trim(raw);
        if (line.empty())
            continue;
        if (line == "}") {
            if (stack.size() < 2) {
                error = "line " + std::to_string(number) + ": brace closes nothing";
                return nullptr;
            }
            stack.pop_back();
            continue;
        }
        // A section opens with its name, a space and a brace at the end of the line. Lines holding
        // a quote are excluded, so they are read as parameters.
        if (line.size() > 2 && line.substr(line.size() - 2) == " {" && line.find('"') == std::string::npos) {
            auto section = std::make_unique<MdlSection>();
            section->name = line.substr(0, line.size() - 2);
            // The pointer is taken before ownership moves to the parent. It stays valid when the
            // parent's child list grows, because the section itself lives on the heap and only its
            // owner moves.
            MdlSection* inner = section.get();
            stack.back()->children.push_back(std::move(section));
            stack.push_back(inner);
            continue;
        }
        // The line is already trimmed, so a gap found here has a key before it and a value after
        // it.
        size_t gap = line.find_first_of(" \t");
        if (gap == std::string::npos) {
            error = "line " + std::to_string(number) + ": key without value";
            return nullptr;
        }
        std::string value = trim(line.substr(gap));
        if (!validQuoted(value)) {
            error = "line " + std::to_string(number) + ": broken string " + value;
            return nullptr;
        }
        stack.back()->params.emplace_back(line.substr(0, gap), value);
    }
    // Anything left above the root was never closed; the message names the innermost such section.
    if (stack.size() != 1) {
        error = "unclosed section " + stack.back()->name;
        return nullptr;
    }
    return root;
}

namespace {

// A null system counts as zero, so the result of innerSystem can be passed straight in. Only
// direct children count: an Inport deeper down is a port of the nested subsystem, not of this one.
int countBlocks(const MdlSection* system, const std::string& type) {
    int n = 0;
    if (system)
        for (const auto& child : system->children)
            n += child->name == "Block" && child->value("BlockType") == type;
    return n;
}

// Ports as Simulink derives them from the block's type and parameters.
int inputsOf(const MdlSection& b) {
    const std::string type = b.value("BlockType");
    std::vector<int> ports = numbersIn(b.value("Ports"));
    if (type == "SubSystem")
        return countBlocks(innerSystem(b), "Inport");
    if (type == "Outport" || type == "DataStoreWrite" || type == "Gain" || type == "DataTypeConversion")
        return 1;
    if (type == "Inport" || type == "Constant" || type == "DataStoreRead" || type == "DataStoreMemory")
        return 0;
    if (type == "Sum" || type == "Product") {
        // Inputs is either a list of signs, one per port, or a plain count: "+-+" and "3" both
        // give three inputs. An absent value counts as an empty list and gives none.
        std::string signs = b.text("Inputs");
        return signs.find_first_not_of("+-*/") == std::string::npos ? static_cast<int>(signs.size())
                                                                    : std::stoi(signs);
    }
    // Other types are believed as they declare themselves: the first number of Ports is the input
    // count, and without Ports there are no inputs.
    return ports.empty() ? 0 : ports[0];
}

int outputsOf(const MdlSection& b) {
    const std::string type = b.value("BlockType");
    std::vector<int> ports = numbersIn(b.value("Ports"));
    if (type == "SubSystem")
        return countBlocks(innerSystem(b), "Outport");
    if (type == "Outport" || type == "DataStoreWrite" || type == "DataStoreMemory")
        return 0;
    if (type == "Inport" || type == "Constant" || type == "DataStoreRead" || type == "Gain" ||
        type == "Sum" || type == "Product" || type == "DataTypeConversion" || type == "Logic" ||
        type == "RelationalOperator")
        return 1;
    return ports.size() < 2 ? 0 : ports[1];
}

// The action ports of a block: a SubSystem that declares an ifaction port and holds an ActionPort.
bool hasActionPort(const MdlSection& b) {
    // The eighth number of Ports declares the action port, as in [1, 1, 0, 0, 0, 0, 0, 1]. The
    // ActionPort block inside must agree with it, or the subsystem does not count as an action
    // subsystem.
    std::vector<int> ports = numbersIn(b.value("Ports"));
    return b.value("BlockType") == "SubSystem" && ports.size() == 8 && ports[7] == 1 &&
           countBlocks(innerSystem(b), "ActionPort") == 1;
}

// One end of a line or branch.
struct LineEnd {
    std::string block;
    bool source = false;
};

// Reports at most one problem for an end: a block that is not there, an action port it lacks, or a
// port number out of range. Ports are counted from 1.
void checkEnd(const std::map<std::string, const MdlSection*>& blocks, const std::string& system,
              const LineEnd& end, const std::string& port, std::vector<std::string>& problems) {
    auto found = blocks.find(end.block);
    if (found == blocks.end()) {
        problems.push_back(system + ": line names missing block \"" + end.block + "\"");
        return;
    }
    const MdlSection& b = *found->second;
    // An action port can only be the target of a line, so a source end that names it is reported
    // even when the block has one.
    if (port == "ifaction") {
        if (end.source || !hasActionPort(b))
            problems.push_back(system + ": \"" + end.block + "\" has no action port");
        return;
    }
    // An empty or non-numeric port becomes 0, which lies below the valid range and so is reported
    // below.
    int number =
        port.empty() || port.find_first_not_of("-0123456789") != std::string::npos ? 0 : std::stoi(port);
    int count = end.source ? outputsOf(b) : inputsOf(b);
    // What the block declares must hold the port as well as what its type and contents give it.
    if (b.has("Ports")) {
        // The smaller count decides: a Sum with Inputs "+-" but Ports [1, 1] has no input 2 here.
        std::vector<int> declared = numbersIn(b.value("Ports"));
        count = std::min(count, declared.size() < 2 ? 0 : declared[end.source ? 1 : 0]);
    }
    if (number < 1 || number > count)
        problems.push_back(system + ": \"" + end.block + "\" has no " + (end.source ? "output " : "input ") +
                           port);
}

struct Wire {
    std::string from;
    std::string fromPort;
    std::string to;
    std::string toPort;
};

// A line ends at its own DstBlock, at its branches, or at both, and branches may nest. The source
// is handed down because only the line is asked for it; each destination found yields one wire.
void collectWires(const MdlSection& section, const std::string& from, const std::string& fromPort,
                  std::vector<Wire>& wires) {
    if (section.has("DstBlock"))
        wires.push_back({from, fromPort, section.text("DstBlock"), section.value("DstPort")});
    for (const auto& child : section.children)
        if (child->name == "Branch")
            collectWires(*child, from, fromPort, wires);
}

// The cases of a CaseConditions value such as {1,[2,3]}: the commas outside brackets, plus one.
int caseCount(const std::string& conditions) {
    // The braces alone, "{}", hold no case, though counting commas plus one would give 1.
    if (conditions.size() <= 2)
        return 0;
    int cases = 1;
    // In {1,[2,3]} the comma after 1 is at depth 0 and counts, while the one between 2 and 3 is at
    // depth 1 and does not, so the result is 2.
    int depth = 0;
    for (char c : conditions) {
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        cases += c == ',' && depth == 0;
    }
    return cases;
}

// A block that chooses among action subsystems (If, SwitchCase) has exactly the outputs its parameters give
// it, each wired once to the action port of a subsystem of its own; a Switch takes its three inputs once
// each.
void checkChoices(const std::map<std::string, const MdlSection*>& blocks, const std::vector<Wire>& wires,
                  const std::string& path, std::vector<std::string>& problems) {
    for (const auto& [name, block] : blocks) {
        const std::string type = block->value("BlockType");
        const std::vector<int> declared = numbersIn(block->value("Ports"));
        const std::string where = path + ": " + type + " \"" + name + "\"";
        if (type == "Switch") {
            // Comparing whole maps catches a missing input, one fed twice and a wire to any other
            // port in a single test.
            std::map<std::string, int> inputs;
            for (const Wire& w : wires)
                if (w.to == name)
                    ++inputs[w.toPort];
            if (declared.size() < 2 || declared[0] != 3 || declared[1] > 1 ||
                inputs != std::map<std::string, int>{{"1", 1}, {"2", 1}, {"3", 1}})
                problems.push_back(where + " is not fed once on each of its three inputs");
            continue;
        }
        int outputs = 0;
        if (type == "If")
            outputs = std::stoi("0" + block->text("NumInputs")) + (block->value("ShowElse") == "off" ? 0 : 1);
        else if (type == "SwitchCase")
            outputs =
                caseCount(block->text("CaseConditions")) + (block->value("CaseShowDefault") == "off" ? 0 : 1);
        else
            continue;
        if (declared.size() < 2 || declared[1] != outputs)
            problems.push_back(where + " declares " + block->value("Ports") + " but has " +
                               std::to_string(outputs) + " outputs");
        // A wire to an ordinary port is kept as an empty name, so that its output still counts as
        // wired but fails the test for an action subsystem.
        std::map<std::string, std::vector<std::string>> targets; // output port -> action subsystems
        for (const Wire& w : wires)
            if (w.from == name)
                targets[w.fromPort].push_back(w.toPort == "ifaction" ? w.to : "");
        std::map<std::string, int> subsystems;
        for (int port = 1; port <= outputs; ++port) {
            const auto found = targets.find(std::to_string(port));
            if (found == targets.end() || found->second.size() != 1 || found->second[0].empty())
                problems.push_back(where + ": output " + std::to_string(port) +
                                   " is not wired to one action subsystem");
            else
                ++subsystems[found->second[0]];
        }
        // The loop above looks at each expected port alone. The size of targets shows wires
        // leaving further ports, and the size of subsystems shows sharing: two outputs both
        // driving "A" pass the loop but leave one subsystem where two are needed.
        if (targets.size() != static_cast<size_t>(outputs) ||
            subsystems.size() != static_cast<size_t>(outputs))
            problems.push_back(where + " has " + std::to_string(outputs) + " outputs but wires " +
                               std::to_string(subsystems.size()) + " action subsystems");
    }
    // Every action subsystem is driven by exactly one output.
    std::map<std::string, int> driven;
    // Counted over all wires of the system, whatever block they come from. A subsystem that no
    // wire reaches gets a fresh entry of 0 below and is reported too.
    for (const Wire& w : wires)
        if (w.toPort == "ifaction")
            ++driven[w.to];
    for (const auto& [name, block] : blocks)
        if (hasActionPort(*block) && driven[name] != 1)
            problems.push_back(path + ": action subsystem \"" + name + "\" is driven by " +
                               std::to_string(driven[name]) + " outputs");
}

// A subsystem declares as many inputs and outputs as it holds Inport and Outport blocks: an Outport
// beyond the declared count drives nothing, a declared port without its block is fed by nothing.
void checkDeclaredPorts(const MdlSection& block, const MdlSection& inner, const std::string& path,
                        std::vector<std::string>& problems) {
    const std::vector<int> declared = numbersIn(block.value("Ports"));
    const int inports = countBlocks(&inner, "Inport");
    const int outports = countBlocks(&inner, "Outport");
    // Missing numbers count as zero, so a subsystem without Ports passes only if it holds neither
    // kind of port block.
    const int declaredIn = declared.empty() ? 0 : declared[0];
    const int declaredOut = declared.size() < 2 ? 0 : declared[1];
    if (inports != declaredIn || outports != declaredOut)
        problems.push_back(path + ": subsystem \"" + block.text("Name") + "\" declares " +
                           block.value("Ports") + " but holds " + std::to_string(inports) + " Inport and " +
                           std::to_string(outports) + " Outport blocks");
}

void checkSystem(const MdlSection& system, const std::string& path, std::vector<std::string>& problems) {
    // All blocks are indexed before any line is read, so a line may name a block that stands later
    // in the text. For a repeated name the first block stays in the index, and lines are checked
    // against that one.
    std::map<std::string, const MdlSection*> blocks;
    for (const auto& child : system.children)
        if (child->name == "Block" && !blocks.emplace(child->text("Name"), child.get()).second)
            problems.push_back(path + ": block name \"" + child->text("Name") + "\" repeated");
    std::vector<Wire> wires;
    for (const auto& child : system.children) {
        if (child->name == "Line") {
            const std::string from = child->text("SrcBlock");
            checkEnd(blocks, path, {from, true}, child->value("SrcPort"), problems);
            // Marks where this line's wires begin, so that only they are checked below and a line
            // that added none is noticed.
            const size_t before = wires.size();
            collectWires(*child, from, child->value("SrcPort"), wires);
            if (wires.size() == before)
                problems.push_back(path + ": line from \"" + from + "\" ends nowhere");
            for (size_t w = before; w < wires.size(); ++w)
                checkEnd(blocks, path, {wires[w].to, false}, wires[w].toPort, problems);
        }
        if (child->name == "Block")
            if (const MdlSection* inner = innerSystem(*child)) {
                // The index and wires of this system are not passed on: lines connect blocks of
                // one system only, and a nested system builds its own.
                checkDeclaredPorts(*child, *inner, path, problems);
                checkSystem(*inner, path + "/" + child->text("Name"), problems);
            }
    }
    // Must wait until the wires of all lines are collected; earlier, outputs wired further down
    // would be reported as open.
    checkChoices(blocks, wires, path, problems);
}

} // namespace

// Expects the root that parseMdl returns. An empty result means that no rule was broken. The
// outermost system has an empty path, so paths in messages start with a slash only inside
// subsystems.
std::vector<std::string> checkMdl(const MdlSection& root) {
    std::vector<std::string> problems;
    if (root.children.size() != 1 || root.children[0]->name != "Model") {
        problems.push_back("the text holds not exactly one Model section");
        return problems;
    }
    for (const auto& child : root.children[0]->children)
        if (child->name == "System")
            checkSystem(*child, "", problems);
    return problems;
}

std::vector<int> numbersIn(const std::string& list) {
    std::vector<int> out;
    std::string digits;
    // The added comma ends the last number, so "[1, 2]" and "1, 2" both give 1 and 2. Brackets,
    // quotes and spaces all act as separators.
    for (char c : list + ",") {
        // A minus counts only at the start of a number; one that stands alone is dropped.
        if ((c >= '0' && c <= '9') || (c == '-' && digits.empty())) {
            digits += c;
        } else if (!digits.empty()) {
            if (digits != "-")
                out.push_back(static_cast<int>(std::strtol(digits.c_str(), nullptr, 10)));
            digits.clear();
        }
    }
    return out;
}

// Null for a block that holds no system, which is how checkSystem tells where to descend. The
// result still belongs to the block.
const MdlSection* innerSystem(const MdlSection& block) {
    for (const auto& child : block.children)
        if (child->name == "System")
            return child.get();
    return nullptr;
}
