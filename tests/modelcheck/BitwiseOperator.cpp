#include "BitwiseOperator.h"

#include <cstdint>

namespace {

// The bits a value of the type stores: a negative value in two's complement.
uint64_t storedBits(long double value, uint64_t mask) {
    return static_cast<uint64_t>(static_cast<int64_t>(value)) & mask;
}

// The value the stored bits stand for: in a signed type the top bit is the sign.
long double valueOf(uint64_t bits, const ModelDataType& type) {
    const uint64_t sign = uint64_t{1} << (type.bits - 1);
    if (type.isUnsigned || (bits & sign) == 0)
        return static_cast<long double>(bits);
    return static_cast<long double>(static_cast<int64_t>(bits | ~(sign | (sign - 1))));
}

} // namespace

std::optional<long double> bitwiseOf(const std::string& logicop, const std::vector<long double>& operands,
                                     const ModelDataType& type) {
    if (operands.empty() || type.bits < 1 || type.bits > 64)
        return std::nullopt;
    const uint64_t mask = type.bits == 64 ? ~uint64_t{0} : (uint64_t{1} << type.bits) - 1;
    const bool negated = logicop == "NAND" || logicop == "NOR" || logicop == "NOT";
    uint64_t bits = storedBits(operands[0], mask);
    for (size_t k = 1; k < operands.size(); ++k) {
        const uint64_t u = storedBits(operands[k], mask);
        if (logicop == "AND" || logicop == "NAND")
            bits &= u;
        else if (logicop == "OR" || logicop == "NOR")
            bits |= u;
        else if (logicop == "XOR")
            bits ^= u;
        else
            return std::nullopt;
    }
    if (logicop != "AND" && logicop != "OR" && logicop != "XOR" && !negated)
        return std::nullopt;
    return valueOf(negated ? ~bits & mask : bits, type);
}
