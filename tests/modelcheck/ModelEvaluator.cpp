#include "ModelEvaluator.h"

#include "CaseLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <queue>
#include <stdexcept>
#include <tuple>

namespace {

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

bool holdsType(const MdlSection* system, const std::string& type) {
    if (system)
        for (const MdlSection* b : blocksOf(*system))
            if (b->value("BlockType") == type)
                return true;
    return false;
}

// A number as a Constant or Gain writes it; char literals and names are no numbers.
bool parseNumber(const std::string& text, double& value) {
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
    ConditionExpression(const std::string& text, const std::vector<CValue>& u) : text_(text), u_(u) {}
    CValue evaluate() {
        const CValue v = orExpression();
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
    CValue orExpression() {
        CValue v = andExpression();
        while (take("||") || take("|")) {
            const CValue r = andExpression();
            v = (v != 0 || r != 0) ? 1 : 0;
        }
        return v;
    }
    CValue andExpression() {
        CValue v = comparison();
        while (take("&&") || take("&")) {
            const CValue r = comparison();
            v = (v != 0 && r != 0) ? 1 : 0;
        }
        return v;
    }
    CValue comparison() {
        CValue v = unary();
        for (;;) {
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
    CValue unary() {
        if (take("~") || take("!"))
            return unary() == 0 ? 1 : 0;
        if (take("-"))
            return -unary();
        if (take("(")) {
            const CValue v = orExpression();
            if (!take(")"))
                stop(EvaluationResult::Status::Unsupported, "If expression \"" + text_ + "\"");
            return v;
        }
        skip();
        if (at_ < text_.size() && text_[at_] == 'u') {
            size_t end = at_ + 1;
            while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end])))
                ++end;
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
    const std::vector<CValue>& u_;
    size_t at_ = 0;
};

// The top-level commas of a parameter list, brackets kept together: "{1,[2 3]}" -> "1", "[2 3]".
std::vector<std::string> listItems(std::string text) {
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
    if (!item.empty() || !items.empty())
        items.push_back(item);
    return items;
}

enum class SubKind { Plain, Action, While, For };

struct CompiledBlock {
    const MdlSection* section = nullptr;
    std::string type;
    std::string name;
    std::vector<std::pair<int, int>> inputs; // by input port - 1: (source block, source port), -1 undriven
    int actionFrom = -1;                     // the If or SwitchCase whose output runs this subsystem
    int actionPort = 0;
    const MdlSection* inner = nullptr;
    SubKind kind = SubKind::Plain;
    int outputs = 1;
};

struct CompiledSystem {
    std::vector<CompiledBlock> blocks;
    std::vector<int> order;
    std::string function; // the function whose system this is (it holds a START block), else empty
};

void addInput(CompiledBlock& block, int port, int from, int fromPort) {
    if (port < 1)
        return;
    if (block.inputs.size() < static_cast<size_t>(port))
        block.inputs.resize(port, {-1, 0});
    block.inputs[port - 1] = {from, fromPort};
}

void collectEnds(const MdlSection& section, std::vector<std::pair<std::string, std::string>>& ends) {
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
        block.name = b->text("Name");
        block.inner = innerSystem(*b);
        if (block.type == "SubSystem") {
            block.kind = holdsType(block.inner, "ActionPort")      ? SubKind::Action
                         : holdsType(block.inner, "WhileIterator") ? SubKind::While
                         : holdsType(block.inner, "ForIterator")   ? SubKind::For
                                                                   : SubKind::Plain;
            const std::vector<int> ports = numbersIn(b->value("Ports"));
            block.outputs = ports.size() < 2 ? 0 : static_cast<int>(ports[1]);
        }
        byName[block.name] = static_cast<int>(compiled.blocks.size());
        compiled.blocks.push_back(std::move(block));
    }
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
    std::vector<std::vector<int>> users(n);
    std::vector<int> waiting(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const CompiledBlock& block = compiled.blocks[i];
        std::vector<int> sources;
        if (block.type != "Memory")
            for (const auto& [from, port] : block.inputs)
                if (from >= 0)
                    sources.push_back(from);
        if (block.actionFrom >= 0)
            sources.push_back(block.actionFrom);
        for (int from : sources) {
            users[from].push_back(static_cast<int>(i));
            ++waiting[i];
        }
    }
    auto key = [&](int i) {
        const std::vector<int> p = numbersIn(compiled.blocks[i].section->value("Position"));
        return std::make_tuple(p.size() < 2 ? 0L : p[1], p.empty() ? 0L : p[0], i);
    };
    using Key = std::tuple<long, long, int>;
    std::priority_queue<Key, std::vector<Key>, std::greater<Key>> ready;
    for (size_t i = 0; i < n; ++i)
        if (waiting[i] == 0)
            ready.push(key(static_cast<int>(i)));
    while (!ready.empty()) {
        const int i = std::get<2>(ready.top());
        ready.pop();
        compiled.order.push_back(i);
        for (int user : users[i])
            if (--waiting[user] == 0)
                ready.push(key(user));
    }
    for (const CompiledBlock& b : compiled.blocks)
        if (b.type == "SubSystem" && withoutCopyNumber(b.name) == "START")
            compiled.function = withoutCopyNumber(system.text("Name"));
    if (compiled.order.size() != n)
        stop(EvaluationResult::Status::Unsupported,
             "blocks that feed each other (an algebraic loop) in \"" + system.text("Name") + "\"");
    return compiled;
}

} // namespace

