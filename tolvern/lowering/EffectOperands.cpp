#include "EffectOperands.h"

#include "BlockFactory.h"
#include "conversion/Conversion.h"
#include "conversion/DiagramLine.h"
#include "conversion/ElementModel.h"
#include "ExpressionSplitter.h"
#include "OperandBlocks.h"
#include "OperandText.h"
#include "conversion/TagRecord.h"

#include <cctype>
#include <map>
#include <set>

namespace {

struct Effect {
    enum Kind { Assignment, PostStep, PreStep } kind = Assignment;
    std::string variable;
    std::string subscript; // of an element of a table `t[i]`; empty for a whole variable
    std::string value;     // the assigned text
    char sign = '+';       // of a step
};

// Splits a target `name` or `name[subscript]` (one subscript, the table's name an identifier) into the
// effect's variable and subscript; false for any other target.
bool takeTarget(std::string_view target, Effect& effect) {
    const std::string stripped = strippedOperand(target);
    if (isIdentifier(stripped)) {
        effect.variable = stripped;
        return true;
    }
    const size_t open = stripped.find('[');
    if (open == std::string::npos || stripped.back() != ']')
        return false;
    int depth = 0;
    for (size_t i = open; i + 1 < stripped.size(); ++i) {
        depth += stripped[i] == '[' ? 1 : stripped[i] == ']' ? -1 : 0;
        if (depth == 0)
            return false; // a second subscript, or text after the first
    }
    const std::string name = strippedOperand(std::string_view(stripped).substr(0, open));
    std::string subscript =
        strippedOperand(std::string_view(stripped).substr(open + 1, stripped.size() - open - 2));
    if (!isIdentifier(name) || subscript.empty())
        return false;
    effect.variable = name;
    effect.subscript = std::move(subscript);
    return true;
}

// The place of the one `=` of an assignment at the text's own depth; none for a comparison (`==`, `<=`,
// `!=`, `>=`) or a compound assignment (`+=`), which are not built.
std::optional<size_t> assignmentAt(std::string_view text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (c != '=' || depth != 0)
            continue;
        if (i + 1 < text.size() && text[i + 1] == '=') {
            ++i;
            continue;
        }
        if (i == 0 || std::string_view("=!<>+-*/%&|^").find(text[i - 1]) != std::string_view::npos)
            return std::nullopt;
        return i;
    }
    return std::nullopt;
}

std::optional<Effect> effectOf(std::string_view text) {
    const std::string stripped = strippedOperand(text);
    const std::string_view s = stripped;
    if (const std::optional<size_t> at = assignmentAt(s)) {
        Effect effect;
        if (!takeTarget(s.substr(0, *at), effect))
            return std::nullopt;
        effect.value = std::string(s.substr(*at + 1));
        return effect;
    }
    if (s.size() < 3)
        return std::nullopt;
    const std::string_view tail = s.substr(s.size() - 2);
    const std::string_view head = s.substr(0, 2);
    Effect effect;
    std::string_view target;
    if (tail == "++" || tail == "--") {
        effect.kind = Effect::PostStep;
        effect.sign = tail[0];
        target = s.substr(0, s.size() - 2);
    } else if (head == "++" || head == "--") {
        effect.kind = Effect::PreStep;
        effect.sign = head[0];
        target = s.substr(2);
    } else {
        return std::nullopt;
    }
    if (!takeTarget(target, effect))
        return std::nullopt;
    return effect;
}

// The step of an increment or a decrement, placed from `x`: 1 added to or taken from the value `before`
// gives; the new value goes to input `port` of `write`, and `out` takes the value C gives the expression
// (the one before a postfix step, the new one after a prefix step).
void addStep(Conversion& model, const Effect& effect, const SharedText& inside, int32_t x, size_t before,
             std::pair<size_t, int32_t> write, size_t out) {
    const size_t one = addConstant(model, "1", inside, x, 80);
    const size_t step = addSumProduct(model, "Sum", inside, effect.sign == '+' ? "++" : "+-", x + 80, 50);
    addLine(model, one, step, 1, 2);
    if (effect.kind == Effect::PostStep) {
        addBranchingLine(model, before, {{step, 1}, {out, 1}});
        addLine(model, step, write.first, 1, write.second);
    } else {
        addLine(model, before, step, 1, 1);
        addBranchingLine(model, step, {write, {out, 1}});
    }
}

// Files the blocks that compute the effect's value inside `inside`, write the variable and feed its one
// Outport with the value C gives the expression.
void addVariableEffectContents(Conversion& model, const Effect& effect, const std::string& role,
                               const SharedText& inside) {
    const size_t write = addDataStoreRW(model, "DataStoreWrite", effect.variable, inside, 0, 0, 0, 230, 80);
    const size_t out = addInOutport(model, "Outport", "Out", inside, 310, 30, 1);
    if (effect.kind == Effect::Assignment) {
        addBranchingLine(model, addOperandBlock(model, effect.value, role, inside, 50, 30),
                         {{write, 1}, {out, 1}});
        return;
    }
    const size_t read = addDataStoreRW(model, "DataStoreRead", effect.variable, inside, 0, 0, 0, 50, 30);
    addStep(model, effect, inside, 50, read, {write, 1}, out);
}

