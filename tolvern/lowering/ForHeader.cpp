/*
 * Reads the header texts of a drawn for loop and takes its assignments apart by plain text
 * scanning, with no state kept between calls. commaParts cuts an initialisation or step into
 * parts, and each part then goes to a parser, parseStepAssignment serving the steps that parseStep
 * gives up. The parsers peel parentheses first and look for operators only where topLevel marks a
 * character, so that those in subscripts, calls and literals do not count. A part that does not
 * fit gives nullopt.
 */
#include "lowering/ForHeader.h"

#include "lowering/ControlBlocks.h"
#include "conversion/ElementModel.h"

#include <array>
#include <vector>

namespace {

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return "";
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// Which characters of the text stand outside every parenthesis, bracket and quoted literal.
std::vector<bool> topLevel(std::string_view text) {
    // The flags match the text index by index, so they serve only the very text they were made
    // from. Brackets and quotes themselves stay false: in `a[i+1]=b` only `a`, `=` and `b` are
    // marked.
    std::vector<bool> top(text.size(), false);
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            size_t end = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not close the
            // literal. `end` can thus pass the end of the text, hence the clamp below.
            while (end < text.size() && text[end] != c)
                end += text[end] == '\\' ? 2 : 1;
            i = std::min(end, text.size() - 1);
            continue;
        }
        if (c == '(' || c == '[') {
            ++depth;
        } else if (c == ')' || c == ']') {
            --depth;
        } else {
            top[i] = depth == 0;
        }
    }
    return top;
}

// Whether the character before `pos` (blanks skipped) ends an operand, so that an operator at `pos` is
// binary.
bool followsOperand(std::string_view text, size_t pos) {
    while (pos > 0 && (text[pos - 1] == ' ' || text[pos - 1] == '\t'))
        --pos;
    if (pos == 0)
        return false;
    // A sign after an operator or an opening parenthesis is unary: in `i * -2` the `-` follows
    // `*`, so only the `*` is binary. The point covers a number such as `1.`.
    const char c = text[pos - 1];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ')' || c == ']' || c == '.' || c == '\'' || c == '"';
}

// The position of the plain assignment "=" at the top level of the text, npos when there is none.
size_t assignment(std::string_view text, const std::vector<bool>& top) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (!top[i] || text[i] != '=')
            continue;
        // Both characters of `==` must be refused, the first by what follows it, the second by
        // what precedes it. The look back also drops `<=`, `!=` and compound forms such as `+=`.
        const bool compared =
            (i + 1 < text.size() && text[i + 1] == '=') ||
            (i > 0 && std::string_view("=!<>+-*/%&|^").find(text[i - 1]) != std::string_view::npos);
        if (!compared)
            return i;
    }
    return std::string_view::npos;
}

// The binary operator an arithmetic expression applies last (the rightmost of the loosest binding ones),
// npos when the expression has none or applies any operator but + - * / % at its top level.
size_t lastOperator(std::string_view text) {
    const std::vector<bool> top = topLevel(text);
    size_t additive = std::string_view::npos;
    size_t multiplicative = std::string_view::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!top[i])
            continue;
        const char c = text[i];
        if (std::string_view("<>=&|^?,").find(c) != std::string_view::npos)
            return std::string_view::npos;
        if (std::string_view("+-*/%").find(c) == std::string_view::npos || !followsOperand(text, i))
            continue;
        (c == '+' || c == '-' ? additive : multiplicative) = i;
    }
    // An additive operator wins wherever it stands, as it binds loosest: `i * 2 + 1` gives the
    // `+`. Later hits overwrite earlier ones, so `i - 1 - j` gives the second `-`.
    return additive != std::string_view::npos ? additive : multiplicative;
}

// Accepts a text with no operator or blank at its top level: `a[i + 1]` passes, `int i` and `i +
// j` do not. Refusing the empty text is how parseStep rejects a step whose variable was never set.
bool isVariable(const std::string& text) {
    if (text.empty())
        return false;
    const std::vector<bool> top = topLevel(text);
    for (size_t i = 0; i < text.size(); ++i)
        if (top[i] && std::string_view("+-*/%<>=&|^?,!~ ").find(text[i]) != std::string_view::npos)
            return false;
    return true;
}

} // namespace

