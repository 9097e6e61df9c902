/*
 * Looks up type and rounding names and converts numbers into the type found. Both lookups answer
 * nothing for a name outside their tables, so the caller decides whether that means a default or
 * an error. convertTo rounds an integer's fraction first and fits the whole number to the range
 * afterwards.
 */
#include "ModelDataType.h"

#include <cmath>
#include <map>

std::string ModelDataType::name() const {
    switch (kind) {
    case Kind::Double:
        return "double";
    case Kind::Single:
        return "single";
    case Kind::Boolean:
        return "boolean";
    case Kind::Integer:
        break;
    }
    return (isUnsigned ? "uint" : "int") + std::to_string(bits);
}

std::optional<ModelDataType> dataTypeNamed(const std::string& name) {
    using K = ModelDataType::Kind;
    // Equality compares bits and signedness too, so a boolean built by hand with other values than
    // these 8 unsigned bits would not equal the one found here.
    static const std::map<std::string, ModelDataType> types = {
        {"double", {K::Double, 64, false}},  {"single", {K::Single, 32, false}},
        {"boolean", {K::Boolean, 8, true}},  {"int8", {K::Integer, 8, false}},
        {"uint8", {K::Integer, 8, true}},    {"int16", {K::Integer, 16, false}},
        {"uint16", {K::Integer, 16, true}},  {"int32", {K::Integer, 32, false}},
        {"uint32", {K::Integer, 32, true}}};
    const auto found = types.find(name);
    return found == types.end() ? std::nullopt : std::optional<ModelDataType>(found->second);
}

std::optional<Rounding> roundingNamed(const std::string& name) {
    static const std::map<std::string, Rounding> methods = {
        {"Zero", Rounding::Zero},       {"Simplest", Rounding::Zero},   {"Floor", Rounding::Floor},
        {"Ceiling", Rounding::Ceiling}, {"Nearest", Rounding::Nearest}, {"Round", Rounding::Round},
        {"Convergent", Rounding::Convergent}};
    const auto found = methods.find(name);
    return found == methods.end() ? std::nullopt : std::optional<Rounding>(found->second);
}

long double convertTo(long double v, const ModelDataType& type, Rounding rounding, bool saturate) {
    switch (type.kind) {
    case ModelDataType::Kind::Double:
        return static_cast<double>(v);
    case ModelDataType::Kind::Single:
        return static_cast<float>(v);
    case ModelDataType::Kind::Boolean:
        return v != 0 ? 1 : 0;
    case ModelDataType::Kind::Integer:
        break;
    }
    // NaN has to leave before the range step: fmax and fmin drop a NaN operand and would turn it
    // into a limit of the type.
    if (std::isnan(v))
        return 0;
    long double whole = v;
    switch (rounding) {
    case Rounding::Zero:
        whole = std::trunc(v);
        break;
    case Rounding::Floor:
        whole = std::floor(v);
        break;
    case Rounding::Ceiling:
        whole = std::ceil(v);
        break;
    case Rounding::Nearest: // ties toward plus infinity
        whole = std::floor(v + 0.5L);
        break;
    case Rounding::Round: // ties away from zero
        whole = std::round(v);
        break;
    case Rounding::Convergent: // ties to even
        whole = std::nearbyint(v);
        break;
    }
    // For 8 bits the modulus is 256, which gives 0 to 255 unsigned and -128 to 127 signed.
    const long double modulus = std::ldexp(1.0L, type.bits);
    const long double lowest = type.isUnsigned ? 0 : -modulus / 2;
    const long double highest = (type.isUnsigned ? modulus : modulus / 2) - 1;
    // An infinity is clamped even where the block wraps, since fmod of an infinity is NaN.
    if (saturate || std::isinf(whole))
        return std::fmin(std::fmax(whole, lowest), highest);
    // fmod keeps the sign of its first operand, hence the two corrections. For int8, 200 stays
    // 200, exceeds 127 and becomes -56; -200 is raised to 56 and fits.
    long double wrapped = std::fmod(whole, modulus);
    if (wrapped < 0)
        wrapped += modulus;
    if (wrapped > highest)
        wrapped -= modulus;
    return wrapped;
}
