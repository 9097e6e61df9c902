// The structural comparator that also compares subscripts: a[i] and a[j] differ, and so, at any depth,
// do a[b[i]] and a[b[j]].
#pragma once

#include "passes/KoComparator.h"

class KoExactComparator : public KoComparator {
public:
    ~KoExactComparator() override = default;

    bool sameCallAddress(KoCallAddress* a, KoCallAddress* b) const override;
};
