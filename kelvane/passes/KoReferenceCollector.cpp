#include "passes/KoReferenceCollector.h"

#include "passes/KoComparator.h"

KoReferenceCollector::KoReferenceCollector(const KoComparator* comparator)
    : KoChangedVarCollector(comparator) {}

KoReferenceCollector& KoReferenceCollector::shared() {
    static KoReferenceCollector collector(&KoComparator::instance());
    return collector;
}

void KoReferenceCollector::insert(KoCall* reference) {
    if (reference)
        calls_.append(reference);
}
