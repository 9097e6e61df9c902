// Whether code leaves the straight path (return, break, continue), holds a comment or a statement kept
// as text, or changes a variable by ++, -- or a simple assignment. Call arguments and case labels are not
// looked at. Walk the code, then ask jumpFound.
#pragma once

#include "model/KoModelWalker.h"
#include "passes/KoCallSet.h"

class KoJumpDetector : public KoCallSet, public KoModelWalker {
public:
    explicit KoJumpDetector(const KoComparator* comparator)
        : KoCallSet(comparator), KoModelWalker(Parts::Live, Order::ValueFirst, Skip::CaseLabel) {}

    bool jumpFound() const { return found_; }

private:
    bool enter(KoInstruction* statement) override;
    bool enter(KoExpression* expression) override;

    bool found_ = false; // never cleared once set
};
