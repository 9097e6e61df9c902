#include "reading/ConstantExpression.h"

#include "conversion/ConstantText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// An integer (computed in 64 bits, then held to the target's 32-bit range) or a double.
struct Value {
    long double number = 0;
    bool integer = true;
};

class Parser {
public:
    Parser(std::string_view text, const EnumeratorTable& enumerators) : text_(text), enumerators_(enumerators) {}

    std::optional<Value> parse() {
        std::optional<Value> v = binary(0);
        skipSpace();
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

    std::optional<Value> binary(int level) {
        if (level > 5)
            return unary();
        std::optional<Value> left = binary(level + 1);
        for (;;) {
            if (!left)
                return std::nullopt;
            const std::string_view op = peekOperator();
            if (op.empty() || levelOf(op) != level)
                return left;
            at_ += op.size();
            const std::optional<Value> right = binary(level + 1);
            if (!right)
                return std::nullopt;
            left = apply(*left, op, *right);
        }
    }

    std::optional<Value> unary() {
        skipSpace();
        if (at_ < text_.size() && (text_[at_] == '-' || text_[at_] == '+' || text_[at_] == '~')) {
            const char op = text_[at_++];
            std::optional<Value> v = unary();
            if (!v || (op == '~' && !v->integer))
                return std::nullopt;
            if (op == '-')
                v->number = -v->number;
            else if (op == '~')
                v->number = -v->number - 1;
            return held(*v);
        }
        if (at_ < text_.size() && text_[at_] == '(') {
            ++at_;
            std::optional<Value> v = binary(0);
            skipSpace();
            if (!v || at_ >= text_.size() || text_[at_] != ')')
                return std::nullopt;
            ++at_;
            return v;
        }
        const size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_' ||
                                      text_[at_] == '.' || text_[at_] == '\'' || text_[at_] == '\\'))
            ++at_;
        // An exponent's sign belongs to the number: 1e-3.
        while (at_ > start && at_ + 1 < text_.size() && (text_[at_ - 1] == 'e' || text_[at_ - 1] == 'E') &&
               (text_[at_] == '-' || text_[at_] == '+') && std::isdigit(static_cast<unsigned char>(text_[start]))) {
            ++at_;
            while (at_ < text_.size() && std::isalnum(static_cast<unsigned char>(text_[at_])))
                ++at_;
        }
        const std::string token(text_.substr(start, at_ - start));
        if (token.empty())
            return std::nullopt;
        std::optional<std::string> value = constantValue(token);
        if (!value)
            if (const auto enumerator = enumerators_.find(token); enumerator != enumerators_.end())
                value = enumerator->second;
        if (!value)
            return std::nullopt;
        const bool integer = value->find_first_of(".eE") == std::string::npos;
        return held(Value{std::strtold(value->c_str(), nullptr), integer});
    }

    static std::optional<Value> apply(Value a, std::string_view op, Value b) {
        const bool integer = a.integer && b.integer;
        if (op == "+")
            return held({a.number + b.number, integer});
        if (op == "-")
            return held({a.number - b.number, integer});
        if (op == "*")
            return held({a.number * b.number, integer});
        if (op == "/") {
            if (b.number == 0)
                return std::nullopt;
            const long double q = a.number / b.number;
            return held({integer ? std::trunc(q) : q, integer});
        }
        if (!integer)
            return std::nullopt;
        const long long x = static_cast<long long>(a.number), y = static_cast<long long>(b.number);
        if (op == "%")
            return y == 0 ? std::nullopt : held({static_cast<long double>(x % y), true});
        if (op == "<<" || op == ">>") {
            if (y < 0 || y > 31 || (op == "<<" && x < 0))
                return std::nullopt;
            return held({static_cast<long double>(op == "<<" ? x << y : x >> y), true});
        }
        if (op == "&")
            return held({static_cast<long double>(x & y), true});
        if (op == "|")
            return held({static_cast<long double>(x | y), true});
        return held({static_cast<long double>(x ^ y), true});
    }

    // An integer beyond what the target's int and unsigned int hold is left to C's rules the model has
    // none of.
    static std::optional<Value> held(Value v) {
        if (v.integer && (v.number < -2147483648.0L || v.number > 4294967295.0L))
            return std::nullopt;
        return v;
    }

    std::string_view peekOperator() {
        skipSpace();
        if (at_ >= text_.size())
            return {};
        const std::string_view rest = text_.substr(at_);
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
    const std::optional<Value> v = Parser(text, enumerators).parse();
    if (!v || !std::isfinite(static_cast<double>(v->number)))
        return std::nullopt;
    if (v->integer)
        return std::to_string(static_cast<long long>(v->number));
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.17g", static_cast<double>(v->number));
    return std::string(digits);
}
