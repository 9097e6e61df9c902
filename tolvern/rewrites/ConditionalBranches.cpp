#include "rewrites/ConditionalBranches.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "lowering/BlockFactory.h"
#include "rewrites/StatementCopy.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// One end of a line: the line's own destination, or one of its branches.
struct LineEnd {
    size_t line = 0;
    std::optional<size_t> branch;
};

std::string& endBlock(Conversion& model, const LineEnd& end) {
    LinePart& l = *model.elements[end.line].line;
    return end.branch ? l.branch[*end.branch].dst_block : l.dst_block;
}

int32_t& endPort(Conversion& model, const LineEnd& end) {
    LinePart& l = *model.elements[end.line].line;
    return end.branch ? l.branch[*end.branch].dst_port : l.dst_port;
}

// The ends of a line that reach a block.
std::vector<LineEnd> endsOf(const Conversion& model, size_t line) {
    const LinePart& l = *std::as_const(model.elements[line]).line;
    std::vector<LineEnd> ends;
    if (!l.dst_block.empty())
        ends.push_back({line, std::nullopt});
    for (size_t k = 0; k < l.branch.size(); ++k)
        if (!l.branch[k].dst_block.empty())
            ends.push_back({line, k});
    return ends;
}

// A block that belongs to its system whatever it feeds: a port of the system, an iterator, a loop's own
// step, a diagram's START or STOP box.
bool staysInItsSystem(const BlockPart& b) {
    const BlockType type = blockTypeOf(b.block_type);
    return type == BlockType::Inport || type == BlockType::Outport || type == BlockType::ActionPort ||
           type == BlockType::ForIterator || type == BlockType::WhileIterator ||
           type == BlockType::DataStoreMemory || b.move_below || isStartOrStop(b);
}

// The lines of one system, by the block they leave and by the block and input they reach.
class SystemLines {
public:
    SystemLines(Conversion& model, const std::string& system) {
        for (size_t i : model.elementsOfSystem(system)) {
            const Element& e = std::as_const(model.elements[i]);
            if (e.kind == BLOCK) {
                blocks.emplace(e.block->name, i);
                continue;
            }
            if (e.kind != LINE || e.line->src_block.empty())
                continue;
            lines.push_back(i);
            leaving[e.line->src_block].push_back(i);
            for (const LineEnd& end : endsOf(model, i)) {
                const LinePart& l = *e.line;
                const std::string& to = end.branch ? l.branch[*end.branch].dst_block : l.dst_block;
                const int32_t port = end.branch ? l.branch[*end.branch].dst_port : l.dst_port;
                reaching[{to, port}] = end;
                feeders[to].push_back(l.src_block);
            }
        }
    }

    std::unordered_map<std::string, size_t> blocks;
    std::vector<size_t> lines;
    std::unordered_map<std::string, std::vector<size_t>> leaving;
    std::map<std::pair<std::string, int32_t>, LineEnd> reaching;
    std::unordered_map<std::string, std::vector<std::string>> feeders;
};

// Whether `block` is a write of a data store that `source` alone feeds: an assignment drawn inside the
// input (`(r = b + 2) > 3`), which C makes only where it computes the input.
bool writeOfOnly(Conversion& model, const SystemLines& lines, const std::string& block, const std::string& source) {
    const auto found = lines.blocks.find(block);
    const auto in = lines.feeders.find(block);
    // A line that branches may name its first end twice, as its own end and as its first branch.
    return found != lines.blocks.end() && in != lines.feeders.end() &&
           std::all_of(in->second.begin(), in->second.end(),
                       [&source](const std::string& feeder) { return feeder == source; }) &&
           !lines.leaving.count(block) &&
           blockTypeOf(std::as_const(model.elements[found->second]).block->block_type) == BlockType::DataStoreWrite;
}

