/*
 * Turns the text of a model into a tree of named sections, each holding its key and value pairs in
 * written order, and then checks that tree for broken references. parseMdl builds the tree or
 * stops at the first malformed line with an error; checkMdl takes the finished tree and collects
 * the problems it finds in the systems. Values stay in the tree as written, quotes included, and
 * are unquoted only when asked for through text. The check follows lines and branches to the
 * blocks they name, and derives from a block's type how many ports it has.
 */
#include "MdlReader.h"

#include <map>
#include <set>
#include <sstream>

// The first pair with the key wins, since a section may hold a key twice. A parsed value has at
// least one character, so an empty answer means the key is absent; a quoted empty text comes back
// as its two quotes.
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

// An unquoted value comes back as it stands. A quoted one loses its outer quotes and one level of
// escapes: "say \"hi\"" gives say "hi".
std::string MdlSection::text(const std::string& key) const {
    std::string raw = value(key);
    if (raw.size() < 2 || raw.front() != '"')
        return raw;
    std::string out;
    for (size_t i = 1; i + 1 < raw.size(); ++i) {
        // The bound keeps the escaped character short of the closing quote. Backslash n becomes a
        // line break, and another escaped character stands for itself.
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

// Only values that open with a quote are judged; such a value must close with an unescaped quote
// as its last character and hold no bare quote before it.
bool validQuoted(const std::string& value) {
    if (value.empty() || value.front() != '"')
        return true;
    if (value.size() < 2 || value.back() != '"')
        return false;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\') {
            ++i;
            // The escape has used up the last quote: in "a\" the backslash at index 2 takes the
            // quote at index 3, and nothing is left to close the text.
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

// On failure the result is null and error says why; on success error is left untouched.
std::unique_ptr<MdlSection> parseMdl(const std::string& text, std::string& error) {
    auto root = std::make_unique<MdlSection>();
    // The open sections, innermost last, with the nameless root at the bottom. The pointers own
    // nothing: each section belongs to its parent's children.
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
            // The root has no brace of its own, so it must stay on the stack.
            if (stack.size() < 2) {
                error = "line " + std::to_string(number) + ": brace closes nothing";
                return nullptr;
            }
            stack.pop_back();
            continue;
        }
        // A line with a quote in it is no section header even if it ends in a brace: Name "a {
        // goes on as a parameter and is reported as a broken string.
        if (line.size() > 2 && line.substr(line.size() - 2) == " {" && line.find('"') == std::string::npos) {
            auto section = std::make_unique<MdlSection>();
            section->name = line.substr(0, line.size() - 2);
            // Taken before the move, which leaves section null. The object itself stays where it
            // is on the heap when children grows.
            MdlSection* inner = section.get();
            stack.back()->children.push_back(std::move(section));
            stack.push_back(inner);
            continue;
        }
        // The key ends at the first blank or tab, so the padding before the value may be of either
        // and of any width.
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
    // A brace is missing; the innermost section still open is the one named.
    if (stack.size() != 1) {
        error = "unclosed section " + stack.back()->name;
        return nullptr;
    }
    return root;
}

namespace {

// Picks the integers out of a list such as [4, 0], giving 4 and 0; an empty text gives none. The
// comma added at the end flushes a number that closes the text.
std::vector<int> numbers(const std::string& list) {
    std::vector<int> out;
    std::string digits;
    for (char c : list + ",") {
        if ((c >= '0' && c <= '9') || c == '-') {
            digits += c;
        } else if (!digits.empty()) {
            out.push_back(std::stoi(digits));
            digits.clear();
        }
    }
    return out;
}

const MdlSection* systemOf(const MdlSection& block) {
    for (const auto& child : block.children)
        if (child->name == "System")
            return child.get();
    return nullptr;
}

// A block without an inner system passes null here and counts 0.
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
    std::vector<int> ports = numbers(b.value("Ports"));
    if (type == "SubSystem")
        return countBlocks(systemOf(b), "Inport");
    if (type == "Outport" || type == "DataStoreWrite" || type == "Gain" || type == "DataTypeConversion")
        return 1;
    if (type == "Inport" || type == "Constant" || type == "DataStoreRead" || type == "DataStoreMemory")
        return 0;
    if (type == "Sum" || type == "Product") {
        // The parameter is either a row of signs, one for each input, or a plain count: "+-" gives
        // 2 and "3" gives 3.
        std::string signs = b.text("Inputs");
        return signs.find_first_not_of("+-*/") == std::string::npos ? static_cast<int>(signs.size())
                                                                    : std::stoi(signs);
    }
    return ports.empty() ? 0 : ports[0];
}

int outputsOf(const MdlSection& b) {
    const std::string type = b.value("BlockType");
    std::vector<int> ports = numbers(b.value("Ports"));
    if (type == "SubSystem")
        return countBlocks(systemOf(b), "Outport");
    if (type == "Outport" || type == "DataStoreWrite" || type == "DataStoreMemory")
        return 0;
    if (type == "Inport" || type == "Constant" || type == "DataStoreRead" || type == "Gain" ||
        type == "Sum" || type == "Product" || type == "DataTypeConversion" || type == "Logic" ||
        type == "RelationalOperator")
        return 1;
    // The second entry of Ports is the output count, so an If with [1, 2] has two outputs; a
    // shorter list means none.
    return ports.size() < 2 ? 0 : ports[1];
}

void checkEnd(const std::map<std::string, const MdlSection*>& blocks, const std::string& system,
              const std::string& block, const std::string& port, bool source,
              std::vector<std::string>& problems) {
    auto found = blocks.find(block);
    if (found == blocks.end()) {
        problems.push_back(system + ": line names missing block \"" + block + "\"");
        return;
    }
    // An action port goes by this word instead of a number, so there is no range to check.
    if (port == "ifaction")
        return;
    // Ports count from 1, so a line that gives no port becomes 0 and is reported.
    int number = port.empty() ? 0 : std::stoi(port);
    int count = source ? outputsOf(*found->second) : inputsOf(*found->second);
    if (number < 1 || number > count)
        problems.push_back(system + ": \"" + block + "\" has no " + (source ? "output " : "input ") + port);
}

// Serves a line and its branches alike, as either may name a destination, and descends through
// branches nested in branches.
void checkBranches(const MdlSection& section, const std::map<std::string, const MdlSection*>& blocks,
                   const std::string& system, std::vector<std::string>& problems) {
    if (section.has("DstBlock"))
        checkEnd(blocks, system, section.text("DstBlock"), section.value("DstPort"), false, problems);
    for (const auto& child : section.children)
        if (child->name == "Branch")
            checkBranches(*child, blocks, system, problems);
}

void checkSystem(const MdlSection& system, const std::string& path, std::vector<std::string>& problems) {
    // Filled before any line is looked at, because a line may name a block written after it. Names
    // need to be unique only within one system.
    std::map<std::string, const MdlSection*> blocks;
    for (const auto& child : system.children)
        if (child->name == "Block" && !blocks.emplace(child->text("Name"), child.get()).second)
            problems.push_back(path + ": block name \"" + child->text("Name") + "\" repeated");
    for (const auto& child : system.children) {
        if (child->name == "Line") {
            checkEnd(blocks, path, child->text("SrcBlock"), child->value("SrcPort"), true, problems);
            // Either a destination of its own or at least one branch counts as an end here; the
            // ends of the branches are checked below.
            bool ends = child->has("DstBlock");
            for (const auto& branch : child->children)
                ends = ends || branch->name == "Branch";
            if (!ends)
                problems.push_back(path + ": line from \"" + child->text("SrcBlock") + "\" ends nowhere");
            checkBranches(*child, blocks, path, problems);
        }
        if (child->name == "Block")
            if (const MdlSection* inner = systemOf(*child))
                checkSystem(*inner, path + "/" + child->text("Name"), problems);
    }
}

} // namespace

// An empty list means that no problem was found. The root is the nameless one from parseMdl, with
// Model as its only child.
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
