/*
 * Splits a condition into operators and operands, puts them in postfix order and lays them out as
 * a small graph of columns, rows and ports. splitExpression runs the steps in the order they
 * depend on: tokenizeCondition asks AtomicSpans where an operator may cut, toPostfix resolves
 * parentheses and precedence, and layoutPostfix evaluates the postfix order with a stack of open
 * tokens. Comparison and logical operators become tokens, while arithmetic stays as text inside
 * the operands. Malformed text gives a partial layout, not an error.
 */
#include "ExpressionSplitter.h"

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
// calls, subscripts and conditional sub-expressions.
class AtomicSpans {
public:
    explicit AtomicSpans(std::string_view text) : text_(text), literal_(text.size()), atomic_(text.size()) {
        // Literals come first because the bracket searches skip them: in f(')') the quoted
        // parenthesis closes nothing.
        markLiterals();
        for (size_t i = 0; i < text_.size(); ++i) {
            if (literal_[i] || atomic_[i])
                continue;
            // A parenthesis right after an identifier character opens an argument list, so
            // f(a<b)<c is cut only at the second "<". After a blank or an operator it opens a
            // group instead.
            if (text_[i] == '(' && i > 0 && isIdentifierChar(text_[i - 1]))
                mark(i, closing(i, '(', ')'));
            else if (text_[i] == '[')
                mark(i, closing(i, '[', ']'));
        }
        for (size_t i = 0; i < text_.size(); ++i)
            if (text_[i] == '?' && !literal_[i] && !atomic_[i]) {
                // A conditional turns its surrounding group into one operand, or the whole text
                // when no group holds it: in (a<b?c:d)<e only the last "<" cuts.
                const size_t open = enclosingParenthesis(i);
                if (open == text_.size())
                    mark(0, text_.size() - 1);
                else
                    mark(open, closing(open, '(', ')'));
            }
    }

    bool operator[](size_t i) const { return atomic_[i]; }

private:
    void markLiterals() {
        for (size_t i = 0; i < text_.size(); ++i) {
            const char quote = text_[i];
            if (quote != '\'' && quote != '"')
                continue;
            size_t end = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal.
            while (end < text_.size() && text_[end] != quote)
                end += text_[end] == '\\' ? 2 : 1;
            // An unclosed quote moves `end` past the text; the literal then runs to the last
            // character.
            end = std::min(end, text_.size() - 1);
            std::fill(literal_.begin() + static_cast<long>(i), literal_.begin() + static_cast<long>(end) + 1,
                      true);
            mark(i, end);
            // Continues after the closing quote, which would otherwise open a new literal.
            i = end;
        }
    }

    // The position that closes the bracket opened at `open`; the last position when it is never closed.
    size_t closing(size_t open, char opener, char closer) const {
        int depth = 0;
        for (size_t j = open; j < text_.size(); ++j) {
            if (literal_[j])
                continue;
            depth += text_[j] == opener ? 1 : text_[j] == closer ? -1 : 0;
            if (depth == 0)
                return j;
        }
        return text_.size() - 1;
    }

    // The "(" of the innermost group that holds position `at`; text size when no group holds it.
    size_t enclosingParenthesis(size_t at) const {
        // Walking backwards, closed groups cancel out: from the "?" in ((a)?b:c) the count goes to
        // -1 and back to 0 over "(a)", then reaches 1 at the outer "(".
        int count = 0;
        for (size_t j = at; j-- > 0;) {
            if (literal_[j])
                continue;
            count += text_[j] == '(' ? 1 : text_[j] == ')' ? -1 : 0;
            if (count == 1)
                return j;
        }
        return text_.size();
    }

    void mark(size_t first, size_t last) {
        std::fill(atomic_.begin() + static_cast<long>(first), atomic_.begin() + static_cast<long>(last) + 1,
                  true);
    }

    std::string_view text_;
    std::vector<bool> literal_;
    std::vector<bool> atomic_;
};

// Length of the operator token at `pos`, 0 when none starts there.
size_t operatorLength(std::string_view text, size_t pos) {
    const std::string_view rest = text.substr(pos);
    // Shifts and member arrows are arithmetic, part of an operand.
    const char c = rest.front();
    // The first tests refuse the start of a shift, the last one its second character. They must
    // precede the list of two-character operators, or the end of ">>=" would be taken for ">=".
    if (rest.starts_with("<<") || rest.starts_with(">>") ||
        ((c == '<' || c == '>') && pos > 0 && text[pos - 1] == c))
        return 0;
    if (rest.front() == '>' && pos > 0 && text[pos - 1] == '-')
        return 0;
    // Longer operators are tried first; otherwise "<=" would be read as "<" and leave "=" to the
    // next operand.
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
void mergeOperands(std::vector<std::string>& tokens) {
    // For (a+b)*c<d the tokens "(", "a+b", ")" become "(a+b)", which then joins "*c" to give
    // "(a+b)*c", "<", "d". Each merge shifts the positions behind it, so the scan starts over.
    // Parentheses around an operator, as in (a<b), stay separate tokens.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t k = 0; k + 1 < tokens.size(); ++k) {
            if (!isOperand(tokens[k]))
                continue;
            if (k > 0 && tokens[k - 1] == "(" && tokens[k + 1] == ")") {
                tokens[k - 1] = "(" + tokens[k] + ")";
                tokens.erase(tokens.begin() + static_cast<long>(k),
                             tokens.begin() + static_cast<long>(k) + 2);
                changed = true;
                break;
            }
            if (isOperand(tokens[k + 1])) {
                tokens[k] += tokens[k + 1];
                tokens.erase(tokens.begin() + static_cast<long>(k) + 1);
                changed = true;
                break;
            }
        }
    }
}

} // namespace

int32_t operatorPrecedence(std::string_view token) {
    // Larger values bind tighter. The value -100 is how isOperatorToken recognises an operand or a
    // parenthesis, so no operator may have it.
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
        // The character at `pos` is known to start no operator and is taken untested, so every
        // round moves on. Blanks between two operators give an empty operand, which is dropped.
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
            // Removes the matching "("; a ")" without a partner has no other effect than emptying
            // the stack.
            if (!stack.empty())
                stack.pop_back();
        } else if (isOperatorToken(token)) {
            // Only a strictly tighter operator is moved out: !a==b gives a ! b ==. Equal ones stay
            // stacked, so that !!a gives a ! ! and a&&b&&c gives a b c && &&.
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
    // A "(" that was never closed is left out of the result.
    for (; !stack.empty(); stack.pop_back())
        if (stack.back() != "(")
            output.push_back(stack.back());
    return output;
}

void layoutPostfix(SplitExpression& e) {
    // For a<b&&c the tokens are a b < c &&. The operands get rows 0, 1 and 2 in column 0, "<" gets
    // column 1 and "&&" column 2, both in row 0. The consumers are 2, 2, 4, 4 and -1, where -1
    // marks a token that nothing takes, here the final result.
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
        // An operator that finds too few open tokens takes those there are, so an incomplete
        // condition cannot pop an empty stack.
        for (size_t taken = 0; taken < inputs && !open.empty(); ++taken) {
            const size_t input = open.back();
            open.pop_back();
            e.consumers[input] = static_cast<int32_t>(k);
            // The nearer input is the right one (port 2), the farther the left one (port 1).
            e.ports[input] = inputs == 1 ? 0 : static_cast<int32_t>(2 - taken);
            e.columns[k] = std::max(e.columns[k], e.columns[input] + 1);
            // The left input is taken last and overwrites the row, so a binary operator stands
            // level with its left input.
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