struct ModelEvaluator::Impl {
    const MdlSection& model;
    mutable std::map<const MdlSection*, CompiledSystem> compiled;

    explicit Impl(const MdlSection& m) : model(m) {}

    const CompiledSystem& compiledOf(const MdlSection& system) const {
        auto found = compiled.find(&system);
        if (found == compiled.end())
            found = compiled.emplace(&system, compile(system)).first;
        return found->second;
    }
};

namespace {

struct Signal {
    CValue value = 0;
    CType type;
    long stamp = 0; // when it was last written, for Merge
};

// A data store's value and, where a variable's declaration gives it, its type.
struct Store {
    Signal signal;
    std::optional<CType> type;
};

// One step's changing state: stores, held outputs, iteration budget.
struct Step {
    const ModelTypes* types = nullptr;
    long iterations = 0;
    long clock = 0;
    std::map<std::string, Store> globals;
    std::map<const MdlSection*, std::map<std::string, Store>> memories;
    std::map<const MdlSection*, std::vector<Signal>> held; // outputs of blocks between their executions
    std::map<const MdlSection*, Signal> states;            // Memory blocks
    std::vector<const MdlSection*> scope;                  // systems whose memories are visible
    std::vector<std::string> functions;                    // the function each system of `scope` belongs to
};

// The type a DataTypeConversion names; nothing when it names none (it then converts nothing).
std::optional<CType> dataType(const std::string& name) {
    static const std::map<std::string, CType> types = {
        {"double", CType::doubleType()}, {"single", {true, false, 32}}, {"int8", {false, false, 8}},
        {"uint8", {false, true, 8}},     {"int16", {false, false, 16}}, {"uint16", {false, true, 16}},
        {"int32", {false, false, 32}},   {"uint32", {false, true, 32}}, {"boolean", {false, true, 8}}};
    const auto found = types.find(name);
    return found == types.end() ? std::nullopt : std::optional<CType>(found->second);
}

class SystemRunner {
public:
    SystemRunner(const ModelEvaluator::Impl& impl, Step& step) : impl_(impl), step_(step) {}

