/*
 * Runs a parsed block diagram by interpreting it system by system. A system is compiled once into
 * blocks and an execution order; SystemRunner walks that order, gives each computing block its
 * signal and recurses into subsystems. Data stores, held subsystem outputs and Memory values live
 * in ModelState and carry over from one run to the next, while Step holds what belongs to a single
 * run. A problem at any depth is thrown as Stop and becomes the result's status and reason. A
 * system has to be entered before its stores are looked up, because entering creates them.
 */
#include "ModelEvaluator.h"

#include "BitwiseOperator.h"

#include "CaseLimits.h"
#include "ModelDataType.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <queue>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace {

// One throw leaves all nested runs at once. ModelEvaluator::run turns it into a status and a
// reason, rootStores into an empty map. What was already written to the ModelState by then stays
// written.
struct Stop {
    EvaluationResult::Status status;
    std::string reason;
};

[[noreturn]] void stop(EvaluationResult::Status status, const std::string& reason) {
    throw Stop{status, reason};
}

std::vector<const MdlSection*> blocksOf(const MdlSection& system) {
    std::vector<const MdlSection*> blocks;
    for (const auto& child : system.children)
        if (child->name == "Block")
            blocks.push_back(child.get());
    return blocks;
}

// A null system holds nothing, so a SubSystem block without an inner diagram can be asked too. The
// search covers the system's direct blocks and does not descend into nested subsystems.
bool holdsType(const MdlSection* system, const std::string& type) {
    if (system)
        for (const MdlSection* b : blocksOf(*system))
            if (b->value("BlockType") == type)
                return true;
    return false;
}

// A number as a Constant or Gain writes it; char literals and names are no numbers.
bool parseNumber(const std::string& text, double& value) {
    // Blanks go first, so "- 5" reads as -5, and a blank-separated list must be split before its
    // items come here. The value may be overwritten even when the answer is false, since strtod's
    // result is stored before the rest of the text is judged.
    std::string t = text;
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    if (t.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(t.c_str(), &end);
    // C suffixes the analyser may leave: 1u, 2L, 1.5f.
    while (end && *end && std::string("uUlLfF").find(*end) != std::string::npos)
        ++end;
    return end && *end == '\0';
}

// The expressions of If blocks: u1, numbers, comparisons, ~ and !, & | && ||, parentheses.
class ConditionExpression {
public:
    // Text and inputs are kept by reference and must outlive the object. The read position is not
    // reset, so an object evaluates its text once.
    ConditionExpression(const std::string& text, const std::vector<ModelValue>& u) : text_(text), u_(u) {}
    ModelValue evaluate() {
        // Recursive descent from the loosest operator to the tightest: or, and, comparison, unary.
        // "u1 > 3 & ~(u2 == 0)" with u1 = 5 and u2 = 1 gives 1 for the left side, ~0 = 1 for the
        // right and 1 in all. Text left over after a complete expression is refused instead of
        // ignored.
        const ModelValue v = orExpression();
        skip();
        if (at_ != text_.size())
            stop(EvaluationResult::Status::Unsupported, "If expression \"" + text_ + "\"");
        return v;
    }

private:
    void skip() {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }
    bool take(const std::string& token) {
        skip();
        // The position may equal the text's length: compare then sees an empty rest and the token
        // simply does not match, so callers need no check for the end.
        if (text_.compare(at_, token.size(), token) != 0)
            return false;
        // "|" is not the start of "||", nor "&" of "&&", nor "<" of "<=".
        if (token.size() == 1 && at_ + 1 < text_.size() &&
            ((token == "|" && text_[at_ + 1] == '|') || (token == "&" && text_[at_ + 1] == '&') ||
             ((token == "<" || token == ">" || token == "~") && text_[at_ + 1] == '=')))
            return false;
        at_ += token.size();
        return true;
    }
    ModelValue orExpression() {
        ModelValue v = andExpression();
        while (take("||") || take("|")) {
            // The right operand is parsed even when the left one already decides the result,
            // because parsing is what moves the position past it.
            const ModelValue r = andExpression();
            v = (v != 0 || r != 0) ? 1 : 0;
        }
        return v;
    }
    ModelValue andExpression() {
        ModelValue v = comparison();
        while (take("&&") || take("&")) {
            const ModelValue r = comparison();
            v = (v != 0 && r != 0) ? 1 : 0;
        }
        return v;
    }
    ModelValue comparison() {
        ModelValue v = unary();
        for (;;) {
            // The two-character operators are tried before the one-character ones they begin with.
            // Comparisons share one level and group to the left: "3 > 2 > 1" is 1 > 1, which is 0.
            if (take("=="))
                v = v == unary();
            else if (take("~=") || take("!="))
                v = v != unary();
            else if (take("<="))
                v = v <= unary();
            else if (take(">="))
                v = v >= unary();
            else if (take("<"))
                v = v < unary();
            else if (take(">"))
                v = v > unary();
            else
                return v;
        }
    }
    ModelValue unary() {
        // A prefix applies to the next unary term alone, so "~u1 == 0" means (~u1) == 0. The
        // recursion also lets prefixes follow one another, as in "~-u1".
        if (take("~") || take("!"))
            return unary() == 0 ? 1 : 0;
        if (take("-"))
            return -unary();
        if (take("(")) {
            const ModelValue v = orExpression();
            if (!take(")"))
                stop(EvaluationResult::Status::Unsupported, "If expression \"" + text_ + "\"");
            return v;
        }
        skip();
        if (at_ < text_.size() && text_[at_] == 'u') {
            size_t end = at_ + 1;
            while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end])))
                ++end;
            // "u12" reads 12 and takes element 11 of the inputs. A bare "u" reads as 0 and ends as
            // a Fault like any number beyond the inputs: the expression is understood, but the
            // block has no such input.
            const size_t n = std::strtoul(text_.substr(at_ + 1, end - at_ - 1).c_str(), nullptr, 10);
            at_ = end;
            if (n < 1 || n > u_.size())
                stop(EvaluationResult::Status::Fault,
                     "If expression \"" + text_ + "\" names a missing input");
            return u_[n - 1];
        }
        size_t end = at_;
        while (end < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[end])) || text_[end] == '.'))
            ++end;
        double v = 0;
        if (end == at_ || !parseNumber(text_.substr(at_, end - at_), v))
            stop(EvaluationResult::Status::Unsupported, "If expression \"" + text_ + "\"");
        at_ = end;
        return v;
    }

    const std::string& text_;
    const std::vector<ModelValue>& u_;
    size_t at_ = 0;
};

