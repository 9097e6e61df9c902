/*
 * Computes the value of a constant expression with a recursive-descent parser that evaluates as it
 * reads and builds no tree. constantExpressionValue makes one Parser per text; parse starts at the
 * loosest operators, binary goes down one precedence level per call, and unary reads signs,
 * parentheses, numbers and enumerators. The methods share the position at_, which only moves
 * forward. An empty optional means no value and is passed straight up.
 */
#include "reading/ConstantExpression.h"

#include "conversion/ConstantArithmetic.h"

#include <cctype>
#include <cmath>

namespace {

class Parser {
public:
    Parser(std::string_view text, const EnumeratorTable& enumerators) : text_(text), enumerators_(enumerators) {}

    std::optional<ConstantNumber> parse() {
        std::optional<ConstantNumber> v = binary(0);
        skipSpace();
        // Text left over after a complete expression, as in `1 2`, leaves the whole without a
        // value.
        if (!v || at_ != text_.size())
            return std::nullopt;
        return v;
    }

private:
    // Levels from the loosest: | ^ & (<< >>) (+ -) (* / %).
    static int levelOf(std::string_view op) {
        if (op == "|")
            return 0;
        if (op == "^")
            return 1;
        if (op == "&")
            return 2;
        if (op == "<<" || op == ">>")
            return 3;
        if (op == "+" || op == "-")
            return 4;
        return 5;
    }

    // Operands are read one level tighter and folded from the left, so `10 - 4 - 3` is 6, then 3.
    // In `1 + 2 * 3` level 4 gets 6 as its right operand, because level 5 has already taken the
    // `*`.
    std::optional<ConstantNumber> binary(int level) {
        if (level > 5)
            return unary();
        std::optional<ConstantNumber> left = binary(level + 1);
        for (;;) {
            if (!left)
                return std::nullopt;
            const std::string_view op = peekOperator();
            // An operator of another level stays unread for the caller that handles it.
            if (op.empty() || levelOf(op) != level)
                return left;
            at_ += op.size();
            const std::optional<ConstantNumber> right = binary(level + 1);
            if (!right)
                return std::nullopt;
            left = appliedOperator(*left, op, *right);
        }
    }

    std::optional<ConstantNumber> unary() {
        skipSpace();
        if (at_ < text_.size() && (text_[at_] == '-' || text_[at_] == '+' || text_[at_] == '~')) {
            const char op = text_[at_++];
            std::optional<ConstantNumber> v = unary();
            if (!v || (op == '~' && !v->integer))
                return std::nullopt;
            // `~` is worked out arithmetically as -v - 1: ~5 is -6.
            if (op == '-')
                v->value = -v->value;
            else if (op == '~')
                v->value = -v->value - 1;
            return heldByTheTarget(*v);
        }
        if (at_ < text_.size() && text_[at_] == '(') {
            ++at_;
            std::optional<ConstantNumber> v = binary(0);
            skipSpace();
            if (!v || at_ >= text_.size() || text_[at_] != ')')
                return std::nullopt;
            ++at_;
            return v;
        }
        const size_t start = at_;
        // The quote and backslash let a character constant such as '\n' come in as one token.
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_' ||
                                      text_[at_] == '.' || text_[at_] == '\'' || text_[at_] == '\\'))
            ++at_;
        // An exponent's sign belongs to the number: 1e-3.
        while (at_ > start && at_ + 1 < text_.size() && (text_[at_ - 1] == 'e' || text_[at_ - 1] == 'E') &&
               (text_[at_] == '-' || text_[at_] == '+') && std::isdigit(static_cast<unsigned char>(text_[start]))) {
            // The token must begin with a digit, so in `size-3` the minus stays an operator.
            ++at_;
            while (at_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[at_])))
                ++at_;
        }
        const std::string token(text_.substr(start, at_ - start));
        if (token.empty())
            return std::nullopt;
        std::optional<ConstantNumber> value = constantNumber(token);
        // Only a token that is no number itself is looked up as an enumerator.
        if (!value)
            if (const auto enumerator = enumerators_.find(token); enumerator != enumerators_.end())
                value = constantNumber(enumerator->second);
        return value ? heldByTheTarget(*value) : std::nullopt;
    }

    std::string_view peekOperator() {
        skipSpace();
        if (at_ >= text_.size())
            return {};
        const std::string_view rest = text_.substr(at_);
        // A lone `<` or `>` gives no operator, so parse finds text left over and fails.
        for (std::string_view op : {"<<", ">>"})
            if (rest.substr(0, 2) == op)
                return op;
        if (std::string_view("+-*/%&|^").find(rest[0]) != std::string_view::npos)
            return rest.substr(0, 1);
        return {};
    }

    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }

    std::string_view text_;
    const EnumeratorTable& enumerators_;
    size_t at_ = 0;
};

} // namespace

std::optional<std::string> constantExpressionValue(std::string_view text, const EnumeratorTable& enumerators) {
    const std::optional<ConstantNumber> v = Parser(text, enumerators).parse();
    // An infinite or NaN result gives no value.
    if (!v || !std::isfinite(static_cast<double>(v->value)))
        return std::nullopt;
    return constantNumberText(*v);
}
