// Rewrites a multiplication or division of an unsigned char, unsigned short or unsigned long value by a
// power of two into a shift (c * 4 into c << 2, c / 4 into c >> 2), or a division that shifts out
// every bit into 0 (c / 256). The constant must be an int, so that the shift keeps the type of the
// product; a division by 0 stays as written. The replaced nodes are collected and deleted by the pass
// after its walk; a node that could not be put in its place (the operand of sizeof) stays unchanged.
#pragma once

#include "RWTPtrDlist.h"
#include "model/KoVisitor.h"

#include <cstdint>

class KoProfiler;
class KoType;
class RunContext;

class KoOerVisitor : public KoVisitor {
public:
    // Reports a rewrite to `pass` and counts it in the context.
    KoOerVisitor(KoProfiler& pass, RunContext& context) : pass_(pass), context_(context) {}
    KoOerVisitor(const KoOerVisitor&) = delete;
    KoOerVisitor& operator=(const KoOerVisitor&) = delete;
    // Deletes the replaced nodes.
    ~KoOerVisitor() override;

    void visitKoMult(KoMult* node) override;
    void visitKoDiv(KoDiv* node) override;

    // The type of a variable reference, seen through typedefs, qualifiers and arrays; null when it is
    // no basic type, structure or union.
    static KoType* variableType(KoExpression* reference);

private:
    // Puts `replacement` in the place of `node`; false (and the replacement deleted) when it could not.
    bool replace(KoExpression* node, KoExpression* replacement);

    RWTPtrDlist<KoExpression> replaced_; // owned
    KoProfiler& pass_;
    RunContext& context_;
};

// The exponent k with 2^k = value (modulo 2^32), looking no further than `limit`; -1 when there is none.
int powerOfTwoExponent(uint32_t value, int limit);
