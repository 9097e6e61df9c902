#include "KoProductBuilder.h"

#include "FormBuilding.h"
#include "KoBinary.h"
#include "KoProduct.h"

void KoProductBuilder::visitKoBinary(KoBinary* operation) {
    const bool multiply = operation->isA("KoMult");
    if (!multiply && !operation->isA("KoDiv"))
        return;
    auto* product = new KoProduct;
    product->addTerm(operation->left(), 1);
    product->addTerm(operation->right(), multiply ? 1 : -1);
    if (installForm(operation, product)) {
        visitKoProduct(product);
        return;
    }
    visitKoExpression(operation->left());
    visitKoExpression(operation->right());
}