// The same for an element of a table: the table is read once, the new value put in its element's place by
// an Assignment at the subscript (computed once, as C computes it once), and the table written back whole;
// a step takes the element's value before it through a Selector at the same subscript.
void addElementEffectContents(Conversion& model, const Effect& effect, const std::string& role,
                              const SharedText& inside) {
    const size_t table = addDataStoreRW(model, "DataStoreRead", effect.variable, inside, 0, 0, 0, 50, 30);
    const size_t at = isNumber(effect.subscript)
                          ? addConstant(model, effect.subscript, inside, 50, 130)
                          : addOperandBlock(model, effect.subscript, "the subscript", inside, 50, 130);
    const size_t assign = addAssignment(model, inside, 330, 110, 75, 30);
    const size_t stored = addDataStoreRW(model, "DataStoreWrite", effect.variable, inside, 0, 0, 0, 450, 113);
    const size_t out = addInOutport(model, "Outport", "Out", inside, 450, 30, 1);
    addLine(model, assign, stored, 1, 1);
    if (effect.kind == Effect::Assignment) {
        addLine(model, table, assign, 1, 1);
        addLine(model, at, assign, 1, 3);
        addBranchingLine(model, addOperandBlock(model, effect.value, role, inside, 50, 80),
                         {{assign, 2}, {out, 1}});
        return;
    }
    const size_t select = addSelector(model, inside, 10, 130, 30, 75, 21);
    addBranchingLine(model, table, {{select, 1}, {assign, 1}});
    addBranchingLine(model, at, {{select, 2}, {assign, 3}});
    addStep(model, effect, inside, 130, select, {assign, 2}, out);
}

void addEffectContents(Conversion& model, const Effect& effect, const std::string& role,
                       const SharedText& inside) {
    if (effect.subscript.empty())
        addVariableEffectContents(model, effect, role, inside);
    else
        addElementEffectContents(model, effect, role, inside);
}

// A step of a pointer moves it by the size of what it points to, which the model does not know: the step
// is reported as an increment statement's is. An element written through a pointer (`++p[i]`) is reported
// as any element taken through one is.
void noteStep(Conversion& model, const Effect& effect) {
    Conversion::NotedNode noted{effect.variable, model.currentSystem().str(), model.current_source_file,
                                model.tagRecord(0).source_line};
    if (!effect.subscript.empty())
        model.elementNodes.push_back(std::move(noted));
    else if (effect.kind != Effect::Assignment)
        model.incrementNodes.push_back(std::move(noted));
}

// A new subsystem's key and its place among the systems the converter makes of its own.
SharedText operandSystem(Conversion& model, BlockPart& b, const SharedText& around) {
    // A key without a copy number, which the writer would read as no part of it, counted as the other
    // operands' subsystems are, so that the arithmetic pass takes its value as theirs.
    b.system_key = "operand " + std::to_string(++model.operandSystems);
    const SharedText inside = b.system_key.str();
    model.madeSystems.add(inside, around, MadeSystems::Kind::Operand);
    return inside;
}

bool isWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The identifier that ends just before `end`, blanks and closing parentheses skipped.
std::string identifierBefore(std::string_view text, size_t end) {
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == ')'))
        --end;
    size_t start = end;
    while (start > 0 && isWordCharacter(text[start - 1]))
        --start;
    return std::string(text.substr(start, end - start));
}

// The identifier that starts at `start`, blanks and opening parentheses skipped.
std::string identifierAfter(std::string_view text, size_t start) {
    while (start < text.size() && (text[start] == ' ' || text[start] == '('))
        ++start;
    size_t end = start;
    while (end < text.size() && isWordCharacter(text[end]))
        ++end;
    return std::string(text.substr(start, end - start));
}

// The && or || token whose two sides hold the tokens `a` and `b`, when it is their nearest common consumer.
std::optional<size_t> separatingLogic(const SplitExpression& e, size_t a, size_t b) {
    std::map<int32_t, int32_t> entered; // each consumer above `a`, by the port its branch enters
    for (int32_t at = static_cast<int32_t>(a); at >= 0 && e.consumers[at] >= 0; at = e.consumers[at])
        entered.emplace(e.consumers[at], e.ports[at]);
    for (int32_t at = static_cast<int32_t>(b); at >= 0 && e.consumers[at] >= 0; at = e.consumers[at]) {
        const auto common = entered.find(e.consumers[at]);
        if (common == entered.end())
            continue;
        const std::string& token = e.tokens[static_cast<size_t>(common->first)];
        if ((token == "&&" || token == "||") && common->second != e.ports[at])
            return static_cast<size_t>(common->first);
        return std::nullopt;
    }
    return std::nullopt;
}