// The blocks that compute input `port` of `target` and nothing else: walking back from the input, a block
// joins once every end of every line leaving it reaches the input, a block that joined or a write that it
// alone feeds, which joins with it.
std::vector<size_t> ownFeeders(Conversion& model, const SystemLines& lines, const std::string& target,
                               int32_t port) {
    const auto direct = lines.reaching.find({target, port});
    if (direct == lines.reaching.end())
        return {};
    std::unordered_set<std::string> own;
    std::vector<std::string> writes;
    auto joins = [&](const std::string& block) {
        const auto found = lines.blocks.find(block);
        if (found == lines.blocks.end() || own.count(block) ||
            staysInItsSystem(*std::as_const(model.elements[found->second]).block))
            return false;
        const auto out = lines.leaving.find(block);
        if (out == lines.leaving.end())
            return false;
        writes.clear();
        for (size_t line : out->second)
            for (const LineEnd& end : endsOf(model, line)) {
                const std::string& to = endBlock(model, end);
                if (writeOfOnly(model, lines, to, block))
                    writes.push_back(to);
                else if (!own.count(to) && !(to == target && endPort(model, end) == port))
                    return false;
            }
        return true;
    };
    // A block may join only once all the blocks it feeds have: the walk goes over what is left until
    // nothing more joins.
    std::vector<std::string> candidates{model.elements[direct->second.line].line->src_block};
    std::unordered_set<std::string> seen(candidates.begin(), candidates.end());
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t k = 0; k < candidates.size(); ++k) {
            const std::string block = candidates[k];
            if (own.count(block) || !joins(block))
                continue;
            own.insert(block);
            own.insert(writes.begin(), writes.end());
            grew = true;
            const auto in = lines.feeders.find(block);
            if (in != lines.feeders.end())
                for (const std::string& feeder : in->second)
                    if (seen.insert(feeder).second)
                        candidates.push_back(feeder);
        }
    }
    std::vector<size_t> blocks;
    for (const std::string& name : own)
        blocks.push_back(lines.blocks.at(name));
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

class BranchBuilder {
public:
    BranchBuilder(Conversion& model, size_t at)
        : model_(model), at_(at), system_(model.elements[at].system),
          sourceFile_(model.elements[at].source_file), lines_(model, model.elements[at].system.str()) {}

    void build(const std::vector<ConditionalInput>& inputs) {
        const BlockPart target = *std::as_const(model_.elements[at_]).block;
        const bool isSwitch = blockTypeOf(target.block_type) == BlockType::Switch;
        // Left of the block, in the row of its statement.
        int32_t left = target.position[LEFT];
        for (const ConditionalInput& input : inputs)
            for (size_t i : input.blocks)
                left = std::min(left, std::as_const(model_.elements[i]).block->position[LEFT]);
        const int32_t top = target.position[TOP];
        const int32_t x = std::max(0, left - 300);

        const size_t chooser = newBlock("If", "If", x, top, 40, 40);
        model_.elements[chooser].block->ports = {1, 2};
        model_.elements[chooser].block->num_inputs = 1;
        const std::string chooserName = model_.elements[chooser].block->name;
        // The condition: the Switch's control, or the Logic's left input, which the Logic keeps too.
        const auto condition = lines_.reaching.find({target.name, isSwitch ? 2 : 1});
        if (condition != lines_.reaching.end()) {
            if (isSwitch) {
                endBlock(model_, condition->second) = chooserName;
                endPort(model_, condition->second) = 1;
            } else {
                addEnd(condition->second, chooserName, 1);
            }
        }

        // The If's first output runs the value when true, the second the value otherwise. The right side
        // of && runs when the left is true, that of || when it is false; the other branch gives 0, which
        // the Logic block then sets aside.
        std::vector<size_t> branches;
        for (int32_t k = 0; k < 2; ++k) {
            const bool conditional = isSwitch || (target.typeTexts->operator_name.str() == "AND") == (k == 0);
            const int32_t port = isSwitch ? (k == 0 ? 1 : 3) : 2;
            const ConditionalInput* input = nullptr;
            for (const ConditionalInput& in : inputs)
                if (in.port == port)
                    input = &in;
            const size_t action = newAction(k == 0 ? "then" : "else", x + 80, top + 60 * k, isSwitch);
            addLine(model_, chooser, action, k + 1, IFACTION_PORT);
            if (conditional)
                moveInto(action, target.name, port, input ? input->blocks : std::vector<size_t>{});
            else
                giveZero(action);
            branches.push_back(action);
        }

        const size_t merge = newBlock("Merge", "Merge", x + 200, top, 30, 40);
        model_.elements[merge].block->inputs = "2";
        model_.elements[merge].block->ports = {2, 1};
        for (size_t k = 0; k < branches.size(); ++k)
            addLine(model_, branches[k], merge, 1, static_cast<int32_t>(k) + 1);
        if (!isSwitch) {
            addLine(model_, merge, at_, 1, 2);
            return;
        }
        // The Merge takes the Switch's place; the Switch is written nowhere.
        const std::string mergeName = model_.elements[merge].block->name;
        for (size_t line : lines_.lines)
            if (model_.elements[line].line->src_block == target.name)
                model_.elements[line].line->src_block = mergeName;
        model_.setAside(at_);
    }

private:
    size_t newBlock(const std::string& type, const std::string& name, int32_t x, int32_t y, int32_t width,
                    int32_t height, const SharedText* in = nullptr) {
        Element e;
        e.kind = BLOCK;
        e.system = in ? *in : system_;
        e.source_file = sourceFile_;
        e.generated = true;
        e.block->block_type = type;
        e.block->name = model_.makeUniqueName(name);
        e.block->position = {x, y, x + width, y + height};
        return model_.appendElement(std::move(e));
    }

