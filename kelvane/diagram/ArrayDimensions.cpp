/*
 * Turns an array type into bracketed text by recursing through its element types. arrayDimensions
 * asks dimensionValue to work out each dimension as a number; where that gives none, or a count
 * outside 1 to INT32_MAX, the dimension's source text is printed instead, so expressions it cannot
 * fold still come through.
 */
#include "diagram/ArrayDimensions.h"

#include "expressions/KoBinaryOperators.h"
#include "expressions/KoCste.h"
#include "expressions/KoExpression.h"
#include "model/KoLtdArray.h"
#include "model/KoQualifiedType.h"

#include <cstdint>
#include <optional>
#include <sstream>

namespace {

// The value of a dimension that is a constant expression of integers, such as "(SEGMENTS+1)" of a constant
// identifier: the converter reads numbers, never the names the prepared sources give their constants. None
// for anything else, or a value no array has.
std::optional<int64_t> dimensionValue(KoExpression* expression, int depth = 0) {
    // Past 64 levels the folding gives up, which bounds the recursion; the dimension is then
    // printed as source.
    if (!expression || depth > 64)
        return std::nullopt;
    if (isKind<KoCste>(expression))
        return static_cast<KoCste*>(expression)->value();
    if (!isKind<KoBinary>(expression))
        return std::nullopt;
    auto* binary = static_cast<KoBinary*>(expression);
    const std::optional<int64_t> l = dimensionValue(binary->left(), depth + 1);
    const std::optional<int64_t> r = dimensionValue(binary->right(), depth + 1);
    if (!l || !r)
        return std::nullopt;
    // With both operands in 32-bit range, the sum, difference and product below fit int64_t. A
    // larger result is still returned, but an operator above it refuses it as an operand.
    constexpr int64_t largest = INT32_MAX;
    if (*l < -largest || *l > largest || *r < -largest || *r > largest)
        return std::nullopt;
    if (isKind<KoAdd>(expression))
        return *l + *r;
    if (isKind<KoMinus>(expression))
        return *l - *r;
    if (isKind<KoMult>(expression))
        return *l * *r;
    if ((isKind<KoDiv>(expression) || isKind<KoModulo>(expression)) && *r != 0)
        return isKind<KoDiv>(expression) ? *l / *r : *l % *r;
    // The largest case, 2147483647 shifted left by 30, stays below 2^61.
    if ((isKind<KoLShift>(expression) || isKind<KoRShift>(expression)) && *l >= 0 && *r >= 0 && *r < 31)
        return isKind<KoLShift>(expression) ? *l << *r : *l >> *r;
    return std::nullopt;
}

} // namespace

std::string arrayDimensions(const KoType* type) {
    if (type && isKind<KoQualifiedType>(type))
        return arrayDimensions(static_cast<const KoQualifiedType*>(type)->type());
    if (!type || !isKind<KoLtdArray>(type))
        return std::string();
    const auto* array = static_cast<const KoLtdArray*>(type);
    SourceText dimension;
    const std::optional<int64_t> count = dimensionValue(array->dimension());
    if (count && *count > 0 && *count <= INT32_MAX)
        dimension << *count;
    else if (array->dimension())
        array->dimension()->printSource(dimension);
    // The outermost type holds the last dimension: for m[2][3] the element type gives "[2]", then
    // "[3]" follows.
    return arrayDimensions(array->elementType()) + "[" + dimension.str() + "]";
}