std::string stripParentheses(std::string_view text) {
    const std::string t = trimmed(text);
    // Partners of the "(" at the start, found in one pass; the pairs at both ends that match go.
    std::vector<size_t> open;
    std::vector<size_t> partner(t.size(), std::string::npos);
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '(') {
            open.push_back(i);
        } else if (t[i] == ')' && !open.empty()) {
            partner[open.back()] = i;
            open.pop_back();
        }
    }
    size_t first = 0;
    size_t last = t.size();
    for (;;) {
        while (first < last && (t[first] == ' ' || t[first] == '\t'))
            ++first;
        while (last > first && (t[last - 1] == ' ' || t[last - 1] == '\t'))
            --last;
        // `first` and `last` move inwards over an unchanged `t`, so the partner indices stay
        // valid. For `((i))` the pairs 0-4 and 1-3 go; in `(a)+(b)` the first partner is 2, not 6,
        // and the loop stops.
        if (last - first < 2 || t[first] != '(' || partner[first] != last - 1)
            break;
        ++first;
        --last;
    }
    return t.substr(first, last - first);
}

ForHeader readForHeader(const GroupRecords& group) {
    const std::array<const char*, 3> labels = {"1st exp", "2nd exp", "3rd exp"};
    std::array<size_t, 3> at{};
    for (size_t k = 0; k < 3; ++k)
        at[k] = findText(group, labels[k], 1);
    std::vector<size_t> values;
    // Values are looked for behind the third label only, up to the first `a` record or the
    // caption, which is the last record.
    for (size_t i = at[2] + 1; i + 1 < group.size() && group[i].tag != "a"; ++i)
        if (group.isText(i))
            values.push_back(i);

    // Each part stands level with its label; labels drawn on one level (or missing) leave only the order.
    const bool levelled = at[2] < group.size() && group[at[0]].y != group[at[1]].y &&
                          group[at[1]].y != group[at[2]].y && group[at[0]].y != group[at[2]].y;
    std::array<std::string, 3> parts;
    for (size_t v = 0; v < values.size(); ++v) {
        const std::string value = decodeEntities(group.shown(values[v]));
        if (!levelled) {
            if (v < 3)
                parts[v] = value;
            continue;
        }
        // A value level with none of the labels is dropped; of two on one level the later one
        // stays.
        for (size_t k = 0; k < 3; ++k)
            if (group[values[v]].y == group[at[k]].y)
                parts[k] = value;
    }
    return {parts[0], parts[1], parts[2]};
}

std::optional<ForInitialisation> parseInitialisation(std::string_view text) {
    const std::string t = stripParentheses(text);
    const size_t equals = assignment(t, topLevel(t));
    if (equals == std::string::npos)
        return std::nullopt;
    ForInitialisation init{stripParentheses(std::string_view(t).substr(0, equals)),
                           stripParentheses(std::string_view(t).substr(equals + 1))};
    const std::string& value = init.value;
    // A chained `a = b = 0` is refused, since its value `b = 0` assigns as well and a single write
    // could not express both.
    if (!isVariable(init.variable) || value.empty() ||
        assignment(value, topLevel(value)) != std::string::npos)
        return std::nullopt;
    return init;
}

