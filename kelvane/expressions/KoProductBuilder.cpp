/*
 * Turns a * or / chain into a KoProduct, starting at exponent 1, then walks the installed product
 * so that chains kept as single factors, as in u/(v*w), are reached too.
 */
#include "expressions/KoProductBuilder.h"

#include "expressions/FormBuilding.h"
#include "expressions/KoBinary.h"
#include "expressions/KoProduct.h"

bool KoProductBuilder::enterOperator(KoBinary* operation) {
    if (!isKind<KoMult>(operation) && !isKind<KoDiv>(operation))
        return false;
    auto* product = new KoProduct(operation->program());
    product->addTerm(operation, 1);
    if (installForm(operation, product)) {
        walk(product);
        return false;
    }
    return true;
}
