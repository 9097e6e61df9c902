// The scalar C types as gcc lays them out on the machine that runs the check (char signed, long 64 bits),
// and C's arithmetic in them: the blocks of a model carry no types, so the evaluator gives every signal
// the type the C would give the value it stands for and computes as the C does.
#pragma once

#include <map>
#include <optional>
#include <string>

// Values are long doubles: their 64-bit mantissa holds every integer of every scalar type exactly.
using CValue = long double;

struct CType {
    bool floating = false;
    bool isUnsigned = false;
    int bits = 32; // 8, 16, 32, 64 for integers; 32 (float) or 64 (double) for floating types

    static CType integer() { return {}; }
    static CType doubleType() { return {true, false, 64}; }
    bool operator==(const CType& other) const = default;
    // The C spelling, for casts in the harness: "unsigned char", "long", "float" ...
    std::string spelling() const;
};

// The type a declaration's words name ("unsigned short", "static const int", a typedef of a scalar, an
// enumeration), or nothing when they name no scalar (pointers and arrays are told apart by the caller).
// `typedefs` maps typedef names to the words they stand for.
std::optional<CType> scalarType(const std::string& words, const std::map<std::string, std::string>& typedefs);

// Integer promotion: types narrower than int compute as int.
CType promoted(CType t);
// The usual arithmetic conversions of a binary operator's operands.
CType common(CType a, CType b);
// The value as it is after conversion to `t`: integers truncate toward zero and wrap modulo 2^bits, a
// float is rounded to float precision.
CValue convert(CValue v, CType t);
// The type of a number as a C literal writes it (1, 1u, 1L, 1.5, 1.5f, 'a' as int), or nothing.
std::optional<CType> literalType(const std::string& text);