std::optional<ForStep> parseStep(std::string_view text) {
    const std::string t = stripParentheses(text);
    // An increment or decrement steps by one.
    ForStep step{"", '+', std::string(1, '1')};
    if (t.size() > 2 && (t.ends_with("++") || t.ends_with("--"))) {
        step.variable = stripParentheses(std::string_view(t).substr(0, t.size() - 2));
        step.operation = t.back();
    } else if (t.size() > 2 && (t.starts_with("++") || t.starts_with("--"))) {
        step.variable = stripParentheses(std::string_view(t).substr(2));
        step.operation = t.front();
    } else {
        const size_t equals = assignment(t, topLevel(t));
        if (equals == std::string::npos) {
            // A compound assignment: "i += 2".
            const std::vector<bool> top = topLevel(t);
            // For `i += 2` the operator is found at 2, giving `i`, `+` and `2`. An operator
            // outside these four, as in `i %= 7`, leaves the variable empty and so fails the final
            // test.
            for (size_t i = 1; i + 1 < t.size(); ++i)
                if (top[i] && t[i + 1] == '=' &&
                    std::string_view("+-*/").find(t[i]) != std::string_view::npos && followsOperand(t, i)) {
                    step.variable = stripParentheses(std::string_view(t).substr(0, i));
                    step.operation = t[i];
                    step.operand = stripParentheses(std::string_view(t).substr(i + 2));
                    break;
                }
        } else {
            // "i = i <operation> operand", where the operation is the last one the right side applies.
            const std::string right = stripParentheses(std::string_view(t).substr(equals + 1));
            const size_t op = lastOperator(right);
            const std::string variable = stripParentheses(std::string_view(t).substr(0, equals));
            // What stands left of the last operator must be the variable itself. `i = i / 2 * 3`
            // splits at the `*` into `i / 2` and `3` and is refused, as one operation with one
            // operand could not keep C's order.
            if (op != std::string::npos && right[op] != '%' &&
                stripParentheses(std::string_view(right).substr(0, op)) == variable) {
                step.variable = variable;
                step.operation = right[op];
                step.operand = stripParentheses(std::string_view(right).substr(op + 1));
            }
        }
    }
    if (!isVariable(step.variable) || step.operand.empty())
        return std::nullopt;
    return step;
}

std::optional<ForInitialisation> parseStepAssignment(std::string_view text) {
    const std::string t = stripParentheses(text);
    const std::vector<bool> top = topLevel(t);
    ForInitialisation step;
    if (const size_t equals = assignment(t, top); equals != std::string::npos) {
        step.variable = stripParentheses(std::string_view(t).substr(0, equals));
        step.value = stripParentheses(std::string_view(t).substr(equals + 1));
    } else {
        // A compound assignment: the operator before its "=" ("&=", "<<=").
        for (size_t i = 1; i + 1 < t.size(); ++i) {
            if (!top[i] || t[i + 1] != '=')
                continue;
            // `i` is the last character before the `=`, and a shift starts one earlier: in `v >>=
            // 1` `start` is 2 and `i` is 3, which gives `>>`. A lone `<` or `>` belongs to a
            // comparison such as `i <= n` and is passed over.
            size_t start = i;
            if ((t[i] == '<' || t[i] == '>') && i > 0 && t[i - 1] == t[i])
                start = i - 1;
            else if (std::string_view("+-*/%&|^").find(t[i]) == std::string_view::npos)
                continue;
            if (!followsOperand(t, start))
                continue;
            step.variable = stripParentheses(std::string_view(t).substr(0, start));
            const std::string operand = stripParentheses(std::string_view(t).substr(i + 2));
            // The parentheses keep the operand together: `v *= a + 1` becomes `(v)*(a + 1)`. An
            // empty operand leaves the value empty, and the step is refused.
            if (!operand.empty())
                step.value = "(" + step.variable + ")" + t.substr(start, i + 1 - start) + "(" + operand + ")";
            break;
        }
    }
    if (!isVariable(step.variable) || step.value.empty())
        return std::nullopt;
    return step;
}

std::vector<std::string> commaParts(std::string_view text) {
    const std::string t = stripParentheses(text);
    const std::vector<bool> top = topLevel(t);
    std::vector<std::string> parts;
    size_t start = 0;
    // The loop runs one past the end to close the last part, and the size test must come first
    // because `top` has no such element. An empty text gives one empty part.
    for (size_t i = 0; i <= t.size(); ++i)
        if (i == t.size() || (top[i] && t[i] == ',')) {
            parts.push_back(stripParentheses(std::string_view(t).substr(start, i - start)));
            start = i + 1;
        }
    return parts;
}