// The top-level commas of a parameter list, brackets kept together: "{1,[2 3]}" -> "1", "[2 3]".
std::vector<std::string> listItems(std::string text) {
    // Only the outermost pair of brackets is dropped. A lone "[2 3]" thus becomes the single item
    // "2 3", which the case labels split further at the blank.
    if (!text.empty() && (text.front() == '{' || text.front() == '['))
        text = text.substr(1, text.size() - 2);
    std::vector<std::string> items;
    std::string item;
    int depth = 0;
    for (char c : text) {
        depth += c == '[' ? 1 : c == ']' ? -1 : 0;
        if (c == ',' && depth == 0) {
            items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    // Empty items inside a list are kept, so "1,,3" has three: an item's place decides which
    // output it stands for, and dropping one would shift those after it. "{}" gives no items at
    // all.
    if (!item.empty() || !items.empty())
        items.push_back(item);
    return items;
}

// How runSubsystem executes the inner system: once, when its action output fires, while a
// condition holds, or for a count.
enum class SubKind { Plain, Action, While, For };

// The block types the evaluator runs, told apart once when a system is compiled.
enum class Code {
    Inport,
    Outport,
    Constant,
    DataStoreRead,
    DataStoreWrite,
    DataStoreMemory,
    ActionPort,
    Sum,
    Product,
    Math,
    Rounding,
    Gain,
    RelationalOperator,
    Logic,
    Reference,
    DataTypeConversion,
    If,
    SwitchCase,
    Switch,
    Merge,
    Memory,
    WhileIterator,
    ForIterator,
    Selector,
    Assignment,
    SubSystem,
    Other
};

// An unknown type is not an error yet. Compiling accepts it as Other and the run stops on reaching
// the block, so an unknown block inside a branch that is not taken does no harm.
Code codeOf(const std::string& type) {
    static const std::map<std::string, Code> codes = {
        {"Inport", Code::Inport},
        {"Outport", Code::Outport},
        {"Constant", Code::Constant},
        {"DataStoreRead", Code::DataStoreRead},
        {"DataStoreWrite", Code::DataStoreWrite},
        {"DataStoreMemory", Code::DataStoreMemory},
        {"ActionPort", Code::ActionPort},
        {"Sum", Code::Sum},
        {"Product", Code::Product},
        {"Math", Code::Math},
        {"Rounding", Code::Rounding},
        {"Gain", Code::Gain},
        {"RelationalOperator", Code::RelationalOperator},
        {"Logic", Code::Logic},
        {"Reference", Code::Reference},
        {"DataTypeConversion", Code::DataTypeConversion},
        {"If", Code::If},
        {"SwitchCase", Code::SwitchCase},
        {"Switch", Code::Switch},
        {"Merge", Code::Merge},
        {"Memory", Code::Memory},
        {"WhileIterator", Code::WhileIterator},
        {"ForIterator", Code::ForIterator},
        {"Selector", Code::Selector},
        {"Assignment", Code::Assignment},
        {"SubSystem", Code::SubSystem},
};
    const auto found = codes.find(type);
    return found == codes.end() ? Code::Other : found->second;
}

// Sources are indexes into the blocks of the same CompiledSystem, and source ports count from 1.
// The section and inner pointers lead into the model's tree, which has to outlive the compiled
// form.
struct CompiledBlock {
    const MdlSection* section = nullptr;
    std::string type;
    Code code = Code::Other;
    std::string name;
    std::vector<std::pair<int, int>> inputs; // by input port - 1: (source block, source port), -1 undriven
    int actionFrom = -1;                     // the If or SwitchCase whose output runs this subsystem
    int actionPort = 0;
    const MdlSection* inner = nullptr;
    SubKind kind = SubKind::Plain;
    int outputs = 1;
};

// The blocks stay in file order, since the indexes in their inputs refer to it; execution follows
// the separate order list.
struct CompiledSystem {
    std::vector<CompiledBlock> blocks;
    std::vector<int> order;
    std::string function; // the function whose system this is (it holds a START block), else empty
};

void addInput(CompiledBlock& block, int port, int from, int fromPort) {
    // A port named by a word comes out of atoi as 0 and is no numbered input, so it is left out.
    if (port < 1)
        return;
    // Lines may come in any order. If port 3 is connected first, ports 1 and 2 exist as undriven
    // until their own lines fill them. A second line into the same port replaces the first.
    if (block.inputs.size() < static_cast<size_t>(port))
        block.inputs.resize(port, {-1, 0});
    block.inputs[port - 1] = {from, fromPort};
}

void collectEnds(const MdlSection& section, std::vector<std::pair<std::string, std::string>>& ends) {
    // A line that forks has its ends in nested Branch sections, which may fork again. The port
    // stays text here because "ifaction" has to be told apart from a number.
    if (section.has("DstBlock"))
        ends.emplace_back(section.text("DstBlock"), section.value("DstPort"));
    for (const auto& child : section.children)
        if (child->name == "Branch")
            collectEnds(*child, ends);
}

CompiledSystem compile(const MdlSection& system) {
    CompiledSystem compiled;
    std::map<std::string, int> byName;
    for (const MdlSection* b : blocksOf(system)) {
        CompiledBlock block;
        block.section = b;
        block.type = b->value("BlockType");
        block.code = codeOf(block.type);
        block.name = b->text("Name");
        block.inner = innerSystem(*b);
        if (block.type == "SubSystem") {
            // The tests run in this order, so a subsystem with an action port counts as an action
            // even if it also holds an iterator.
            block.kind = holdsType(block.inner, "ActionPort")      ? SubKind::Action
                         : holdsType(block.inner, "WhileIterator") ? SubKind::While
                         : holdsType(block.inner, "ForIterator")   ? SubKind::For
                                                                   : SubKind::Plain;
            // The second number of Ports is the count of outputs; with fewer than two numbers the
            // subsystem has none.
            const std::vector<int> ports = numbersIn(b->value("Ports"));
            block.outputs = ports.size() < 2 ? 0 : static_cast<int>(ports[1]);
        }
        // The index is taken before the push, when the size is still the place the block will get.
        // Where two blocks share a name, lines attach to the later one.
        byName[block.name] = static_cast<int>(compiled.blocks.size());
        compiled.blocks.push_back(std::move(block));
    }
    // Lines come second because they name blocks that may stand anywhere in the system; by now
    // every name has its index.
    for (const auto& child : system.children) {
        if (child->name != "Line")
            continue;
        const auto from = byName.find(child->text("SrcBlock"));
        if (from == byName.end())
            stop(EvaluationResult::Status::Fault,
                 "a line leaves the missing block \"" + child->text("SrcBlock") + "\"");
        const int fromPort = std::atoi(child->value("SrcPort").c_str());
        std::vector<std::pair<std::string, std::string>> ends;
        collectEnds(*child, ends);
        for (const auto& [to, port] : ends) {
            const auto target = byName.find(to);
            if (target == byName.end())
                stop(EvaluationResult::Status::Fault, "a line ends at the missing block \"" + to + "\"");
            CompiledBlock& block = compiled.blocks[target->second];
            // An action line carries no value. It records which output of the If or SwitchCase has
            // to fire for this subsystem to run.
            if (port == "ifaction") {
                block.actionFrom = from->second;
                block.actionPort = fromPort;
            } else {
                addInput(block, std::atoi(port.c_str()), from->second, fromPort);
            }
        }
    }

    // Data first, then the place on the diagram: top to bottom, left to right, as the priorities the
    // converter gives its source blocks order them. A Memory's output does not wait for its input.
    const size_t n = compiled.blocks.size();
    // For each block, users lists those that need its result, and waiting counts the sources a
    // block still lacks. A block fed twice by the same source is listed twice and counted twice,
    // so the two stay in balance.
    std::vector<std::vector<int>> users(n);
    std::vector<int> waiting(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const CompiledBlock& block = compiled.blocks[i];
        std::vector<int> sources;
        if (block.type != "Memory")
            for (const auto& [from, port] : block.inputs)
                if (from >= 0)
                    sources.push_back(from);
        // The deciding If or SwitchCase must come first, since running the subsystem reads the
        // output it fired.
        if (block.actionFrom >= 0)
            sources.push_back(block.actionFrom);
        for (int from : sources) {
            users[from].push_back(static_cast<int>(i));
            ++waiting[i];
        }
    }
    auto key = [&](int i) {
        // Position gives left before top, and the key swaps them: a block at [200 20 ...] precedes
        // one at [10 50 ...], because 20 is less than 50. The index settles equal places, so the
        // order is the same on each compile.
        const std::vector<int> p = numbersIn(compiled.blocks[i].section->value("Position"));
        return std::make_tuple(p.size() < 2 ? 0L : p[1], p.empty() ? 0L : p[0], i);
    };
    using Key = std::tuple<long, long, int>;
    // std::greater makes the smallest key come out first. A store's reads and writes are often
    // joined by no line, and then the place on the diagram is what decides whether a read sees the
    // value before or after a write.
    std::priority_queue<Key, std::vector<Key>, std::greater<Key>> ready;
    for (size_t i = 0; i < n; ++i)
        if (waiting[i] == 0)
            ready.push(key(static_cast<int>(i)));
    while (!ready.empty()) {
        const int i = std::get<2>(ready.top());
        ready.pop();
        compiled.order.push_back(i);
        // A block becomes ready with its last missing source, and from then on competes by place
        // with the others that are ready.
        for (int user : users[i])
            if (--waiting[user] == 0)
                ready.push(key(user));
    }
    // A START subsystem marks a function's system. The runner uses the name to recognise a
    // subsystem as a call and watch the stores it changes.
    for (const CompiledBlock& b : compiled.blocks)
        if (b.type == "SubSystem" && withoutCopyNumber(b.name) == "START")
            compiled.function = withoutCopyNumber(system.text("Name"));
    // Blocks on a cycle keep a count above zero and do not reach the order, so a shorter order
    // reveals them. A cycle through a Memory passes, because its input was not counted.
    if (compiled.order.size() != n)
        stop(EvaluationResult::Status::Unsupported,
             "blocks that feed each other (an algebraic loop) in \"" + system.text("Name") + "\"");
    return compiled;
}


} // namespace

// Holds pointers into the model's tree and uses section addresses as keys, so the tree must stay
// alive and in place as long as the evaluator.
struct ModelEvaluator::Impl {
    const MdlSection* root = nullptr;                   // the model's top System
    std::map<std::string, const MdlSection*> defaults; // block type -> its BlockParameterDefaults entry
    mutable std::map<const MdlSection*, CompiledSystem> compiled;

    explicit Impl(const MdlSection& model) {
        for (const auto& top : model.children)
            if (top->name == "Model")
                for (const auto& section : top->children) {
                    // The first System of the Model section is the root; later ones at that level
                    // are ignored.
                    if (section->name == "System" && !root)
                        root = section.get();
                    // emplace keeps the first entry where a block type is listed twice.
                    if (section->name == "BlockParameterDefaults")
                        for (const auto& b : section->children)
                            if (b->name == "Block")
                                defaults.emplace(b->value("BlockType"), b.get());
                }
    }

    const CompiledSystem& compiledOf(const MdlSection& system) const {
        auto found = compiled.find(&system);
        // Entries of a std::map do not move when others are added. A run relies on that: it keeps
        // the returned reference while nested runs compile further systems. If compiling stops,
        // nothing is stored.
        if (found == compiled.end())
            found = compiled.emplace(&system, compile(system)).first;
        return found->second;
    }

    // A block's parameter as the model gives it: the block's own, else the model's default for its type,
    // else what a simulator assumes when the file names none.
    std::string parameter(const MdlSection& block, const std::string& key, const std::string& fallback) const {
        if (block.has(key))
            return block.text(key);
        if (const auto d = defaults.find(block.value("BlockType")); d != defaults.end() && d->second->has(key))
            return d->second->text(key);
        return fallback;
    }
};

// NaN together with stamp 0 marks an output that was not written, which runSubsystem skips. A NaN
// that a block computed has a later stamp and counts as a value.
struct Signal {
    Signal() = default;
    Signal(ModelValue v, ModelDataType t, long when, bool computedBeyond = false)
        : value(v), type(t), stamp(when), beyond(computedBeyond) {}

    ModelValue value = 0;
    ModelDataType type;  // double unless a block typed it
    long stamp = 0;      // when it was last written, for Merge
    bool beyond = false; // it comes from a call that changed a store outside itself
    std::vector<ModelValue> elements; // a vector's values (a table of the file); empty for a scalar
};

// A data store's value and, where its memory block declares one, its type.
struct Store {
    Signal signal;
    // Without a declared type, the store takes on the type of whatever signal is written to it.
    std::optional<ModelDataType> declared;
};

// A memory's InitialValue: a number, or a vector "[4 5 6]" (commas or blanks between), or "zeros(1,n)".
bool parseInitialValue(const std::string& text, Signal& signal) {
    std::string t = text;
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    double v = 0;
    if (parseNumber(t, v)) {
        signal.value = v;
        return true;
    }
    signal.elements.clear();
    // One of the two sizes must be 1: "zeros(1,3)" yields the text "1,3" and three zeros, while a
    // true matrix such as "zeros(2,3)" is refused.
    if (t.rfind("zeros(", 0) == 0 && t.back() == ')') {
        const std::vector<int> sizes = numbersIn("[" + t.substr(6, t.size() - 7) + "]");
        if (sizes.size() != 2 || std::min(sizes[0], sizes[1]) != 1 || std::max(sizes[0], sizes[1]) < 1)
            return false;
        signal.elements.assign(static_cast<size_t>(std::max(sizes[0], sizes[1])), 0);
        return true;
    }
    if (text.size() < 2 || t.front() != '[' || t.back() != ']')
        return false;
    // The items come from the original text, because the blanks removed from the copy may be what
    // separates them: "[4 5 6]" would otherwise read as 456.
    std::string items = text.substr(text.find('[') + 1);
    items = items.substr(0, items.rfind(']'));
    std::replace(items.begin(), items.end(), ',', ' ');
    std::istringstream in(items);
    for (std::string item; in >> item;) {
        if (!parseNumber(item, v))
            return false;
        signal.elements.push_back(v);
    }
    // A vector of one becomes a scalar, so blocks that refuse vectors can still take it.
    if (signal.elements.size() == 1) {
        signal.value = signal.elements[0];
        signal.elements.clear();
    }
    return true;
}

// Keyed by section address, so two copies of a function in the diagram have separate stores and
// held outputs. The clock runs on between steps, which keeps the stamps of held outputs comparable
// with new ones.
struct ModelState::Values {
    long clock = 0;
    std::map<const MdlSection*, std::map<std::string, Store>> memories; // by the system holding them
    std::map<const MdlSection*, std::vector<Signal>> held; // outputs of blocks between their executions
    std::map<const MdlSection*, Signal> states;            // Memory blocks
};

namespace {

// One step's changing state: the iteration budget, the systems whose memories are visible, the calls
// under way.
struct Step {
    explicit Step(ModelState::Values& values) : state(values) {}
    ModelState::Values& state;
    // Counts the passes of all loops in the step together, so nested loops draw on one limit.
    long iterations = 0;
    // The innermost system stands last; a store is searched from there towards the front.
    std::vector<const MdlSection*> scope;
    // For each call under way: the depth of `scope` at which its callee began, and whether it wrote a store
    // held above that depth.
    std::vector<std::pair<size_t, bool>> calls;
    // The first reason for which the step's result may rightly differ from the C; empty if there
    // was none.
    std::string beyondC;
};

std::optional<ModelDataType> declaredType(const MdlSection& block) {
    // Where this key is present it decides alone: an inherited type there gives nothing, and the
    // older key is not asked.
    if (block.has("OutDataTypeStr"))
        return dataTypeNamed(block.text("OutDataTypeStr"));
    // Older files name the type in the mode itself ("int16"); "Inherit ..." names none.
    if (block.has("OutDataTypeMode"))
        return dataTypeNamed(block.text("OutDataTypeMode"));
    return std::nullopt;
}

// The type in which a block over these inputs computes: their integer type where they all share one, else
// double (a simulator's internal rule gives a floating result to anything a double takes part in).
ModelDataType sharedType(const std::vector<const Signal*>& inputs) {
    // Booleans and singles are no integers here. Two int16 inputs compute in int16, whereas int16
    // with int32, or boolean with boolean, computes in double.
    if (inputs.empty() || !inputs[0]->type.isInteger())
        return ModelDataType::doubleType();
    for (const Signal* s : inputs)
        if (!(s->type == inputs[0]->type))
            return ModelDataType::doubleType();
    return inputs[0]->type;
}

class SystemRunner {
public:
    SystemRunner(const ModelEvaluator::Impl& impl, Step& step) : impl_(impl), step_(step) {}

    // Runs the system once; `iteration` feeds a ForIterator or an iteration port, `condition` takes what a
    // WhileIterator's first input holds at the end.
    std::vector<Signal> run(const MdlSection& system, const std::vector<Signal>& inputs, long iteration,
                            ModelValue* condition) {
        const CompiledSystem& compiled = impl_.compiledOf(system);
        enter(system);
        // The outer vector keeps its size for the whole run, and a block replaces its own entry
        // alone. References to the signals of its sources therefore stay valid while it computes.
        std::vector<std::vector<Signal>> signals(compiled.blocks.size());
        std::vector<int> fired(compiled.blocks.size(), 0);
        std::vector<Signal> outputs;
        for (int i : compiled.order) {
            const CompiledBlock& b = compiled.blocks[i];
            auto in = [&](int port) -> const Signal& {
                // An undriven input is reported when a block asks for it, so a port the block does
                // not use may stay open.
                if (port > static_cast<int>(b.inputs.size()) || b.inputs[port - 1].first < 0)
                    stop(EvaluationResult::Status::Fault,
                         "input " + std::to_string(port) + " of \"" + b.name + "\" is driven by nothing");
                const auto [from, fromPort] = b.inputs[port - 1];
                const std::vector<Signal>& out = signals[from];
                if (fromPort < 1 || fromPort > static_cast<int>(out.size()))
                    stop(EvaluationResult::Status::Fault, "output " + std::to_string(fromPort) + " of \"" +
                                                              compiled.blocks[from].name +
                                                              "\" does not exist");
                return out[fromPort - 1];
            };
            auto value = [&](int port) {
                const Signal& u = in(port);
                if (!u.elements.empty())
                    stop(EvaluationResult::Status::Unsupported,
                         "a vector into input " + std::to_string(port) + " of \"" + b.name + "\"");
                return u.value;
            };
            // A block's output carries on what its inputs computed beyond the C.
            auto put = [&](ModelValue v, ModelDataType type) {
                bool beyond = false;
                for (size_t p = 0; p < b.inputs.size(); ++p)
                    beyond = beyond || (b.inputs[p].first >= 0 && in(static_cast<int>(p) + 1).beyond);
                // The clock advances for each computed signal, which makes it newer than
                // everything computed before it, including what earlier steps left behind.
                signals[i] = {Signal{v, type, ++step_.state.clock, beyond}};
            };
            auto parameter = [&](const std::string& key, const std::string& fallback) {
                return impl_.parameter(*b.section, key, fallback);
            };
            auto rounding = [&](const std::string& fallback) {
                const std::string name = parameter("RndMeth", fallback);
                const std::optional<Rounding> r = roundingNamed(name);
                if (!r)
                    stop(EvaluationResult::Status::Unsupported, "rounding method " + name);
                return *r;
            };
            auto saturates = [&](const std::string& fallback) {
                return parameter("SaturateOnIntegerOverflow", fallback) == "on";
            };
            // A vector input's values; a scalar is a vector of one.
            auto vectorIn = [&](int port) {
                const Signal& u = in(port);
                return u.elements.empty() ? std::vector<ModelValue>{u.value} : u.elements;
            };
            // An index input as the block counts (IndexMode), from 0; a fraction or a place outside the
            // vector is an error a simulator stops at.
            auto indexIn = [&](int port, size_t size) {
                const ModelValue at = value(port) - (parameter("IndexMode", "One-based") == "One-based" ? 1 : 0);
                if (at != std::trunc(at) || at < 0 || at >= static_cast<ModelValue>(size))
                    stop(EvaluationResult::Status::Fault, "\"" + b.name + "\" indexes element " +
                                                              std::to_string(static_cast<double>(value(port))) +
                                                              " of " + std::to_string(size));
                return static_cast<size_t>(at);
            };
            const MdlSection& s = *b.section;
            if (b.code == Code::Inport) {
                // An input fed by nothing gives no number: whatever computes with it differs.
                const long port = std::atol(s.text("Port").c_str());
                if (port < 1 || port > static_cast<long>(inputs.size()))
                    signals[i] = {Signal{std::nanl(""), ModelDataType::doubleType(), ++step_.state.clock}};
                else
                    signals[i] = {inputs[port - 1]};
            } else if (b.code == Code::Outport) {
                const long port = std::atol(s.text("Port").c_str());
                if (port >= 1) {
                    // Ports skipped so far get NaN with stamp 0, the mark of an unwritten output.
                    // If port 3 comes first, ports 1 and 2 carry it until their own Outports run.
                    if (outputs.size() < static_cast<size_t>(port))
                        outputs.resize(port, Signal{std::nanl(""), ModelDataType::doubleType(), 0});
                    outputs[port - 1] = in(1);
                }
            } else if (b.code == Code::Constant) {
                double v = 0;
                // A constant that is no number is a Fault of the diagram, not a feature the
                // evaluator lacks.
                if (!parseNumber(s.text("Value"), v))
                    stop(EvaluationResult::Status::Fault,
                         "Constant \"" + b.name + "\" holds \"" + s.text("Value") + "\", no number");
                // A typed constant's value is quantised to its type as a parameter is: to the nearest.
                const ModelDataType type = declaredType(s).value_or(ModelDataType::doubleType());
                // Saturation and rounding to the nearest make 2.5 a 3 in int8 and 300 a 255 in
                // uint8.
                put(convertTo(v, type, Rounding::Nearest, true), type);
            } else if (b.code == Code::DataStoreRead) {
                // The signal is copied, so a write later in the same run does not change what was
                // read here. The fresh stamp makes the read count as computed now; with the
                // store's own stamp, a branch returning an old value could lose in a Merge to a
                // branch that did not run.
                signals[i] = {store(s.text("DataStoreName")).signal};
                signals[i][0].stamp = ++step_.state.clock;
            } else if (b.code == Code::DataStoreWrite) {
                Store& target = store(s.text("DataStoreName"), true);
                Signal written = in(1);
                if (target.declared) {
                    // A write drops the fraction and wraps instead of saturating: 200 stored in an
                    // int8 becomes -56.
                    written.value = convertTo(written.value, *target.declared, Rounding::Zero, false);
                    written.type = *target.declared;
                }
                written.stamp = ++step_.state.clock;
                target.signal = written;
            } else if (b.code == Code::DataStoreMemory || b.code == Code::ActionPort) {
            } else if (b.code == Code::Sum || b.code == Code::Product) {
                std::string signs = s.text("Inputs");
                // The bars only space the ports on the block's icon. "|+-" means "+-", a count
                // such as "3" means "+++" for a Sum and "***" for a Product, and a missing value
                // means two operands.
                signs.erase(std::remove(signs.begin(), signs.end(), '|'), signs.end());
                if (signs.empty() || std::isdigit(static_cast<unsigned char>(signs[0])))
                    signs = std::string(signs.empty() ? 2 : std::atoi(signs.c_str()), b.code == Code::Sum ? '+' : '*');
                std::vector<const Signal*> operands;
                for (size_t k = 0; k < signs.size(); ++k)
                    operands.push_back(&in(static_cast<int>(k) + 1));
                const ModelDataType type = sharedType(operands);
                // The rounding method matters for integers alone, so an unsupported name on a
                // block that computes in double does not stop the run.
                const Rounding r = type.isInteger() ? rounding("Floor") : Rounding::Zero;
                const bool saturate = type.isInteger() && saturates("on");
                // Left to right, each step in the block's type: doubles round as doubles do, an integer
                // type rounds a quotient and saturates or wraps as the block says.
                auto inType = [&](ModelValue v) {
                    return type.isInteger() ? convertTo(v, type, r, saturate) : static_cast<double>(v);
                };
                // Starting from the neutral value lets the first sign apply like the others: "-"
                // negates and "/" inverts. Since each step is fitted, int8 100 + 100 - 50 with
                // saturation goes 100, 127, 77, where one conversion at the end would give 127.
                ModelValue v = b.code == Code::Sum ? 0 : 1;
                for (size_t k = 0; k < signs.size(); ++k) {
                    const ModelValue u = operands[k]->value;
                    if (signs[k] == '+')
                        v = inType(v + u);
                    else if (signs[k] == '-')
                        v = inType(v - u);
                    else if (signs[k] == '*')
                        v = inType(v * u);
                    else if (u == 0) {
                        beyond("\"" + b.name + "\" divides by zero");
                        // An integer quotient by zero saturates whatever the block says: 5 / 0
                        // gives the highest value, -5 / 0 the lowest and 0 / 0 gives 0. In double
                        // the result is an infinity or NaN.
                        v = type.isInteger() ? convertTo(v == 0 ? 0 : v * HUGE_VALL, type, r, true)
                                             : static_cast<double>(v) / 0.0;
                    } else
                        v = inType(v / u);
                }
                put(v, type);
            } else if (b.code == Code::Math) {
                const std::string op = s.text("Operator");
                if (op == "pow") {
                    put(std::pow(static_cast<double>(value(1)), static_cast<double>(value(2))),
                        ModelDataType::doubleType());
                } else if (op == "rem") {
                    const ModelDataType type = sharedType({&in(1), &in(2)});
                    if (value(2) == 0) {
                        beyond("\"" + b.name + "\" takes a remainder by zero");
                        put(type.isInteger() ? 0 : std::nanl(""), type);
                    } else {
                        // fmod takes the sign of the dividend, as C's % does: -7 and 3 give -1.
                        // The result is smaller than the divisor, so it needs no fitting to the
                        // type.
                        put(static_cast<double>(std::fmod(value(1), value(2))), type);
                    }
                } else {
                    stop(EvaluationResult::Status::Unsupported, "math function " + op);
                }
            } else if (b.code == Code::Rounding) {
                const std::string op = s.text("Operator");
                const ModelValue u = value(1);
                // The result keeps the input's type. The comma after stop only gives this last
                // branch a value of the right type; it is not reached.
                put(op == "floor"  ? std::floor(u)
                    : op == "ceil" ? std::ceil(u)
                    : op == "round"
                        ? std::round(u)
                        : op == "fix" ? std::trunc(u)
                                      : (stop(EvaluationResult::Status::Unsupported, "rounding " + op), 0.0L),
                    in(1).type);
            } else if (b.code == Code::Gain) {
                double gain = 0;
                if (!parseNumber(s.text("Gain"), gain))
                    stop(EvaluationResult::Status::Unsupported, "Gain \"" + s.text("Gain") + "\"");
                const ModelDataType type = in(1).type;
                // The exact product is fitted once. An int8 100 with gain 2 saturates to 127 by
                // default, and 7 with gain 0.5 is floored from 3.5 to 3.
                put(type.isInteger() ? convertTo(value(1) * gain, type, rounding("Floor"), saturates("on"))
                                     : static_cast<double>(value(1) * gain),
                    type.isInteger() ? type : ModelDataType::doubleType());
            } else if (b.code == Code::RelationalOperator) {
                const std::string op = s.text("Operator");
                const ModelValue l = value(1), r = value(2);
                put(op == "<"    ? l < r
                    : op == "<=" ? l <= r
                    : op == ">"  ? l > r
                    : op == ">=" ? l >= r
                    : op == "==" ? l == r
                    : op == "~="
                        ? l != r
                        : (stop(EvaluationResult::Status::Unsupported, "relational operator " + op), 0.0),
                    *dataTypeNamed("boolean"));
            } else if (b.code == Code::Logic) {
                const std::string op = s.text("Operator");
                if (op == "NOT") {
                    put(value(1) == 0, *dataTypeNamed("boolean"));
                } else {
                    // The number of inputs is 2 where the block does not state it. All of them are
                    // read, so an undriven one is a Fault even if the others already decide the
                    // result.
                    const int n = s.has("Inputs") ? std::atoi(s.text("Inputs").c_str()) : 2;
                    int trues = 0;
                    for (int k = 1; k <= n; ++k)
                        trues += value(k) != 0;
                    // C's && and || would not have computed the right operand here.
                    if (n == 2 && in(2).beyond && ((op == "AND" && value(1) == 0) || (op == "OR" && value(1) != 0)))
                        beyond("\"" + b.name + "\" takes a call's value its left input decides without");
                    put(op == "AND"    ? trues == n
                        : op == "OR"   ? trues > 0
                        : op == "NAND" ? trues != n
                        : op == "NOR"  ? trues == 0
                        : op == "XOR"
                            ? trues % 2 == 1
                            : (stop(EvaluationResult::Status::Unsupported, "logic operator " + op), 0.0),
                        *dataTypeNamed("boolean"));
                }
            } else if (b.code == Code::Reference) {
                if (s.text("SourceType") != "Bitwise Operator")
                    stop(EvaluationResult::Status::Unsupported, "library block \"" + s.text("SourceType") + "\"");
                if (parameter("UseBitMask", "off") != "off")
                    stop(EvaluationResult::Status::Unsupported, "a bit mask of \"" + b.name + "\"");
                const std::string op = parameter("logicop", "AND");
                // NOT has a single operand whatever the port count says.
                const int n = op == "NOT" ? 1 : std::atoi(parameter("NumInputPorts", "2").c_str());
                std::vector<const Signal*> operands;
                std::vector<long double> values;
                for (int k = 1; k <= n; ++k) {
                    operands.push_back(&in(k));
                    values.push_back(value(k));
                }
                const ModelDataType type = sharedType(operands);
                // Bit patterns need one common width and signedness, so mixed integers, booleans
                // and doubles are a Fault here instead of falling back to double.
                if (!type.isInteger())
                    stop(EvaluationResult::Status::Fault,
                         "the inputs of \"" + b.name + "\" share no integer type (" + in(1).type.name() + ")");
                const std::optional<long double> result = bitwiseOf(op, values, type);
                if (!result)
                    stop(EvaluationResult::Status::Unsupported, "bitwise operator " + op);
                put(*result, type);
            } else if (b.code == Code::DataTypeConversion) {
                const std::optional<ModelDataType> type = declaredType(s);
                // An inherited type leaves value and type as they came. Otherwise the defaults
                // drop the fraction and wrap: 3.9 becomes 3 in int32 and 300 becomes 44 in uint8.
                if (!type)
                    put(value(1), in(1).type);
                else
                    put(convertTo(value(1), *type, rounding("Zero"), saturates("off")), *type);
            } else if (b.code == Code::If) {
                const int n = std::atoi(s.text("NumInputs").c_str());
                std::vector<ModelValue> u;
                for (int k = 1; k <= n; ++k)
                    u.push_back(value(k));
                std::vector<std::string> expressions{s.text("IfExpression")};
                if (s.has("ElseIfExpressions"))
                    for (const std::string& e : listItems(s.text("ElseIfExpressions")))
                        expressions.push_back(e);
                // The result is an output number counted from 1, with 0 for none; the block
                // produces no signal. The first true expression wins and later ones are not
                // evaluated.
                fired[i] = 0;
                for (size_t k = 0; k < expressions.size() && !fired[i]; ++k)
                    if (ConditionExpression(expressions[k], u).evaluate() != 0)
                        fired[i] = static_cast<int>(k) + 1;
                // The else output comes after all expressions: with an if and two elseifs it is
                // number 4. A block that does not mention ShowElse counts as having it.
                if (!fired[i] && s.value("ShowElse") != "off")
                    fired[i] = static_cast<int>(expressions.size()) + 1;
            } else if (b.code == Code::SwitchCase) {
                // A value with a fraction matches no label: the case it would round to is not taken.
                const ModelValue u = value(1);
                // For "{1,[2 3]}" a value of 3 is found in the second item and fires output 2; a
                // value of 7 fires the default, output 3. If a label occurs in two cases, the
                // first case wins.
                const std::vector<std::string> cases = listItems(s.text("CaseConditions"));
                fired[i] = 0;
                for (size_t k = 0; k < cases.size() && !fired[i]; ++k) {
                    std::string labels = cases[k];
                    std::replace(labels.begin(), labels.end(), '[', ' ');
                    std::replace(labels.begin(), labels.end(), ']', ' ');
                    std::replace(labels.begin(), labels.end(), ',', ' ');
                    size_t at = 0;
                    while (at < labels.size()) {
                        const size_t start = labels.find_first_not_of(' ', at);
                        if (start == std::string::npos)
                            break;
                        const size_t end = std::min(labels.find(' ', start), labels.size());
                        double label = 0;
                        if (!parseNumber(labels.substr(start, end - start), label))
                            stop(EvaluationResult::Status::Fault,
                                 "case label \"" + labels.substr(start, end - start) + "\" is no value");
                        // The comparison is exact and uses the unrounded input, so 2.5 matches
                        // neither 2 nor 3.
                        if (label == u)
                            fired[i] = static_cast<int>(k) + 1;
                        at = end;
                    }
                }
                if (!fired[i] && s.value("CaseShowDefault") != "off")
                    fired[i] = static_cast<int>(cases.size()) + 1;
            } else if (b.code == Code::Switch) {
                const std::string criteria = parameter("Criteria", "u2 >= Threshold");
                double threshold = 0;
                parseNumber(parameter("Threshold", "0"), threshold);
                const ModelValue control = value(2);
                const bool first =
                    criteria == "u2 > Threshold" ? control > threshold
                    : criteria == "u2 ~= 0"      ? control != 0
                    : criteria == "u2 >= Threshold"
                        ? control >= threshold
                        : (stop(EvaluationResult::Status::Unsupported, "Switch criteria " + criteria), false);
                // Both data inputs were computed before the Switch ran, whichever is chosen, so a
                // call behind the other one has already had its effect.
                const Signal& chosen = in(first ? 1 : 3);
                const Signal& aside = in(first ? 3 : 1);
                // C's ?: computes only the value it takes.
                if (aside.beyond)
                    beyond("\"" + b.name + "\" sets aside a value that came from a call C does not make");
                const ModelDataType type = sharedType({&in(1), &in(3)});
                // The signal is built here and not by put, which would also carry over the mark of
                // the value set aside. The control input's mark does count, because it decided the
                // choice.
                signals[i] = {Signal{type.isInteger() ? chosen.value : static_cast<double>(chosen.value), type,
                                     ++step_.state.clock, chosen.beyond || in(2).beyond}};
            } else if (b.code == Code::Merge) {
                const int n = std::max(1, std::atoi(s.text("Inputs").c_str()));
                const Signal* latest = nullptr;
                // The newest stamp shows which branch ran last, since a subsystem that did not run
                // offers its old outputs with their old stamps. Of stamps 12 and 40 the second is
                // taken; on a tie the lower port stays.
                for (int k = 1; k <= n; ++k)
                    if (!latest || in(k).stamp > latest->stamp)
                        latest = &in(k);
                signals[i] = {*latest};
            } else if (b.code == Code::Memory) {
                // Gives what the previous run of this system left, or a double 0 the first time.
                // The new value is stored after the loop over the blocks.
                signals[i] = {step_.state.states[&s]};
            } else if (b.code == Code::WhileIterator) {
                // The caller reads this after the run to decide on another pass. The pointer is
                // null where the system is not run as a while loop.
                if (condition)
                    *condition = value(1);
                if (s.value("ShowIterationPort") == "on")
                    put(static_cast<ModelValue>(iteration) + 1, ModelDataType::doubleType());
            } else if (b.code == Code::ForIterator) {
                // Passes count from 0, so the third one yields 2, or 3 if the block is one-based.
                put(static_cast<ModelValue>(iteration) + (s.text("IndexMode") == "One-based" ? 1 : 0),
                    ModelDataType::doubleType());
            } else if (b.code == Code::Selector) {
                const std::vector<ModelValue> from = vectorIn(1);
                put(from[indexIn(2, from.size())], in(1).type);
            } else if (b.code == Code::Assignment) {
                std::vector<ModelValue> into = vectorIn(1);
                // The vector is a copy, so the source signal keeps its values. {4, 5, 6} with the
                // value 9 at one-based index 2 becomes {4, 9, 6}.
                into[indexIn(3, into.size())] = value(2);
                // put is called first for the type, the stamp and the mark of its inputs; elements
                // and value are filled in afterwards, as put would replace them.
                put(0, in(1).type);
                signals[i][0].elements = into.size() == 1 ? std::vector<ModelValue>{} : into;
                signals[i][0].value = into.size() == 1 ? into[0] : 0;
            } else if (b.code == Code::SubSystem) {
                signals[i] = runSubsystem(b, fired, [&](int port) { return in(port); });
            } else {
                stop(EvaluationResult::Status::Unsupported, "block type " + b.type);
            }
        }
        // Memories are updated once all blocks have run, because a Memory may stand before its
        // source in the order. Of two in a row, the second takes the first one's output of this
        // run and not its new state, so a value moves one Memory per run.
        for (int i : compiled.order)
            if (compiled.blocks[i].code == Code::Memory)
                step_.state.states[compiled.blocks[i].section] =
                    signals[compiled.blocks[i].inputs.at(0).first].at(compiled.blocks[i].inputs[0].second - 1);
        // Balances the push made by enter. A Stop skips this line, which does not matter because
        // the Step is discarded with it.
        step_.scope.pop_back();
        return outputs;
    }

    // Makes the system's memories visible, creating them at their initial values the first time.
    void enter(const MdlSection& system) {
        step_.scope.push_back(&system);
        // The scope is pushed on every entry, but memories are created once for a ModelState.
        // Later calls and loop passes find the values the last one left.
        if (step_.state.memories.count(&system))
            return;
        std::map<std::string, Store>& memory = step_.state.memories[&system];
        for (const CompiledBlock& b : impl_.compiledOf(system).blocks)
            if (b.type == "DataStoreMemory") {
                Store store;
                store.declared = declaredType(*b.section);
                if (!parseInitialValue(impl_.parameter(*b.section, "InitialValue", "0"), store.signal))
                    stop(EvaluationResult::Status::Unsupported,
                         "data store memory \"" + b.name + "\" starts at \"" +
                             b.section->text("InitialValue") + "\"");
                store.signal.type = store.declared.value_or(ModelDataType::doubleType());
                // Initial values are fitted as constants are, to the nearest and saturated, unlike
                // later writes, which truncate and wrap.
                store.signal.value = convertTo(store.signal.value, store.signal.type, Rounding::Nearest, true);
                for (ModelValue& e : store.signal.elements)
                    e = convertTo(e, store.signal.type, Rounding::Nearest, true);
                memory.emplace(b.section->text("DataStoreName"), store);
            }
    }

    // The store a read or write names: the memory block of the nearest enclosing system that declares it.
    Store& store(const std::string& name, bool writing = false) {
        // From the innermost system outwards, so a function's own store hides one of the same name
        // further out. Only systems that are currently entered can be found.
        for (size_t depth = step_.scope.size(); depth-- > 0;) {
            auto& memory = step_.state.memories[step_.scope[depth]];
            auto found = memory.find(name);
            if (found == memory.end())
                continue;
            // With the root and one function entered, a call records depth 2. A write to a root
            // store at depth 0 lies outside it and marks it; a write to the callee's own store at
            // depth 2 does not.
            if (writing)
                for (auto& [calleeDepth, wroteOutside] : step_.calls)
                    wroteOutside = wroteOutside || depth < calleeDepth;
            return found->second;
        }
        stop(EvaluationResult::Status::Fault, "data store \"" + name + "\" has no memory block");
    }

private:
    void beyond(const std::string& what) {
        // The first reason is kept, because later ones may merely follow from it.
        if (step_.beyondC.empty())
            step_.beyondC = what;
    }

    template <class Input>
    std::vector<Signal> runSubsystem(const CompiledBlock& b, const std::vector<int>& fired, Input input) {
        // The reference stays valid while nested runs add entries, as a std::map does not move its
        // elements.
        std::vector<Signal>& held = step_.state.held[b.section];
        // Outputs not yet written hold their initial 0.
        if (held.size() < static_cast<size_t>(b.outputs))
            held.resize(b.outputs);
        if (!b.inner)
            return held;
        if (b.kind == SubKind::Action) {
            if (b.actionFrom < 0)
                stop(EvaluationResult::Status::Fault,
                     "action subsystem \"" + b.name + "\" is run by nothing");
            // A branch not taken returns its old outputs with their old stamps, so a following
            // Merge prefers the branch that ran. Returning here also leaves the inner system
            // uncompiled and its inputs unread.
            if (fired[b.actionFrom] != b.actionPort)
                return held;
        }
        // Inputs are collected once, before any loop starts. Passes can influence one another
        // through data stores and Memories, not through these values. An undriven input becomes
        // NaN and is no error yet.
        std::vector<Signal> inputs;
        for (size_t p = 0; p < b.inputs.size(); ++p)
            inputs.push_back(b.inputs[p].first < 0 ? Signal{std::nanl(""), ModelDataType::doubleType(), 0}
                                                   : input(static_cast<int>(p) + 1));
        // A call of another function: whether it changes a store not its own.
        const bool call = !impl_.compiledOf(*b.inner).function.empty();
        // The depth is taken before the callee enters the scope, so the callee's own stores lie at
        // or beyond it and do not count as outside.
        if (call)
            step_.calls.emplace_back(step_.scope.size(), false);
        std::vector<Signal> outputs;
        if (b.kind == SubKind::While) {
            // The kind While was given because such a block exists, so the pointer is set after
            // this loop.
            const MdlSection* iterator = nullptr;
            for (const MdlSection* inner : blocksOf(*b.inner))
                if (inner->value("BlockType") == "WhileIterator")
                    iterator = inner;
            const bool doWhile = iterator->text("WhileBlockType") == "do-while";
            const long maxIters = std::atol(iterator->text("MaxIters").c_str());
            if (!doWhile && (inputs.empty() || std::isnan(inputs[0].value)))
                stop(EvaluationResult::Status::Fault,
                     "the while loop \"" + b.name + "\" has no first condition");
            // A do-while makes its first pass unconditionally; a while loop takes the first
            // condition from input 1 and may make none. From then on the WhileIterator inside
            // supplies the condition.
            bool go = doWhile || inputs[0].value != 0;
            // A negative MaxIters means no limit of the block's own; the step's limit still ends
            // such a loop.
            for (long k = 0; go && (maxIters < 0 || k < maxIters); ++k) {
                if (++step_.iterations > ITERATION_LIMIT)
                    stop(EvaluationResult::Status::Endless, "the loop \"" + b.name + "\" does not end");
                ModelValue condition = 0;
                outputs = run(*b.inner, inputs, k, &condition);
                go = condition != 0;
            }
        } else if (b.kind == SubKind::For) {
            const MdlSection* iterator = nullptr;
            for (const MdlSection* inner : blocksOf(*b.inner))
                if (inner->value("BlockType") == "ForIterator")
                    iterator = inner;
            double count = 0;
            if (iterator->text("IterationSource") == "external") {
                if (inputs.empty() || std::isnan(inputs[0].value))
                    stop(EvaluationResult::Status::Fault, "the for loop \"" + b.name + "\" has no count");
                count = static_cast<double>(inputs[0].value);
            } else if (!parseNumber(iterator->text("NumberOfIterations"), count)) {
                stop(EvaluationResult::Status::Fault, "the for loop \"" + b.name + "\" counts \"" +
                                                          iterator->text("NumberOfIterations") + "\"");
            }
            // The count is fixed before the first pass. A fraction is cut off, so 3.7 gives three
            // passes, and zero or a negative count gives none.
            for (long k = 0; k < static_cast<long>(count); ++k) {
                if (++step_.iterations > ITERATION_LIMIT)
                    stop(EvaluationResult::Status::Endless, "the loop \"" + b.name + "\" does not end");
                outputs = run(*b.inner, inputs, k, nullptr);
            }
        } else {
            outputs = run(*b.inner, inputs, 0, nullptr);
        }
        bool changedOthers = false;
        if (call) {
            // The entry is removed before the mark is handed on, so it reaches the call that
            // encloses this one.
            changedOthers = step_.calls.back().second;
            step_.calls.pop_back();
            if (changedOthers && !step_.calls.empty())
                step_.calls.back().second = true;
        }
        // Outputs a run did not write keep what they held.
        const size_t n = std::max<size_t>(std::max<size_t>(outputs.size(), held.size()), b.outputs);
        held.resize(n);
        // After a loop without a pass, outputs is empty and all held values remain. A NaN that was
        // computed has a stamp other than 0 and does replace the old value.
        for (size_t p = 0; p < outputs.size(); ++p)
            if (!std::isnan(outputs[p].value) || outputs[p].stamp != 0)
                held[p] = outputs[p];
        // The mark goes on the returned copy and not on the held outputs, so a later step that
        // skips this call does not inherit it.
        std::vector<Signal> given = held;
        for (Signal& s : given)
            s.beyond = s.beyond || changedOthers;
        return given;
    }

    const ModelEvaluator::Impl& impl_;
    Step& step_;
};

// The systems from the root down to the function's system, both included, or empty.
bool pathTo(const MdlSection& system, const MdlSection& target, std::vector<const MdlSection*>& path) {
    // The path grows on the way down and shrinks when a branch fails, so it is empty again if the
    // target is not found. Systems are compared by address, which tells apart copies of the same
    // name.
    path.push_back(&system);
    if (&system == &target)
        return true;
    for (const MdlSection* b : blocksOf(system))
        if (const MdlSection* inner = innerSystem(*b))
            if (pathTo(*inner, target, path))
                return true;
    path.pop_back();
    return false;
}

const MdlSection* findFunction(const MdlSection& section, const std::string& function) {
    for (const auto& child : section.children) {
        // The name alone is not enough: the system must also hold a START block, which excludes an
        // ordinary subsystem that happens to share the function's name.
        if (child->name == "System" && withoutCopyNumber(child->text("Name")) == function)
            for (const MdlSection* b : blocksOf(*child))
                if (withoutCopyNumber(b->text("Name")) == "START")
                    return child.get();
    }
    // Breadth first: a function at the root comes before its copies inside callers.
    for (const auto& child : section.children)
        if (const MdlSection* found = findFunction(*child, function))
            return found;
    return nullptr;
}

} // namespace

std::string withoutCopyNumber(const std::string& name) {
    // "f#2" gives "f", while "f#" and "f#a" stay as they are. Only the last number is removed:
    // "f#1#2" gives "f#1".
    const size_t hash = name.rfind('#');
    if (hash == std::string::npos || hash + 1 == name.size() ||
        name.find_first_not_of("0123456789", hash + 1) != std::string::npos)
        return name;
    return name.substr(0, hash);
}

ModelEvaluator::ModelEvaluator(const MdlSection& model) : impl_(std::make_unique<Impl>(model)) {}

// Defined here, where Impl is complete, since unique_ptr needs the full type to delete it.
ModelEvaluator::~ModelEvaluator() = default;

const MdlSection* ModelEvaluator::functionSystem(const std::string& function) const {
    return impl_->root ? findFunction(*impl_->root, function) : nullptr;
}

ModelState::ModelState() : values(std::make_unique<Values>()) {}

ModelState::~ModelState() = default;

// The state starts empty; stores and their initial values appear when a system is first entered.
std::unique_ptr<ModelState> ModelEvaluator::start() const { return std::make_unique<ModelState>(); }

EvaluationResult ModelEvaluator::run(ModelState& state, const MdlSection& system,
                                     const std::map<std::string, ModelValue>& parameters) const {
    EvaluationResult result;
    Step step(*state.values);
    try {
        std::vector<const MdlSection*> path;
        if (!impl_->root || !pathTo(*impl_->root, system, path))
            stop(EvaluationResult::Status::Fault, "the function's system is not part of the model");
        SystemRunner runner(*impl_, step);
        // The enclosing systems' memories are in reach, as a simulator resolves a store upwards.
        path.pop_back();
        // Entered from the root inwards and left in the scope for the whole run, so the function
        // finds its own stores before those of its callers.
        for (const MdlSection* outer : path)
            runner.enter(*outer);
        // Entered early so that the stores exist when the parameters are written. It is popped at
        // once because the run below enters the system itself; a second entry would leave it in
        // the scope twice.
        runner.enter(system);
        step.scope.pop_back();
        std::map<std::string, Store>& own = state.values->memories[&system];
        for (const auto& [name, v] : parameters) {
            const auto found = own.find(name);
            if (found == own.end())
                stop(EvaluationResult::Status::Fault,
                     "no data store memory of the function holds its parameter \"" + name + "\"");
            const ModelDataType type = found->second.declared.value_or(ModelDataType::doubleType());
            // Arguments truncate and wrap into the parameter's type: 300 passed to a uint8 arrives
            // as 44. Parameters not named in the map keep the value they had.
            found->second.signal =
                Signal{convertTo(v, type, Rounding::Zero, false), type, ++state.values->clock};
        }
        // A function's system as a call holds it takes its arguments on its inputs, which write the
        // parameters: the first memory blocks, in order.
        std::vector<Signal> inputs;
        for (const MdlSection* b : blocksOf(system))
            if (b->value("BlockType") == "DataStoreMemory") {
                // The first memory that is no parameter ends the list, so input k is the k-th
                // parameter in file order and already converted to its type.
                if (!parameters.count(b->text("DataStoreName")))
                    break;
                inputs.push_back(own.at(b->text("DataStoreName")).signal);
            }
        // Just the values leave the run. A port that was skipped shows as NaN, and a vector output
        // as its scalar value.
        for (const Signal& out : runner.run(system, inputs, 0, nullptr))
            result.outputs.push_back(out.value);
    } catch (const Stop& s) {
        result.status = s.status;
        result.reason = s.reason;
    }
    // Copied after the try block, so a run that stopped still tells what it had noted before.
    result.beyondC = step.beyondC;
    return result;
}

std::map<std::string, std::vector<ModelValue>> ModelEvaluator::rootStores(ModelState& state) const {
    std::map<std::string, std::vector<ModelValue>> out;
    if (!impl_->root)
        return out;
    // The Step serves only to enter the root, which creates its stores if no run has done so yet.
    // A state that has already run keeps its current values.
    Step step(*state.values);
    try {
        SystemRunner(*impl_, step).enter(*impl_->root);
    } catch (const Stop&) {
        return out;
    }
    // A scalar store is returned as a vector of one, so callers treat both alike.
    for (const auto& [name, store] : state.values->memories[impl_->root])
        out[name] = store.signal.elements.empty() ? std::vector<ModelValue>{store.signal.value}
                                                  : store.signal.elements;
    return out;
}

std::optional<std::vector<ModelValue>> ModelEvaluator::setRootStore(ModelState& state, const std::string& name,
                                                                    const std::vector<ModelValue>& values) const {
    // Called for its effect: it creates the root's stores, so one can be set before the first run.
    rootStores(state);
    if (!impl_->root || values.empty())
        return std::nullopt;
    auto& memory = state.values->memories[impl_->root];
    const auto found = memory.find(name);
    if (found == memory.end())
        return std::nullopt;
    const ModelDataType type = found->second.declared.value_or(ModelDataType::doubleType());
    Signal& signal = found->second.signal;
    // A vector keeps its length: the model's, as the C's table keeps its own.
    std::vector<ModelValue> elements(signal.elements.size());
    // The given values repeat until the table is full: {1, 2} into five elements gives 1, 2, 1, 2,
    // 1. Surplus values are ignored.
    for (size_t i = 0; i < elements.size(); ++i)
        elements[i] = convertTo(values[i % values.size()], type, Rounding::Zero, false);
    // The new elements are built beforehand because this assignment replaces the whole signal, old
    // elements included. A scalar store takes the first value.
    signal = Signal{convertTo(values[0], type, Rounding::Zero, false), type, ++state.values->clock};
    signal.elements = std::move(elements);
    // Returns what was stored after conversion, which can differ from what was given: 300 set in a
    // uint8 store comes back as 44.
    return signal.elements.empty() ? std::vector<ModelValue>{signal.value} : signal.elements;
}
