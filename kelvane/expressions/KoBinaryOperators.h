// The classes of the binary operators listed in KoBinaryOperators.def. Each takes over both operands and
// becomes their parent; its copy owns clones of both operands.
#pragma once

#include "expressions/KoBinary.h"

// clang-format off
#define KO_BINARY_OPERATOR(Kind, operatorSymbol)                                                              \
    class Kind : public KoBinary {                                                                           \
    public:                                                                                                  \
        KO_CLASS(Kind, KoBinary)                                                                             \
        KO_INSTANCE_LIST(Kind)                                                                               \
        Kind(KoProgram& program, KoExpression* left, KoExpression* right);                                   \
        Kind(const Kind& other);                                                                             \
        ~Kind() override;                                                                                    \
        KoExpression* clone() const override { return new Kind(*this); }                                     \
        void accept(KoVisitor& visitor) override;                                                            \
        const char* symbol() const override { return operatorSymbol; }                                       \
    };
#include "expressions/KoBinaryOperators.def"
#undef KO_BINARY_OPERATOR
// clang-format on