    // Runs the system once; `iteration` feeds a ForIterator or an iteration port, `condition` takes what a
    // WhileIterator's first input holds at the end.
    std::vector<Signal> run(const MdlSection& system, const std::vector<Signal>& inputs, long iteration,
                            CValue* condition) {
        const CompiledSystem& compiled = impl_.compiledOf(system);
        const bool function = !compiled.function.empty();
        step_.scope.push_back(&system);
        step_.functions.push_back(function                  ? compiled.function
                                  : step_.functions.empty() ? std::string()
                                                            : step_.functions.back());
        if (!step_.memories.count(&system)) {
            std::map<std::string, Store>& memory = step_.memories[&system];
            for (const CompiledBlock& b : compiled.blocks)
                if (b.type == "DataStoreMemory") {
                    const std::string name = b.section->text("DataStoreName");
                    Store store;
                    store.type = variableType(name);
                    double initial = 0;
                    parseNumber(b.section->text("InitialValue"), initial);
                    store.signal.type = store.type.value_or(CType::doubleType());
                    store.signal.value = convert(initial, store.signal.type);
                    memory.emplace(name, store);
                }
        }
        std::vector<std::vector<Signal>> signals(compiled.blocks.size());
        std::vector<int> fired(compiled.blocks.size(), 0);
        std::vector<Signal> outputs;
        for (int i : compiled.order) {
            const CompiledBlock& b = compiled.blocks[i];
            auto in = [&](int port) -> const Signal& {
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
            auto value = [&](int port) { return in(port).value; };
            auto put = [&](CValue v, CType type) {
                signals[i] = {Signal{convert(v, type), type, ++step_.clock}};
            };
            const std::string& t = b.type;
            const MdlSection& s = *b.section;
            if (t == "Inport") {
                // An input fed by nothing gives no number: whatever computes with it differs.
                const long port = std::atol(s.text("Port").c_str());
                if (port < 1 || port > static_cast<long>(inputs.size()))
                    signals[i] = {Signal{std::nanl(""), CType::doubleType(), ++step_.clock}};
                else
                    signals[i] = {inputs[port - 1]};
            } else if (t == "Outport") {
                const long port = std::atol(s.text("Port").c_str());
                if (port >= 1) {
                    if (outputs.size() < static_cast<size_t>(port))
                        outputs.resize(port, Signal{std::nanl(""), CType::doubleType(), 0});
                    outputs[port - 1] = in(1);
                }
            } else if (t == "Constant") {
                double v = 0;
                const std::optional<CType> type = literalType(s.text("Value"));
                if (!parseNumber(s.text("Value"), v) || !type)
                    stop(EvaluationResult::Status::Fault,
                         "Constant \"" + b.name + "\" holds \"" + s.text("Value") + "\", no number");
                put(std::strtold(s.text("Value").c_str(), nullptr), *type);
            } else if (t == "DataStoreRead") {
                signals[i] = {store(s.text("DataStoreName")).signal};
                signals[i][0].stamp = ++step_.clock;
            } else if (t == "DataStoreWrite") {
                Store& target = store(s.text("DataStoreName"));
                const Signal& written = in(1);
                const CType type = target.type.value_or(written.type);
                target.signal = Signal{convert(written.value, type), type, ++step_.clock};
            } else if (t == "DataStoreMemory" || t == "ActionPort") {
            } else if (t == "Sum" || t == "Product") {
                std::string signs = s.text("Inputs");
                signs.erase(std::remove(signs.begin(), signs.end(), '|'), signs.end());
                if (signs.empty() || std::isdigit(static_cast<unsigned char>(signs[0])))
                    signs = std::string(signs.empty() ? 2 : std::atoi(signs.c_str()), t == "Sum" ? '+' : '*');
                // Left to right, each step in the type C gives the operator over what came before.
                CValue v = t == "Sum" ? 0 : 1;
                CType type = promoted(in(1).type);
                for (size_t k = 0; k < signs.size(); ++k) {
                    const Signal& u = in(static_cast<int>(k) + 1);
                    type = common(type, u.type);
                    const CValue operand = convert(u.value, type);
                    v = convert(v, type);
                    if (signs[k] == '+')
                        v += operand;
                    else if (signs[k] == '-')
                        v -= operand;
                    else if (signs[k] == '*')
                        v *= operand;
                    else if (operand == 0 && !type.floating)
                        stop(EvaluationResult::Status::Fault, "\"" + b.name + "\" divides by zero");
                    else
                        v = type.floating ? v / operand : std::trunc(v / operand);
                    v = convert(v, type);
                }
                put(v, type);
            } else if (t == "Math") {
                const std::string op = s.text("Operator");
                if (op == "pow") {
                    put(std::pow(value(1), value(2)), CType::doubleType());
                } else if (op == "rem") {
                    const CType type = common(in(1).type, in(2).type);
                    const CValue divisor = convert(value(2), type);
                    if (divisor == 0)
                        stop(EvaluationResult::Status::Fault, "\"" + b.name + "\" takes a remainder by zero");
                    put(std::fmod(convert(value(1), type), divisor), type);
                } else {
                    stop(EvaluationResult::Status::Unsupported, "math function " + op);
                }
            } else if (t == "Rounding") {
                if (s.text("Operator") != "floor")
                    stop(EvaluationResult::Status::Unsupported, "rounding " + s.text("Operator"));
                put(std::floor(value(1)), in(1).type);
            } else if (t == "Gain") {
                double gain = 0;
                const std::optional<CType> gainType = literalType(s.text("Gain"));
                if (!parseNumber(s.text("Gain"), gain) || !gainType)
                    stop(EvaluationResult::Status::Unsupported, "Gain \"" + s.text("Gain") + "\"");
                const CType type = common(in(1).type, *gainType);
                put(convert(value(1), type) * gain, type);
            } else if (t == "RelationalOperator") {
                const std::string op = s.text("Operator");
                const CType type = common(in(1).type, in(2).type);
                const CValue l = convert(value(1), type), r = convert(value(2), type);
                put(op == "<"    ? l < r
                    : op == "<=" ? l <= r
                    : op == ">"  ? l > r
                    : op == ">=" ? l >= r
                    : op == "==" ? l == r
                    : op == "~="
                        ? l != r
                        : (stop(EvaluationResult::Status::Unsupported, "relational operator " + op), 0.0),
                    CType::integer());
            } else if (t == "Logic") {
                const std::string op = s.text("Operator");
                if (op == "NOT") {
                    put(value(1) == 0, CType::integer());
                } else {
                    const int n = s.has("Inputs") ? std::atoi(s.text("Inputs").c_str()) : 2;
                    int trues = 0;
                    for (int k = 1; k <= n; ++k)
                        trues += value(k) != 0;
                    put(op == "AND"    ? trues == n
                        : op == "OR"   ? trues > 0
                        : op == "NAND" ? trues != n
                        : op == "NOR"  ? trues == 0
                        : op == "XOR"
                            ? trues % 2 == 1
                            : (stop(EvaluationResult::Status::Unsupported, "logic operator " + op), 0.0),
                        CType::integer());
                }
            } else if (t == "DataTypeConversion") {
                const std::optional<CType> type = dataType(s.text("OutDataTypeMode"));
                put(value(1), type.value_or(in(1).type));
            } else if (t == "If") {
                const int n = std::atoi(s.text("NumInputs").c_str());
                std::vector<CValue> u;
                for (int k = 1; k <= n; ++k)
                    u.push_back(value(k));
                std::vector<std::string> expressions{s.text("IfExpression")};
                if (s.has("ElseIfExpressions"))
                    for (const std::string& e : listItems(s.text("ElseIfExpressions")))
                        expressions.push_back(e);
                fired[i] = 0;
                for (size_t k = 0; k < expressions.size() && !fired[i]; ++k)
                    if (ConditionExpression(expressions[k], u).evaluate() != 0)
                        fired[i] = static_cast<int>(k) + 1;
                if (!fired[i] && s.value("ShowElse") != "off")
                    fired[i] = static_cast<int>(expressions.size()) + 1;
            } else if (t == "SwitchCase") {
                const CValue u = value(1);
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
                        if (label == u)
                            fired[i] = static_cast<int>(k) + 1;
                        at = end;
                    }
                }
                if (!fired[i] && s.value("CaseShowDefault") != "off")
                    fired[i] = static_cast<int>(cases.size()) + 1;
            } else if (t == "Switch") {
                const std::string criteria = s.text("Criteria");
                double threshold = 0;
                parseNumber(s.text("Threshold"), threshold);
                const CValue control = value(2);
                const bool first =
                    criteria == "u2 > Threshold" ? control > threshold
                    : criteria == "u2 ~= 0"      ? control != 0
                    : criteria == "u2 >= Threshold"
                        ? control >= threshold
                        : (stop(EvaluationResult::Status::Unsupported, "Switch criteria " + criteria), false);
                // As C's ?: the result has the type both values convert to.
                const CType type = common(in(1).type, in(3).type);
                put(first ? value(1) : value(3), type);
            } else if (t == "Merge") {
                const int n = std::max(1, std::atoi(s.text("Inputs").c_str()));
                const Signal* latest = nullptr;
                for (int k = 1; k <= n; ++k)
                    if (!latest || in(k).stamp > latest->stamp)
                        latest = &in(k);
                signals[i] = {*latest};
            } else if (t == "Memory") {
                signals[i] = {step_.states[&s]};
            } else if (t == "WhileIterator") {
                if (condition)
                    *condition = value(1);
                if (s.value("ShowIterationPort") == "on")
                    put(static_cast<CValue>(iteration) + 1, CType::integer());
            } else if (t == "ForIterator") {
                put(static_cast<CValue>(iteration) + (s.text("IndexMode") == "One-based" ? 1 : 0),
                    CType::integer());
            } else if (t == "SubSystem") {
                signals[i] = runSubsystem(b, fired, [&](int port) { return in(port); });
            } else {
                stop(EvaluationResult::Status::Unsupported, "block type " + t);
            }
        }
        for (int i : compiled.order)
            if (compiled.blocks[i].type == "Memory")
                step_.states[compiled.blocks[i].section] = signals[compiled.blocks[i].inputs.at(0).first].at(
                    compiled.blocks[i].inputs[0].second - 1);
        // What a function gives back is converted to its result type, as its return statement does.
        if (function && !outputs.empty())
            if (const auto found = step_.types->results.find(step_.functions.back());
                found != step_.types->results.end())
                outputs[0] =
                    Signal{convert(outputs[0].value, found->second), found->second, outputs[0].stamp};
        step_.scope.pop_back();
        step_.functions.pop_back();
        return outputs;
    }

private:
    // The declared type of a variable of the function whose system is being run; the converter's own
    // `function_result` takes the function's result type.
    std::optional<CType> variableType(const std::string& name) const {
        const std::string& function = step_.functions.back();
        if (const auto f = step_.types->variables.find(function); f != step_.types->variables.end())
            if (const auto v = f->second.find(name); v != f->second.end())
                return v->second;
        if (name == "function_result")
            if (const auto r = step_.types->results.find(function); r != step_.types->results.end())
                return r->second;
        return std::nullopt;
    }