    size_t addLine(Conversion& model, size_t from, size_t to, int32_t fromPort, int32_t toPort) {
        const size_t line = ::addLine(model, from, to, fromPort, toPort);
        model.elements[line].source_file = sourceFile_;
        return line;
    }

    // An action subsystem of the block's system, with one output, run by an If; one that computes a value
    // of `?:` is told as such.
    size_t newAction(const std::string& actionType, int32_t x, int32_t y, bool choice) {
        // A key without a copy number, which the writer would read as no part of it.
        const std::string key = system_.str() + " conditional " + std::to_string(++model_.conditionalSystems);
        if (choice)
            model_.madeSystems.add(key, system_, MadeSystems::Kind::Choice);
        const size_t action =
            addMadeSubSystem(model_, model_.makeUniqueName("If Action\\nSubsystem"), system_, key, x, y, 80, 50);
        BlockPart& b = *model_.elements[action].block;
        model_.elements[action].source_file = sourceFile_;
        b.ports[OUT_PORTS] = 1;
        b.ports[IFACTION_PORTS] = 1;
        const SharedText inside = b.system_key.str();
        addActionPort(model_, inside, actionType);
        return action;
    }

    void giveZero(size_t action) {
        const SharedText inside = model_.elements[action].block->system_key.str();
        const size_t zero = newBlock("Constant", "Constant", 50, 50, 30, 20, &inside);
        model_.elements[zero].block->value = "0";
        model_.elements[zero].block->ports[OUT_PORTS] = 1;
        const size_t out = newBlock("Outport", "Out", 150, 50, 30, 20, &inside);
        model_.elements[out].block->port = 1;
        addLine(model_, zero, out, 1, 1);
    }

