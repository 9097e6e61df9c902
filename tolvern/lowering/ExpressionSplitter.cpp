#include "lowering/ExpressionSplitter.h"

#include <algorithm>

namespace {

bool isIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isParenthesis(std::string_view token) {
    return token == "(" || token == ")";
}

bool isOperand(std::string_view token) {
    return !isOperatorToken(token) && !isParenthesis(token);
}

// Marks the stretches of the text that no operator inside may cut: quoted literals, the argument lists of
// calls, subscripts and conditional sub-expressions. One pass finds every bracket's partner, so that any
// text takes time in proportion to its length.
class AtomicSpans {
public:
    explicit AtomicSpans(std::string_view text) : atomic_(text.size()) {
        const size_t n = text.size();
        std::vector<bool> literal(n);
        std::vector<int> cover(n + 1); // +1 where a span starts, -1 after it ends
        auto span = [&](size_t first, size_t last) {
            ++cover[first];
            --cover[last + 1];
        };
        // Partners of "(" and "[", and the innermost "(" around each position (n for none).
        std::vector<size_t> partner(n, n > 0 ? n - 1 : 0);
        std::vector<size_t> enclosing(n, n);
        std::vector<size_t> parentheses;
        std::vector<size_t> brackets;
        for (size_t i = 0; i < n; ++i) {
            const char c = text[i];
            enclosing[i] = parentheses.empty() ? n : parentheses.back();
            if (c == '\'' || c == '"') {
                size_t end = i + 1;
                while (end < n && text[end] != c)
                    end += text[end] == '\\' ? 2 : 1;
                end = std::min(end, n - 1);
                std::fill(literal.begin() + static_cast<long>(i),
                          literal.begin() + static_cast<long>(end) + 1, true);
                span(i, end);
                for (size_t j = i + 1; j <= end; ++j)
                    enclosing[j] = enclosing[i];
                i = end;
            } else if (c == '(') {
                parentheses.push_back(i);
            } else if (c == ')' && !parentheses.empty()) {
                partner[parentheses.back()] = i;
                parentheses.pop_back();
            } else if (c == '[') {
                brackets.push_back(i);
            } else if (c == ']' && !brackets.empty()) {
                partner[brackets.back()] = i;
                brackets.pop_back();
            }
        }
        for (size_t i = 0; i < n; ++i)
            if (!literal[i] && ((text[i] == '(' && i > 0 && isIdentifierChar(text[i - 1])) || text[i] == '['))
                span(i, partner[i]);
        sweep(cover);
        // A conditional sub-expression is its innermost parenthesised group, unless a call or a subscript
        // holds it already.
        for (size_t i = 0; i < n; ++i)
            if (text[i] == '?' && !atomic_[i]) {
                if (enclosing[i] == n)
                    span(0, n - 1);
                else
                    span(enclosing[i], partner[enclosing[i]]);
            }
        sweep(cover);
    }

    bool operator[](size_t i) const { return atomic_[i]; }

private:
    void sweep(const std::vector<int>& cover) {
        int depth = 0;
        for (size_t i = 0; i < atomic_.size(); ++i) {
            depth += cover[i];
            atomic_[i] = depth > 0;
        }
    }

    std::vector<bool> atomic_;
};

// Length of the operator token at `pos`, 0 when none starts there.
size_t operatorLength(std::string_view text, size_t pos) {
    const std::string_view rest = text.substr(pos);
    // Shifts and member arrows are arithmetic, part of an operand.
    const char c = rest.front();
    if (rest.starts_with("<<") || rest.starts_with(">>") ||
        ((c == '<' || c == '>') && pos > 0 && text[pos - 1] == c))
        return 0;
    if (rest.front() == '>' && pos > 0 && text[pos - 1] == '-')
        return 0;
    for (std::string_view two : {"<=", ">=", "==", "!=", "&&", "||"})
        if (rest.starts_with(two))
            return 2;
    return std::string_view("<>!()").find(rest.front()) != std::string_view::npos ? 1 : 0;
}

std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return "";
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// Joins "(" operand ")" into one operand, and operands that stand side by side, until nothing changes.
// Each token joins the ones before it as it comes, which reaches the same end as rescanning after every
// join, in time in proportion to the tokens.
void mergeOperands(std::vector<std::string>& tokens) {
    std::vector<std::string> merged;
    for (std::string& token : tokens) {
        merged.push_back(std::move(token));
        for (bool changed = true; changed;) {
            changed = false;
            const size_t n = merged.size();
            if (n >= 2 && isOperand(merged[n - 1]) && isOperand(merged[n - 2])) {
                merged[n - 2] += merged[n - 1];
                merged.pop_back();
                changed = true;
            } else if (n >= 3 && merged[n - 1] == ")" && isOperand(merged[n - 2]) && merged[n - 3] == "(") {
                merged[n - 3] = "(" + merged[n - 2] + ")";
                merged.resize(n - 2);
                changed = true;
            }
        }
    }
    tokens = std::move(merged);
}

} // namespace

