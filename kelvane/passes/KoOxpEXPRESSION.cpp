/*
 * Computes operators on integer constants in 32-bit arithmetic by the rules of C. Each visit
 * leaves its answer in the shared members notFoldable, value and isUnsigned: notFoldable is set to
 * 1 on entry and cleared only once a result is stored. A caller must therefore check notFoldable
 * before using the other two, which otherwise still hold what an earlier visit left, and read them
 * before the next visit. The visits for two operands all go through binary, while those for one
 * operand do their work themselves.
 */
#include "passes/KoOxpEXPRESSION.h"

#include "expressions/KoAdd.h"
#include "expressions/KoAnd.h"
#include "expressions/KoAndAnd.h"
#include "expressions/KoBinary.h"
#include "expressions/KoComplement.h"
#include "expressions/KoDiv.h"
#include "expressions/KoEqual.h"
#include "expressions/KoGreater.h"
#include "expressions/KoGreaterEq.h"
#include "expressions/KoLShift.h"
#include "expressions/KoLower.h"
#include "expressions/KoLowerEq.h"
#include "expressions/KoMinus.h"
#include "expressions/KoModulo.h"
#include "expressions/KoMult.h"
#include "expressions/KoNot.h"
#include "expressions/KoNotEqual.h"
#include "expressions/KoOr.h"
#include "expressions/KoOrOr.h"
#include "expressions/KoRShift.h"
#include "expressions/KoUminus.h"
#include "expressions/KoUnary.h"
#include "expressions/KoXor.h"
#include "passes/IntegerConstant.h"

#include <climits>
#include <iostream>
#include <optional>

