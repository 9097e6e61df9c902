// The value and the C type of an integer constant of the model, as far as a pass can compute with it:
// an int or an unsigned int. A literal with an l or L suffix, a decimal literal above INT_MAX without a
// u suffix (a long in C), or any literal whose value needs more than 32 bits has no such reading, so
// passes leave expressions that hold one alone.
#pragma once

#include <cstdint>
#include <optional>

class KoCste;
class KoExpression;
class KoProgram;

struct IntegerConstant {
    uint32_t bits = 0;       // the value's 32 bits
    bool isUnsigned = false; // unsigned int, else int

    int32_t signedValue() const { return static_cast<int32_t>(bits); }
    // A new constant node of this value and type: an unsigned one is written with a u suffix.
    KoCste* makeNode(KoProgram& program) const;
};

// The reading of an expression that is an integer constant node, or nothing.
std::optional<IntegerConstant> integerConstant(const KoExpression* expression);
