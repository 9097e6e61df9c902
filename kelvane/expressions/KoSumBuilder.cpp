#include "expressions/KoSumBuilder.h"

#include "expressions/FormBuilding.h"
#include "expressions/KoBinary.h"
#include "expressions/KoSum.h"

bool KoSumBuilder::enterOperator(KoBinary* operation) {
    const bool add = isKind<KoAdd>(operation);
    if (!add && !isKind<KoMinus>(operation))
        return true;
    auto* sum = new KoSum(operation->program());
    sum->addTerm(operation->left(), 1);
    sum->addTerm(operation->right(), add ? 1 : -1);
    if (installForm(operation, sum)) {
        walk(sum);
        return false;
    }
    // Where the holder cannot take the form, the chain stays as it is and only its operands are walked.
    return true;
}
