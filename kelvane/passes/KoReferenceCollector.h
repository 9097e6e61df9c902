// The written variable references of what it visits, each occurrence kept: an equal reference is
// appended again.
#pragma once

#include "passes/KoChangedVarCollector.h"

class KoReferenceCollector : public KoChangedVarCollector {
public:
    explicit KoReferenceCollector(const KoComparator* comparator);

    void insert(KoCall* reference) override;
};
