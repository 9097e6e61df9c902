#include "expressions/KoBinaryOperators.h"

#include "model/KoVisitor.h"

// clang-format off
#define KO_BINARY_OPERATOR(Kind, operatorSymbol)                                                              \
    KO_DEFINE_INSTANCE_LIST(Kind)                                                                            \
    Kind::Kind(KoProgram& program, KoExpression* left, KoExpression* right)                                  \
        : KoBinary(program, left, right) {                                                                   \
        instanceList().append(this);                                                                         \
    }                                                                                                        \
    Kind::Kind(const Kind& other) : KoBinary(other) { instanceList().append(this); }                         \
    Kind::~Kind() { instanceList().remove(this); }                                                           \
    void Kind::accept(KoVisitor& visitor) { visitor.visit##Kind(this); }
#include "expressions/KoBinaryOperators.def"
#undef KO_BINARY_OPERATOR
// clang-format on