    // Moves the blocks of one input into the action subsystem, with the lines among them; what they take
    // from the blocks that stay comes in through inputs of the subsystem, and what reached the input leaves
    // through its output.
    void moveInto(size_t action, const std::string& target, int32_t port, const std::vector<size_t>& blocks) {
        const SharedText inside = model_.elements[action].block->system_key.str();
        const std::string actionName = model_.elements[action].block->name;
        std::unordered_set<std::string> own;
        int32_t right = 100;
        int32_t top = 50;
        for (size_t i : blocks) {
            const BlockPart& b = *std::as_const(model_.elements[i]).block;
            own.insert(b.name);
            right = std::max(right, b.position[RIGHT]);
        }
        const auto reached = lines_.reaching.find({target, port});
        if (reached != lines_.reaching.end()) {
            const auto source = lines_.blocks.find(model_.elements[reached->second.line].line->src_block);
            if (source != lines_.blocks.end())
                top = std::as_const(model_.elements[source->second]).block->position[TOP];
        }
        const size_t out = newBlock("Outport", "Out", right + 50, top, 30, 20, &inside);
        model_.elements[out].block->port = 1;
        const std::string outName = model_.elements[out].block->name;

        int32_t inports = 0;
        std::vector<size_t> moving;
        for (size_t line : lines_.lines) {
            const bool fromInside = own.count(model_.elements[line].line->src_block) > 0;
            for (const LineEnd& end : endsOf(model_, line)) {
                const bool toInput = endBlock(model_, end) == target && endPort(model_, end) == port;
                if (!toInput && !own.count(endBlock(model_, end)))
                    continue;
                if (fromInside) {
                    if (toInput) {
                        endBlock(model_, end) = outName;
                        endPort(model_, end) = 1;
                    }
                    continue;
                }
                // A value from a block that stays comes in through an input of its own.
                const std::string user = toInput ? outName : endBlock(model_, end);
                const int32_t userPort = toInput ? 1 : endPort(model_, end);
                endBlock(model_, end) = actionName;
                endPort(model_, end) = ++inports;
                const auto userBlock = toInput ? std::optional<size_t>(out) : blockNamed(user);
                const std::array<int32_t, 4> at =
                    userBlock ? std::as_const(model_.elements[*userBlock]).block->position
                              : std::array<int32_t, 4>{100, top, 130, top + 20};
                const size_t in =
                    addInOutport(model_, "Inport", "In", inside, at[LEFT] - 60, at[TOP], inports);
                model_.elements[in].source_file = sourceFile_;
                Element joined;
                joined.kind = LINE;
                joined.system = inside;
                joined.generated = true;
                joined.source_file = sourceFile_;
                joined.line->src_block = model_.elements[in].block->name;
                joined.line->src_port = 1;
                joined.line->dst_block = user;
                joined.line->dst_port = userPort;
                model_.appendElement(std::move(joined));
            }
            if (fromInside)
                moving.push_back(line);
        }
        model_.elements[action].block->ports[IN_PORTS] = inports;
        moving.insert(moving.end(), blocks.begin(), blocks.end());
        for (size_t i : moving)
            model_.moveToSystem(i, inside);
    }

    std::optional<size_t> blockNamed(const std::string& name) const {
        const auto found = lines_.blocks.find(name);
        return found == lines_.blocks.end() ? std::nullopt : std::optional<size_t>(found->second);
    }

    // Makes the line reach one more block: a line without branches turns its one end into a branch.
    void addEnd(const LineEnd& end, const std::string& block, int32_t port) {
        LinePart& l = *model_.elements[end.line].line;
        if (l.branch.empty()) {
            l.branch.push_back({l.dst_block, l.dst_port, {}, l.dst_ref});
            l.dst_block.clear();
            l.dst_port = 0;
        }
        l.branch.push_back({block, port, {}, true});
    }

    Conversion& model_;
    size_t at_;
    SharedText system_;
    SharedText sourceFile_;
    SystemLines lines_;
};

} // namespace

std::vector<ConditionalInput> conditionalInputs(Conversion& model, size_t at) {
    const BlockPart& b = *std::as_const(model.elements[at]).block;
    const BlockType type = blockTypeOf(b.block_type);
    std::vector<int32_t> ports;
    if (type == BlockType::Logic &&
        (b.typeTexts->operator_name.str() == "AND" || b.typeTexts->operator_name.str() == "OR"))
        ports = {2};
    else if (type == BlockType::Switch)
        ports = {1, 3};
    else
        return {};
    const std::string name = b.name;
    const SystemLines lines(model, model.elements[at].system.str());
    // Without a condition there is nothing to run the inputs on: a diagram that links none is reported as
    // such, and its block is left as it was.
    if (!lines.reaching.count({name, type == BlockType::Switch ? 2 : 1}))
        return {};
    std::vector<ConditionalInput> inputs;
    for (int32_t port : ports)
        inputs.push_back({port, ownFeeders(model, lines, name, port)});
    return inputs;
}

void buildConditionalBranches(Conversion& model, size_t at, const std::vector<ConditionalInput>& inputs) {
    BranchBuilder(model, at).build(inputs);
}