// Warns once of each text in the diagram being read.
void warnOnce(Conversion& model, const std::string& what) {
    if (model.toldConditionWrites.insert(model.currentSystem().str() + '\n' + what).second)
        model.warnNotKept(what);
}

} // namespace

bool isEffectOperand(std::string_view text) {
    return effectOf(text).has_value();
}

std::optional<Element> effectOperandElement(Conversion& model, std::string_view text, const std::string& role,
                                            const SharedText& system) {
    const std::optional<Effect> effect = effectOf(text);
    if (!effect)
        return std::nullopt;
    Element e;
    e.kind = BLOCK;
    e.source_file = model.current_source_file;
    e.system = system;
    e.generated = true;
    BlockPart& b = *e.block;
    b.ports = {0, 1};
    b.block_type = "SubSystem";
    b.name = model.makeUniqueName("Operand\\nSubsystem");
    addEffectContents(model, *effect, role, operandSystem(model, b, system));
    noteStep(model, *effect);
    return e;
}

bool buildIncrementValue(Conversion& model, const std::string& caption, Element& node) {
    if (caption != "PostPlusPlus" && caption != "ForePlusPlus" && caption != "PostMinusMinus" &&
        caption != "ForeMinusMinus")
        return false;
    const TagRecord& id = model.tagRecord(0);
    if (id.inputs != 0 || id.outputs != 1 || model.svg_tag_cnt < 3)
        return false;
    // The node's label, the text before its caption: "((i))++", "(--(i))".
    const std::optional<Effect> effect = effectOf(decodeEntities(model.tagRecord(model.svg_tag_cnt - 2).text));
    if (!effect || effect->kind == Effect::Assignment)
        return false;
    BlockPart& b = *node.block;
    b.block_type = "SubSystem";
    b.name = model.makeUniqueName("Operand\\nSubsystem");
    addEffectContents(model, *effect, "the operand", operandSystem(model, b, node.system));
    noteStep(model, *effect);
    // The diagram's links from the node give its output count.
    b.ports[OUT_PORTS] = 0;
    return true;
}

std::set<std::string> writtenVariables(std::string_view text) {
    std::set<std::string> written;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if ((text[i] == '+' || text[i] == '-') && text[i + 1] == text[i]) {
            const std::string before = identifierBefore(text, i);
            const std::string after = identifierAfter(text, i + 2);
            if (!before.empty() && !std::isdigit(static_cast<unsigned char>(before[0])))
                written.insert(before);
            else if (!after.empty() && !std::isdigit(static_cast<unsigned char>(after[0])))
                written.insert(after);
            ++i;
        }
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '=' && (i + 1 >= text.size() || text[i + 1] != '=') &&
            (i == 0 || std::string_view("=!<>").find(text[i - 1]) == std::string_view::npos)) {
            const size_t end = i > 0 && std::string_view("+-*/%&|^").find(text[i - 1]) != std::string_view::npos
                                   ? i - 1
                                   : i;
            if (const std::string variable = identifierBefore(text, end); !variable.empty())
                written.insert(variable);
        } else if (text[i] == '=') {
            ++i;
        }
    return written;
}

bool mentionsVariable(std::string_view text, const std::string& variable) {
    for (size_t at = text.find(variable); at != std::string_view::npos; at = text.find(variable, at + 1)) {
        const size_t end = at + variable.size();
        if ((at == 0 || !isWordCharacter(text[at - 1])) && (end == text.size() || !isWordCharacter(text[end])))
            return true;
    }
    return false;
}


std::set<std::pair<size_t, size_t>> sidesOrderedByWrites(Conversion& model,
                                                         const std::vector<SplitExpression>& expressions) {
    std::set<std::pair<size_t, size_t>> ordered;
    for (size_t i = 0; i < expressions.size(); ++i) {
        const SplitExpression& e = expressions[i];
        for (size_t k = 0; k < e.tokens.size(); ++k)
            for (const std::string& variable : writtenVariables(e.tokens[k])) {
                // The operand itself may read the variable (`r = r + 1`, `i++`): its write takes what that
                // read gives.
                bool unordered = false;
                for (size_t o = 0; o < expressions.size(); ++o)
                    for (size_t j = 0; j < expressions[o].tokens.size(); ++j) {
                        if ((o == i && j == k) || !mentionsVariable(expressions[o].tokens[j], variable))
                            continue;
                        const std::optional<size_t> logic = o == i ? separatingLogic(e, k, j) : std::nullopt;
                        if (logic)
                            ordered.emplace(i, *logic);
                        else
                            unordered = true;
                    }
                if (unordered)
                    warnOnce(model, "the condition operand \"" + e.tokens[k] + "\" (" +
                                        lineText(model.tagRecord(0).source_line) + ") writes \"" + variable +
                                        "\", which the condition reads elsewhere too; the model orders that read "
                                        "and the write by nothing, where C orders them");
            }
    }
    return ordered;
}