    Store& store(const std::string& name) {
        for (auto system = step_.scope.rbegin(); system != step_.scope.rend(); ++system) {
            auto& memory = step_.memories[*system];
            auto found = memory.find(name);
            if (found != memory.end())
                return found->second;
        }
        auto global = step_.globals.find(name);
        if (global == step_.globals.end())
            stop(EvaluationResult::Status::Fault, "data store \"" + name + "\" has no memory block");
        return global->second;
    }

    template <class Input>
    std::vector<Signal> runSubsystem(const CompiledBlock& b, const std::vector<int>& fired, Input input) {
        std::vector<Signal>& held = step_.held[b.section];
        // Outputs not yet written hold their initial 0.
        if (held.size() < static_cast<size_t>(b.outputs))
            held.resize(b.outputs);
        if (!b.inner)
            return held;
        if (b.kind == SubKind::Action) {
            if (b.actionFrom < 0)
                stop(EvaluationResult::Status::Fault,
                     "action subsystem \"" + b.name + "\" is run by nothing");
            if (fired[b.actionFrom] != b.actionPort)
                return held;
        }
        std::vector<Signal> inputs;
        for (size_t p = 0; p < b.inputs.size(); ++p)
            inputs.push_back(b.inputs[p].first < 0 ? Signal{std::nanl(""), CType::doubleType(), 0}
                                                   : input(static_cast<int>(p) + 1));
        std::vector<Signal> outputs;
        if (b.kind == SubKind::While) {
            const MdlSection* iterator = nullptr;
            for (const MdlSection* inner : blocksOf(*b.inner))
                if (inner->value("BlockType") == "WhileIterator")
                    iterator = inner;
            const bool doWhile = iterator->text("WhileBlockType") == "do-while";
            const long maxIters = std::atol(iterator->text("MaxIters").c_str());
            if (!doWhile && (inputs.empty() || std::isnan(inputs[0].value)))
                stop(EvaluationResult::Status::Fault,
                     "the while loop \"" + b.name + "\" has no first condition");
            bool go = doWhile || inputs[0].value != 0;
            for (long k = 0; go && (maxIters < 0 || k < maxIters); ++k) {
                if (++step_.iterations > ITERATION_LIMIT)
                    stop(EvaluationResult::Status::Endless, "the loop \"" + b.name + "\" does not end");
                CValue condition = 0;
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
            for (long k = 0; k < static_cast<long>(count); ++k) {
                if (++step_.iterations > ITERATION_LIMIT)
                    stop(EvaluationResult::Status::Endless, "the loop \"" + b.name + "\" does not end");
                outputs = run(*b.inner, inputs, k, nullptr);
            }
        } else {
            outputs = run(*b.inner, inputs, 0, nullptr);
        }
        // Outputs a run did not write keep what they held.
        const size_t n = std::max<size_t>(std::max<size_t>(outputs.size(), held.size()), b.outputs);
        held.resize(n);
        for (size_t p = 0; p < outputs.size(); ++p)
            if (!std::isnan(outputs[p].value) || outputs[p].stamp != 0)
                held[p] = outputs[p];
        return held;
    }

    const ModelEvaluator::Impl& impl_;
    Step& step_;
};

void collectStores(const MdlSection& system, std::set<std::string> defined, std::set<std::string>& globals) {
    for (const MdlSection* b : blocksOf(system))
        if (b->value("BlockType") == "DataStoreMemory")
            defined.insert(b->text("DataStoreName"));
    for (const MdlSection* b : blocksOf(system)) {
        const std::string type = b->value("BlockType");
        if ((type == "DataStoreRead" || type == "DataStoreWrite") && !defined.count(b->text("DataStoreName")))
            globals.insert(b->text("DataStoreName"));
        if (const MdlSection* inner = innerSystem(*b))
            collectStores(*inner, defined, globals);
    }
}

const MdlSection* findFunction(const MdlSection& section, const std::string& function) {
    for (const auto& child : section.children) {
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
    const size_t hash = name.rfind('#');
    if (hash == std::string::npos || hash + 1 == name.size() ||
        name.find_first_not_of("0123456789", hash + 1) != std::string::npos)
        return name;
    return name.substr(0, hash);
}

ModelEvaluator::ModelEvaluator(const MdlSection& model) : impl_(std::make_unique<Impl>(model)) {}

ModelEvaluator::~ModelEvaluator() = default;

const MdlSection* ModelEvaluator::functionSystem(const std::string& function) const {
    return findFunction(impl_->model, function);
}

std::set<std::string> ModelEvaluator::globalStores(const MdlSection& system) const {
    std::set<std::string> globals;
    collectStores(system, {}, globals);
    return globals;
}

std::set<std::string> ModelEvaluator::localStores(const MdlSection& system) const {
    std::set<std::string> locals;
    for (const MdlSection* b : blocksOf(system))
        if (b->value("BlockType") == "DataStoreMemory")
            locals.insert(b->text("DataStoreName"));
    return locals;
}

EvaluationResult ModelEvaluator::run(const MdlSection& system,
                                     const std::map<std::string, CValue>& parameters,
                                     const std::map<std::string, CValue>& globals,
                                     const ModelTypes& types) const {
    EvaluationResult result;
    Step step;
    step.types = &types;
    for (const auto& [name, v] : globals) {
        Store& g = step.globals[name];
        if (const auto found = types.globals.find(name); found != types.globals.end())
            g.type = found->second;
        g.signal.type = g.type.value_or(CType::doubleType());
        g.signal.value = convert(v, g.signal.type);
    }
    // The stores the model's root holds that are no global of the C (the static variables of functions,
    // one for every call) start at the model's initial value, as each case starts from the program's
    // first state.
    for (const auto& file : impl_->model.children)
        for (const auto& top : file->children)
            if (file->name == "Model" && top->name == "System")
                for (const MdlSection* b : blocksOf(*top))
                    if (b->value("BlockType") == "DataStoreMemory" &&
                        !step.globals.count(b->text("DataStoreName"))) {
                        Store& root = step.globals[b->text("DataStoreName")];
                        root.signal.type = CType::doubleType();
                        root.signal.value = std::strtold(b->text("InitialValue").c_str(), nullptr);
                    }
    const std::string function = withoutCopyNumber(system.text("Name"));
    const auto declared = types.variables.find(function);
    std::map<std::string, Store>& memory = step.memories[&system];
    for (const MdlSection* b : blocksOf(system))
        if (b->value("BlockType") == "DataStoreMemory") {
            const std::string name = b->text("DataStoreName");
            Store store;
            if (declared != types.variables.end())
                if (const auto v = declared->second.find(name); v != declared->second.end())
                    store.type = v->second;
            if (name == "function_result")
                if (const auto r = types.results.find(function); r != types.results.end())
                    store.type = r->second;
            store.signal.type = store.type.value_or(CType::doubleType());
            double initial = 0;
            parseNumber(b->text("InitialValue"), initial);
            const auto given = parameters.find(name);
            store.signal.value =
                convert(given == parameters.end() ? initial : given->second, store.signal.type);
            memory.emplace(name, store);
        }
    // A function's system inside a call takes its arguments on its inputs, which write the parameters: the
    // first memory blocks, in order.
    std::vector<Signal> inputs;
    for (const MdlSection* b : blocksOf(system))
        if (b->value("BlockType") == "DataStoreMemory") {
            if (!parameters.count(b->text("DataStoreName")))
                break;
            inputs.push_back(memory.at(b->text("DataStoreName")).signal);
        }
    try {
        SystemRunner runner(*impl_, step);
        for (const Signal& out : runner.run(system, inputs, 0, nullptr))
            result.outputs.push_back(out.value);
    } catch (const Stop& s) {
        result.status = s.status;
        result.reason = s.reason;
    }
    for (const auto& [name, g] : step.globals)
        result.globals[name] = g.signal.value;
    return result;
}
