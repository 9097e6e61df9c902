/*
 * Adds the subscripts to the array comparison, so a[i] and a[j] differ.
 */
#include "passes/KoExactComparator.h"

#include "expressions/KoCallAddress.h"

bool KoExactComparator::sameCallAddress(KoCallAddress* a, KoCallAddress* b) const {
    return KoComparator::sameCallAddress(a, b) && sameExpression(a->index(), b->index());
}
