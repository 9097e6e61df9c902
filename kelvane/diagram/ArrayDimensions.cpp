#include "diagram/ArrayDimensions.h"

#include "expressions/KoExpression.h"
#include "model/KoLtdArray.h"
#include "model/KoQualifiedType.h"

#include <sstream>

std::string arrayDimensions(const KoType* type) {
    if (type && isKind<KoQualifiedType>(type))
        return arrayDimensions(static_cast<const KoQualifiedType*>(type)->type());
    if (!type || !isKind<KoLtdArray>(type))
        return std::string();
    const auto* array = static_cast<const KoLtdArray*>(type);
    std::ostringstream dimension;
    if (array->dimension())
        array->dimension()->printSource(dimension);
    return arrayDimensions(array->elementType()) + "[" + dimension.str() + "]";
}
