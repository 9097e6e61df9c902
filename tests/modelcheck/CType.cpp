/*
 * Turns C declaration words and literals into a small record of kind, signedness and width, and
 * brings values into such a type as C would. The readers scalarType and literalType produce types,
 * promoted and common choose the type an operation works in, and convert fits a value to it.
 * Typedef names resolve recursively through the caller's map, so a chain ends at basic words or at
 * no type. Text that names no scalar gives an empty result, which callers must test for.
 */
#include "CType.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>

// Integers spell out their sign because plain char has a signedness that depends on the compiler.
// Width 64 is spelled long, which has 64 bits where the check runs.
std::string CType::spelling() const {
    if (floating)
        return bits == 32 ? "float" : "double";
    const std::string sign = isUnsigned ? "unsigned " : "signed ";
    switch (bits) {
    case 8:
        return sign + "char";
    case 16:
        return sign + "short";
    case 64:
        return sign + "long";
    default:
        return sign + "int";
    }
}

std::optional<CType> scalarType(const std::string& words,
                                const std::map<std::string, std::string>& typedefs) {
    static const std::set<std::string> ignored = {"const",    "static", "volatile",
                                                  "register", "extern", "auto"};
    std::istringstream in(words);
    bool sawUnsigned = false, sawSigned = false, sawChar = false, sawShort = false, sawInt = false;
    int longs = 0;
    bool sawFloat = false, sawDouble = false, sawEnum = false, any = false;
    std::optional<CType> named;
    for (std::string word; in >> word;) {
        if (ignored.count(word))
            continue;
        // The tag is looked up under a key such as "enum mode", so a typedef of the same name
        // cannot be taken for it. An unknown tag reads as int.
        if (sawEnum) { // the enumeration's tag
            sawEnum = false;
            const auto body = typedefs.find("enum " + word);
            named = body != typedefs.end() ? scalarType(body->second, typedefs) : CType::integer();
            any = true;
            continue;
        }
        any = true;
        if (word == "unsigned")
            sawUnsigned = true;
        else if (word == "signed")
            sawSigned = true;
        else if (word == "char")
            sawChar = true;
        else if (word == "short")
            sawShort = true;
        else if (word == "int")
            sawInt = true;
        else if (word == "long")
            ++longs;
        else if (word == "float")
            sawFloat = true;
        else if (word == "double")
            sawDouble = true;
        else if (word == "enum")
            sawEnum = true;
        else if (auto found = typedefs.find(word); found != typedefs.end() && !named) {
            // A typedef of a typedef is followed here. One that stands for "int *" fails on the
            // star and makes the whole declaration no scalar.
            named = scalarType(found->second, typedefs);
            if (!named)
                return std::nullopt;
        } else
            return std::nullopt;
    }
    // Empty text, or qualifiers alone as in "static const", name no type.
    if (!any)
        return std::nullopt;
    if (named)
        return named;
    if (sawDouble)
        return CType::doubleType(); // long double is read as double: the analyser's C has none
    if (sawFloat)
        return CType{true, false, 32};
    CType t;
    // Only the flags count, not the word order: "long unsigned int" gives unsigned 32 bits, "long
    // long" signed 64.
    t.isUnsigned = sawUnsigned;
    // The analysed target's long is as wide as its int; a long long is 64 bits.
    t.bits = sawChar ? 8 : sawShort ? 16 : longs > 1 ? 64 : 32;
    (void)sawSigned;
    (void)sawInt;
    return t;
}

CType promoted(CType t) {
    if (!t.floating && t.bits < 32)
        return CType::integer();
    return t;
}

CType common(CType a, CType b) {
    a = promoted(a);
    b = promoted(b);
    // A floating operand wins whatever the widths: a 64-bit integer with a float computes as
    // float.
    if (a.floating || b.floating) {
        if (a.floating && b.floating)
            return a.bits >= b.bits ? a : b;
        return a.floating ? a : b;
    }
    if (a == b)
        return a;
    if (a.isUnsigned == b.isUnsigned)
        return a.bits >= b.bits ? a : b;
    // With equal widths the unsigned type wins, so int -1 meets 1u as 4294967295. Unsigned 32 with
    // signed 64 gives signed 64.
    const CType& u = a.isUnsigned ? a : b;
    const CType& s = a.isUnsigned ? b : a;
    if (u.bits >= s.bits)
        return u;
    return s; // the signed type is wider and holds every value of the unsigned one
}

CValue convert(CValue v, CType t) {
    if (t.floating)
        return t.bits == 32 ? static_cast<CValue>(static_cast<float>(v))
                            : static_cast<CValue>(static_cast<double>(v));
    if (std::isnan(v) || std::isinf(v))
        return v; // no integer: the comparison shows it
    // Truncation must come before the wrap: -1.5 to unsigned char becomes -1, and adding 256 gives
    // 255. For signed char, 200 reaches 128, so 256 comes off and -56 remains.
    const CValue whole = std::trunc(v);
    const long double modulus = std::ldexp(1.0L, t.bits);
    long double wrapped = std::fmod(whole, modulus);
    if (wrapped < 0)
        wrapped += modulus;
    if (!t.isUnsigned && wrapped >= modulus / 2)
        wrapped -= modulus;
    return wrapped;
}

std::optional<CType> literalType(const std::string& raw) {
    std::string text;
    for (char c : raw)
        if (c != ' ')
            text += c;
    if (text.empty())
        return std::nullopt;
    size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (at >= text.size())
        return std::nullopt;
    const bool hex = text.compare(at, 2, "0x") == 0 || text.compare(at, 2, "0X") == 0;
    size_t end = text.size();
    std::string suffix;
    // F is a digit in hexadecimal, so 0xFF keeps both while 1.5f loses its suffix.
    while (end > at && std::string(hex ? "uUlL" : "uUlLfF").find(text[end - 1]) != std::string::npos)
        suffix.insert(suffix.begin(), text[--end]);
    const std::string body = text.substr(at, end - at);
    if (body.empty())
        return std::nullopt;
    // For the same reason the E of 0x1E is no exponent.
    const bool floating = !hex && body.find_first_of(".eE") != std::string::npos;
    if (floating || suffix.find_first_of("fF") != std::string::npos)
        return suffix.find_first_of("fF") != std::string::npos ? CType{true, false, 32} : CType::doubleType();
    CType t;
    t.isUnsigned = suffix.find_first_of("uU") != std::string::npos;
    t.bits = suffix.find_first_of("lL") != std::string::npos ? 64 : 32;
    // A decimal literal too large for int is long; a hexadecimal one may be unsigned first.
    const unsigned long long value = std::strtoull(body.c_str(), nullptr, 0);
    // 2147483648 becomes signed 64 bits, 0x80000000 unsigned 32. The sign was skipped above, so
    // -2147483648 is 64 bits too, as in C, where the minus is an operator applied to the literal.
    if (t.bits == 32 && !t.isUnsigned && value > 0x7fffffffULL)
        t = hex && value <= 0xffffffffULL ? CType{false, true, 32} : CType{false, false, 64};
    else if (t.bits == 32 && t.isUnsigned && value > 0xffffffffULL)
        t.bits = 64;
    return t;
}