namespace {

// The value as a bit pattern plus its C type: bits 0xFFFFFFFF mean -1 when isUnsigned is false and
// 4294967295 when it is true.
struct Result {
    uint32_t bits;
    bool isUnsigned;
};

// INT_MIN has no literal of its own: it is written (-2147483647-1), which would fold again on every run
// over the optimised source, so it stays as written.
std::optional<Result> fitsInt(int64_t value) {
    // Signed overflow is undefined in C, so it is not folded: 2147483647 + 1 arrives as 2147483648
    // and is refused. The lower bound is exclusive, which leaves out INT_MIN as well.
    if (value <= INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return Result{static_cast<uint32_t>(static_cast<int32_t>(value)), false};
}

// Comparisons and logical operators yield int in C, even on unsigned operands.
Result truth(bool value) {
    return Result{value ? 1u : 0u, false};
}

// The shift count, when C defines a shift by it.
std::optional<unsigned> shiftCount(const IntegerConstant& count) {
    if (!count.isUnsigned && count.signedValue() < 0)
        return std::nullopt;
    // A 32-bit shift is defined for counts 0 to 31 only.
    if (count.bits >= 32)
        return std::nullopt;
    return count.bits;
}

} // namespace

void KoOxpEXPRESSION::binary(KoBinary* node, const char* className, Operation operation) {
    notFoldable = 1;
    trace(className);
    std::optional<IntegerConstant> left = integerConstant(node->left());
    std::optional<IntegerConstant> right = integerConstant(node->right());
    // Both operands must be constant, even where one would decide: 0 && x is not folded.
    if (!left || !right)
        return;
    // Usual arithmetic conversions: unsigned when either operand is.
    const bool asUnsigned = left->isUnsigned || right->isUnsigned;
    const uint32_t ul = left->bits;
    const uint32_t ur = right->bits;
    // Signed work is done in 64 bits, where no sum, difference or product of two 32-bit values
    // overflows, so fitsInt sees the true result. 65536 * 65536 arrives as 4294967296 and is
    // refused.
    const int64_t sl = left->signedValue();
    const int64_t sr = right->signedValue();
    std::optional<Result> result;
    switch (operation) {
    case Operation::Mult:
        // Unsigned arithmetic wraps as C demands: 4294967295u + 2u gives 1u.
        result = asUnsigned ? std::optional<Result>(Result{ul * ur, true}) : fitsInt(sl * sr);
        break;
    case Operation::Add:
        result = asUnsigned ? std::optional<Result>(Result{ul + ur, true}) : fitsInt(sl + sr);
        break;
    case Operation::Minus:
        result = asUnsigned ? std::optional<Result>(Result{ul - ur, true}) : fitsInt(sl - sr);
        break;
    case Operation::Div:
    case Operation::Modulo:
        // Division by zero leaves `result` empty, so the expression stays in the source.
        if (ur == 0)
            break;
        if (asUnsigned)
            result = Result{operation == Operation::Div ? ul / ur : ul % ur, true};
        else if (sl == INT32_MIN && sr == -1)
            break; // the quotient overflows
        else
            result = fitsInt(operation == Operation::Div ? sl / sr : sl % sr);
        break;
    case Operation::LShift:
    case Operation::RShift: {
        // The result has the type of the left operand; the count's type does not matter.
        std::optional<unsigned> count = shiftCount(*right);
        if (!count)
            break;
        if (left->isUnsigned)
            result = Result{operation == Operation::LShift ? ul << *count : ul >> *count, true};
        else if (sl < 0)
            break; // undefined to the left, implementation-defined to the right
        else
            result = fitsInt(operation == Operation::LShift ? sl << *count : sl >> *count);
        break;
    }
    case Operation::Lower:
        // With mixed operands the signed one is converted: -1 < 1u compares 4294967295 with 1 and
        // gives 0.
        result = truth(asUnsigned ? ul < ur : sl < sr);
        break;
    case Operation::Greater:
        result = truth(asUnsigned ? ul > ur : sl > sr);
        break;
    case Operation::LowerEq:
        result = truth(asUnsigned ? ul <= ur : sl <= sr);
        break;
    case Operation::GreaterEq:
        result = truth(asUnsigned ? ul >= ur : sl >= sr);
        break;
    case Operation::Equal:
        // Equal bits mean equal values under either type, so signedness plays no part: -1 ==
        // 4294967295u gives 1.
        result = truth(ul == ur);
        break;
    case Operation::NotEqual:
        result = truth(ul != ur);
        break;
    case Operation::And:
        result = Result{ul & ur, asUnsigned};
        break;
    case Operation::Xor:
        result = Result{ul ^ ur, asUnsigned};
        break;
    case Operation::Or:
        result = Result{ul | ur, asUnsigned};
        break;
    case Operation::AndAnd:
        result = truth(ul != 0 && ur != 0);
        break;
    case Operation::OrOr:
        result = truth(ul != 0 || ur != 0);
        break;
    }
    // Cases that broke off without a result end here with notFoldable still 1.
    if (!result)
        return;
    value = result->bits;
    isUnsigned = result->isUnsigned;
    notFoldable = 0;
}

// In this and the following visits the string only labels the trace; the Operation value alone
// decides what is computed.
void KoOxpEXPRESSION::visitKoMult(KoMult* node) {
    binary(node, "KoMult", Operation::Mult);
}

void KoOxpEXPRESSION::visitKoDiv(KoDiv* node) {
    binary(node, "KoDiv", Operation::Div);
}

void KoOxpEXPRESSION::visitKoModulo(KoModulo* node) {
    binary(node, "KoModulo", Operation::Modulo);
}

void KoOxpEXPRESSION::visitKoAdd(KoAdd* node) {
    binary(node, "KoAdd", Operation::Add);
}

void KoOxpEXPRESSION::visitKoMinus(KoMinus* node) {
    binary(node, "KoMinus", Operation::Minus);
}

void KoOxpEXPRESSION::visitKoLShift(KoLShift* node) {
    binary(node, "KoLShift", Operation::LShift);
}

void KoOxpEXPRESSION::visitKoRShift(KoRShift* node) {
    binary(node, "KoRShift", Operation::RShift);
}

void KoOxpEXPRESSION::visitKoLower(KoLower* node) {
    binary(node, "KoLower", Operation::Lower);
}

void KoOxpEXPRESSION::visitKoGreater(KoGreater* node) {
    binary(node, "KoGreater", Operation::Greater);
}

void KoOxpEXPRESSION::visitKoLowerEq(KoLowerEq* node) {
    binary(node, "KoLowerEq", Operation::LowerEq);
}

void KoOxpEXPRESSION::visitKoGreaterEq(KoGreaterEq* node) {
    binary(node, "KoGreaterEq", Operation::GreaterEq);
}

void KoOxpEXPRESSION::visitKoEqual(KoEqual* node) {
    binary(node, "KoEqual", Operation::Equal);
}

void KoOxpEXPRESSION::visitKoNotEqual(KoNotEqual* node) {
    binary(node, "KoNotEqual", Operation::NotEqual);
}

void KoOxpEXPRESSION::visitKoAnd(KoAnd* node) {
    binary(node, "KoAnd", Operation::And);
}

void KoOxpEXPRESSION::visitKoXor(KoXor* node) {
    binary(node, "KoXor", Operation::Xor);
}

void KoOxpEXPRESSION::visitKoOr(KoOr* node) {
    binary(node, "KoOr", Operation::Or);
}

void KoOxpEXPRESSION::visitKoAndAnd(KoAndAnd* node) {
    binary(node, "KoAndAnd", Operation::AndAnd);
}

void KoOxpEXPRESSION::visitKoOrOr(KoOrOr* node) {
    binary(node, "KoOrOr", Operation::OrOr);
}

void KoOxpEXPRESSION::visitKoNot(KoNot* node) {
    notFoldable = 1;
    trace("KoNot");
    if (std::optional<IntegerConstant> operand = integerConstant(node->operand())) {
        // The result is int whatever the operand's type: !5u gives a signed 0.
        value = operand->bits == 0 ? 1 : 0;
        isUnsigned = false;
        notFoldable = 0;
    }
}

void KoOxpEXPRESSION::visitKoComplement(KoComplement* node) {
    notFoldable = 1;
    trace("KoComplement");
    if (std::optional<IntegerConstant> operand = integerConstant(node->operand())) {
        // Unlike logical not, the complement keeps the operand's type: ~0 is -1, while ~0u is
        // 4294967295u.
        value = ~operand->bits;
        isUnsigned = operand->isUnsigned;
        notFoldable = 0;
    }
}

// Reported as not foldable for every operand; the node is not even looked at.
void KoOxpEXPRESSION::visitKoUminus(KoUminus*) {
    notFoldable = 1;
    trace("KoUminus");
}
