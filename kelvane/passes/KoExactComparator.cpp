#include "passes/KoExactComparator.h"

#include "expressions/KoCallAddress.h"

KoExactComparator& KoExactComparator::instance() {
    static KoExactComparator comparator;
    return comparator;
}

bool KoExactComparator::sameCallAddress(KoCallAddress* a, KoCallAddress* b) const {
    return KoComparator::sameCallAddress(a, b) && sameExpression(a->index(), b->index());
}
