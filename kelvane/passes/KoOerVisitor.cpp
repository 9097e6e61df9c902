/*
 * Turns products and quotients of unsigned variables into shifts. Each visit asks variableType for
 * the operand's underlying type, gets a width from it and an exponent from the constant, and
 * leaves the node alone when either is missing. Replacement nodes are built from a clone of the
 * operand and put in place by replace, which alone touches the tree, the modified flag and the
 * counter. Replaced nodes wait in the visitor, so it must outlive the walk that feeds it.
 */
#include "passes/KoOerVisitor.h"

#include "common/RunContext.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallField.h"
#include "expressions/KoCallVar.h"
#include "expressions/KoCste.h"
#include "expressions/KoDiv.h"
#include "expressions/KoLShift.h"
#include "expressions/KoMult.h"
#include "expressions/KoRShift.h"
#include "model/KoBasicType.h"
#include "model/KoDef.h"
#include "model/KoField.h"
#include "model/KoLtdArray.h"
#include "model/KoQualifiedType.h"
#include "model/KoStructure.h"
#include "model/KoTaggedType.h"
#include "model/KoType.h"
#include "model/KoUnion.h"
#include "passes/IntegerConstant.h"
#include "passes/KoProfiler.h"

#include <optional>

namespace {

// Peels wrappers until a basic type, structure or union is reached; any other type, or a broken
// chain, gives null and so blocks the rewrite. Arrays lose all dimensions at once.
KoType* unwrap(KoType* type) {
    while (type) {
        if (isKind<KoBasicType>(type) || isKind<KoStructure>(type) || isKind<KoUnion>(type))
            return type;
        if (isKind<KoQualifiedType>(type))
            type = static_cast<KoQualifiedType*>(type)->type();
        else if (isKind<KoLtdArray>(type))
            type = static_cast<KoLtdArray*>(type)->elementType();
        else if (isKind<KoTaggedType>(type))
            type = static_cast<KoTaggedType*>(type)->type();
        else
            return nullptr;
    }
    return nullptr;
}

// The bit width of the three unsigned types the pass rewrites, else 0.
int unsignedWidth(KoType* type) {
    if (!type)
        return 0;
    const KoBuiltInTypes& builtIn = type->program().types();
    if (KoType::isBasicType(type, builtIn.unsignedCharType))
        return 8;
    if (KoType::isBasicType(type, builtIn.unsignedShortType))
        return 16;
    if (KoType::isBasicType(type, builtIn.unsignedLongType))
        return 32;
    return 0;
}

// The divisor or factor, when it is an int constant: another type would change the product's type.
std::optional<uint32_t> intFactor(KoExpression* expression) {
    std::optional<IntegerConstant> constant = integerConstant(expression);
    // An unsigned constant is refused because c * 4u is unsigned int, while c << 2 would be int.
    if (!constant || constant->isUnsigned)
        return std::nullopt;
    return constant->bits;
}

} // namespace

// A value of 8 gives 3. Zero matches once the bit is shifted out, so with a limit of 32 it gives
// 32; callers with that limit must exclude zero first.
int powerOfTwoExponent(uint32_t value, int limit) {
    uint32_t power = 1;
    int exponent = 0;
    while (power != value && exponent < limit) {
        ++exponent;
        power <<= 1;
    }
    return power == value ? exponent : -1;
}

KoOerVisitor::~KoOerVisitor() {
    for (size_t n = replaced_.entries(); n > 0; --n)
        delete replaced_.removeFirst();
}

KoType* KoOerVisitor::variableType(KoExpression* reference) {
    if (!reference)
        return nullptr;
    if (isKind<KoCallVar>(reference)) {
        KoDef* definition = static_cast<KoCallVar*>(reference)->definition();
        return definition ? unwrap(definition->getType()) : nullptr;
    }
    // The base's type already has its arrays stripped, so a[i][j] resolves to the same element
    // type as a.
    if (isKind<KoCallAddress>(reference))
        return variableType(static_cast<KoCallAddress*>(reference)->baseExpression());
    if (isKind<KoCallField>(reference)) {
        auto* access = static_cast<KoCallField*>(reference);
        KoType* holder = variableType(access->structureExpression());
        const RWTPtrDlist<KoField>* fields = nullptr;
        if (holder && isKind<KoStructure>(holder))
            fields = &static_cast<KoStructure*>(holder)->fields();
        else if (holder && isKind<KoUnion>(holder))
            fields = &static_cast<KoUnion*>(holder)->fields();
        if (!fields)
            return nullptr;
        for (KoField* field : *fields)
            if (field->name() == access->fieldName())
                return unwrap(field->type());
    }
    return nullptr;
}

bool KoOerVisitor::replace(KoExpression* node, KoExpression* replacement) {
    // replaceWith's outcome is read from the replacement itself: without parent or container it
    // was not placed, and nothing is counted.
    node->replaceWith(replacement);
    // A replacement that found its place has a holder now.
    if (!replacement->parent() && !replacement->container()) {
        delete replacement;
        return false;
    }
    replaced_.append(node);
    pass_.setModified(1);
    ++context_.counts.shiftRewrites;
    return true;
}

void KoOerVisitor::visitKoMult(KoMult* node) {
    KoExpression* left = node->left();
    KoExpression* right = node->right();
    // Only the local pointers are swapped, so 4 * c is handled like c * 4; the node itself keeps
    // its operand order.
    if (left && right && isKind<KoCste>(left) && isKind<KoCall>(right))
        std::swap(left, right);
    if (!left || !right || !isKind<KoCall>(left) || !isKind<KoCste>(right))
        return;
    const int width = unsignedWidth(variableType(left));
    std::optional<uint32_t> factor = intFactor(right);
    if (width == 0 || !factor)
        return;
    // Width 8 gives limit 5, so factors 1 to 16 are rewritten. A factor of 32 returns exponent 5,
    // equal to the limit, and is refused below.
    const int limit = width / 2 + 1;
    const int exponent = powerOfTwoExponent(*factor, limit);
    if (exponent < 0 || exponent >= limit)
        return;
    replace(node, new KoLShift(node->program(), left->clone(), new KoCste(node->program(), exponent)));
}

void KoOerVisitor::visitKoDiv(KoDiv* node) {
    KoExpression* left = node->left();
    KoExpression* right = node->right();
    if (!left || !right || !isKind<KoCall>(left) || !isKind<KoCste>(right))
        return;
    const int width = unsignedWidth(variableType(left));
    std::optional<uint32_t> divisor = intFactor(right);
    // A division by zero stays the program's own fault, not a silent 0.
    if (width == 0 || !divisor || *divisor == 0)
        return;
    // With zero excluded above, the exponent is at most 31, so a 32-bit operand always takes the
    // shift branch.
    const int exponent = powerOfTwoExponent(*divisor, 32);
    if (exponent < 0)
        return;
    // For an 8-bit operand, c / 128 becomes c >> 7, while c / 256 has exponent 8 and becomes 0.
    if (exponent >= width)
        replace(node, new KoCste(node->program(), 0));
    else
        replace(node, new KoRShift(node->program(), left->clone(), new KoCste(node->program(), exponent)));
}
