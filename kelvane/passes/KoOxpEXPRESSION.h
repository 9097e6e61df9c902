// Evaluates one operator node of constant folding: when its operands are integer constants and C
// gives the operation a defined int or unsigned int result, notFoldable becomes 0 and value holds the
// result. Operands are converted as C's usual arithmetic conversions do in 32 bits, so -7 / 2 is -3 and
// (0 - 1) < 1 is 1. A division or remainder by zero, an int result that overflows, a shift by a
// negative count or by 32 or more, shifts of negative ints and an int result of INT_MIN stay unfolded.
#pragma once

#include "model/KoVisitor.h"

#include <cstdint>
#include <iostream>
#include <ostream>

class KoOxpEXPRESSION : public virtual KoVisitor {
public:
    // Traces each operator it looks at on `trace`.
    explicit KoOxpEXPRESSION(std::ostream& trace = std::cout) : trace_(trace) {}

    void visitKoMult(KoMult* node) override;
    void visitKoDiv(KoDiv* node) override;
    void visitKoModulo(KoModulo* node) override;
    void visitKoAdd(KoAdd* node) override;
    void visitKoMinus(KoMinus* node) override;
    void visitKoLShift(KoLShift* node) override;
    void visitKoRShift(KoRShift* node) override;
    void visitKoLower(KoLower* node) override;
    void visitKoGreater(KoGreater* node) override;
    void visitKoLowerEq(KoLowerEq* node) override;
    void visitKoGreaterEq(KoGreaterEq* node) override;
    void visitKoEqual(KoEqual* node) override;
    void visitKoNotEqual(KoNotEqual* node) override;
    void visitKoAnd(KoAnd* node) override;
    void visitKoXor(KoXor* node) override;
    void visitKoOr(KoOr* node) override;
    void visitKoAndAnd(KoAndAnd* node) override;
    void visitKoOrOr(KoOrOr* node) override;
    void visitKoNot(KoNot* node) override;
    void visitKoComplement(KoComplement* node) override;
    // Never folded: the parser already folds the minus of a literal.
    void visitKoUminus(KoUminus* node) override;

    int notFoldable = 1;
    uint32_t value = 0;
    bool isUnsigned = false; // the type of value: unsigned int, else int

private:
    void trace(const char* className) { trace_ << " KoOxpEXPRESSION pass " << className << " &piExp \n"; }

    enum class Operation {
        Mult,
        Div,
        Modulo,
        Add,
        Minus,
        LShift,
        RShift,
        Lower,
        Greater,
        LowerEq,
        GreaterEq,
        Equal,
        NotEqual,
        And,
        Xor,
        Or,
        AndAnd,
        OrOr
    };
    void binary(KoBinary* node, const char* className, Operation operation);
    std::ostream& trace_;
};
