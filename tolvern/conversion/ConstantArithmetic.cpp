/*
 * Folds C constants as long double values, each with a flag that tells an integer from a double.
 * Text enters through constantNumber, appliedOperator combines two numbers and passes its results
 * through heldByTheTarget, and the text functions write a number out again. An empty optional
 * means there is no number to give, so it must be tested before use.
 */
#include "conversion/ConstantArithmetic.h"

#include "conversion/ConstantText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::optional<ConstantNumber> constantNumber(std::string_view text) {
    const std::optional<std::string> value = constantValue(text);
    if (!value)
        return std::nullopt;
    // constantValue has already turned hexadecimal into decimal, so an E here is an exponent: 0x1E
    // arrives as "30" and counts as an integer.
    return ConstantNumber{std::strtold(value->c_str(), nullptr), value->find_first_of(".eE") == std::string::npos};
}

std::optional<ConstantNumber> heldByTheTarget(const ConstantNumber& n) {
    // The bounds join the ranges of int and unsigned int; a double passes unchecked.
    if (n.integer && (n.value < -2147483648.0L || n.value > 4294967295.0L))
        return std::nullopt;
    return n;
}

std::optional<ConstantNumber> appliedOperator(const ConstantNumber& a, std::string_view op, const ConstantNumber& b) {
    const bool integer = a.integer && b.integer;
    if (op == "+")
        return heldByTheTarget({a.value + b.value, integer});
    if (op == "-")
        return heldByTheTarget({a.value - b.value, integer});
    if (op == "*")
        return heldByTheTarget({a.value * b.value, integer});
    if (op == "/") {
        if (b.value == 0)
            return std::nullopt;
        const long double q = a.value / b.value;
        // For integers -7 / 2 gives -3.5, cut to -3.
        return heldByTheTarget({integer ? std::trunc(q) : q, integer});
    }
    if (!integer)
        return std::nullopt;
    const long long x = static_cast<long long>(a.value), y = static_cast<long long>(b.value);
    if (op == "%")
        return y == 0 ? std::nullopt : heldByTheTarget({static_cast<long double>(x % y), true});
    if (op == "<<" || op == ">>") {
        // With the count limited to 31, 3 << 31 is computed in 64 bits as 6442450944 and then
        // refused by heldByTheTarget.
        if (y < 0 || y > 31 || (op == "<<" && x < 0))
            return std::nullopt;
        return heldByTheTarget({static_cast<long double>(op == "<<" ? x << y : x >> y), true});
    }
    if (op == "&")
        return heldByTheTarget({static_cast<long double>(x & y), true});
    if (op == "|")
        return heldByTheTarget({static_cast<long double>(x | y), true});
    if (op == "^")
        return heldByTheTarget({static_cast<long double>(x ^ y), true});
    return std::nullopt;
}

std::string constantNumberText(const ConstantNumber& n) {
    if (n.integer)
        return std::to_string(static_cast<long long>(n.value));
    char digits[40];
    // Seventeen significant digits are enough to read the same double back.
    std::snprintf(digits, sizeof digits, "%.17g", static_cast<double>(n.value));
    return digits;
}

std::optional<std::pair<long long, long long>> integerTypeRange(const std::string& dataType) {
    if (dataType == "int8")
        return std::make_pair(-128LL, 127LL);
    if (dataType == "uint8")
        return std::make_pair(0LL, 255LL);
    if (dataType == "int16")
        return std::make_pair(-32768LL, 32767LL);
    if (dataType == "uint16")
        return std::make_pair(0LL, 65535LL);
    if (dataType == "int32")
        return std::make_pair(-2147483648LL, 2147483647LL);
    if (dataType == "uint32")
        return std::make_pair(0LL, 4294967295LL);
    return std::nullopt;
}

std::optional<std::string> storedNumberText(long double value, const std::string& dataType) {
    if (dataType == "single")
        return constantNumberText({static_cast<float>(value), false});
    if (const auto range = integerTypeRange(dataType))
        return constantNumberText({convertedToIntegerType(value, *range), true});
    return std::nullopt;
}

long double convertedToIntegerType(long double value, const std::pair<long long, long long>& range) {
    const long double span = static_cast<long double>(range.second) - static_cast<long double>(range.first) + 1;
    // Counts from the lower bound of the range: 70000 in int16 gives fmod(102768, 65536) = 37232,
    // and adding -32768 back gives 4464.
    long double wrapped = std::fmod(std::trunc(value) - static_cast<long double>(range.first), span);
    // fmod keeps the sign of its first operand: -1 in uint8 leaves -1, which becomes 255 here.
    if (wrapped < 0)
        wrapped += span;
    return wrapped + static_cast<long double>(range.first);
}
