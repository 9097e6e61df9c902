/*
 * Appends references to the inherited list as they arrive, skipping null ones and comparing none.
 */
#include "passes/KoReferenceCollector.h"

#include "passes/KoComparator.h"

KoReferenceCollector::KoReferenceCollector(const KoComparator* comparator)
    : KoChangedVarCollector(comparator) {}

void KoReferenceCollector::insert(KoCall* reference) {
    if (reference)
        calls_.append(reference);
}