int32_t operatorPrecedence(std::string_view token) {
    if (token == "!")
        return -1;
    if (token == "<=" || token == ">=" || token == "<" || token == ">")
        return -2;
    if (token == "==" || token == "!=")
        return -3;
    if (token == "&&")
        return -4;
    if (token == "||")
        return -5;
    return -100;
}

bool isOperatorToken(std::string_view token) {
    return operatorPrecedence(token) != -100;
}

std::vector<std::string> tokenizeCondition(std::string_view text) {
    const AtomicSpans atomic(text);
    std::vector<std::string> tokens;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t length = atomic[pos] ? 0 : operatorLength(text, pos);
        if (length > 0) {
            tokens.emplace_back(text.substr(pos, length));
            pos += length;
            continue;
        }
        size_t end = pos + 1;
        while (end < text.size() && (atomic[end] || operatorLength(text, end) == 0))
            ++end;
        std::string operand = trimmed(text.substr(pos, end - pos));
        if (!operand.empty())
            tokens.push_back(std::move(operand));
        pos = end;
    }
    mergeOperands(tokens);
    return tokens;
}

std::vector<std::string> toPostfix(const std::vector<std::string>& tokens) {
    std::vector<std::string> output;
    std::vector<std::string> stack;
    for (const std::string& token : tokens) {
        if (token == "(") {
            stack.push_back(token);
        } else if (token == ")") {
            while (!stack.empty() && stack.back() != "(") {
                output.push_back(stack.back());
                stack.pop_back();
            }
            if (!stack.empty())
                stack.pop_back();
        } else if (isOperatorToken(token)) {
            while (!stack.empty() && stack.back() != "(" &&
                   operatorPrecedence(stack.back()) > operatorPrecedence(token)) {
                output.push_back(stack.back());
                stack.pop_back();
            }
            stack.push_back(token);
        } else {
            output.push_back(token);
        }
    }
    for (; !stack.empty(); stack.pop_back())
        if (stack.back() != "(")
            output.push_back(stack.back());
    return output;
}

void layoutPostfix(SplitExpression& e) {
    const size_t n = e.tokens.size();
    e.columns.assign(n, 0);
    e.rows.assign(n, 0);
    e.consumers.assign(n, -1);
    e.ports.assign(n, 0);
    // The tokens not yet taken as an input, the nearest last.
    std::vector<size_t> open;
    int32_t nextRow = 0;
    for (size_t k = 0; k < n; ++k) {
        const std::string& token = e.tokens[k];
        if (!isOperatorToken(token)) {
            e.rows[k] = nextRow++;
            open.push_back(k);
            continue;
        }
        const size_t inputs = token == "!" ? 1 : 2;
        for (size_t taken = 0; taken < inputs && !open.empty(); ++taken) {
            const size_t input = open.back();
            open.pop_back();
            e.consumers[input] = static_cast<int32_t>(k);
            // The nearer input is the right one (port 2), the farther the left one (port 1).
            e.ports[input] = inputs == 1 ? 0 : static_cast<int32_t>(2 - taken);
            e.columns[k] = std::max(e.columns[k], e.columns[input] + 1);
            e.rows[k] = e.rows[input];
        }
        open.push_back(k);
    }
}

SplitExpression splitExpression(std::string_view text) {
    SplitExpression expression;
    expression.tokens = toPostfix(tokenizeCondition(text));
    layoutPostfix(expression);
    return expression;
}
