#include "expressions/KoProductBuilder.h"

#include "expressions/FormBuilding.h"
#include "expressions/KoBinary.h"
#include "expressions/KoProduct.h"

bool KoProductBuilder::enterOperator(KoBinary* operation) {
    const bool multiply = isKind<KoMult>(operation);
    if (!multiply && !isKind<KoDiv>(operation))
        return false;
    auto* product = new KoProduct(operation->program());
    product->addTerm(operation->left(), 1);
    product->addTerm(operation->right(), multiply ? 1 : -1);
    if (installForm(operation, product)) {
        walk(product);
        return false;
    }
    return true;
}
