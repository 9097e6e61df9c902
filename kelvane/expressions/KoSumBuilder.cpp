#include "expressions/KoSumBuilder.h"

#include "expressions/FormBuilding.h"
#include "expressions/KoBinary.h"
#include "expressions/KoSum.h"

void KoSumBuilder::visitKoBinary(KoBinary* operation) {
    const bool add = isKind<KoAdd>(operation);
    if (!add && !isKind<KoMinus>(operation)) {
        visitKoExpression(operation->left());
        visitKoExpression(operation->right());
        return;
    }
    auto* sum = new KoSum(operation->program());
    sum->addTerm(operation->left(), 1);
    sum->addTerm(operation->right(), add ? 1 : -1);
    if (installForm(operation, sum)) {
        visitKoSum(sum);
        return;
    }
    // Where the holder cannot take the form, the chain stays as it is and only its operands are walked.
    visitKoExpression(operation->left());
    visitKoExpression(operation->right());
}
