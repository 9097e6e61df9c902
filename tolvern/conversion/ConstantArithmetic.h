// C's arithmetic on constants, as the target computes it before the program runs: an initialiser's
// expression, whether the reader meets it as text or the lowering as blocks, and the ranges of the model's
// integer types that a constant is converted to.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// A constant's value: an integer (of the target's 32-bit int or unsigned int) or a double.
struct ConstantNumber {
    long double value = 0;
    bool integer = true;
};

// The number a C constant gives (`7200000L`, `'A'`, `2.5f`); none for what is no constant.
std::optional<ConstantNumber> constantNumber(std::string_view text);

// `a op b` for + - * / % << >> & | ^, an integer quotient rounded toward zero; none where C leaves it
// undefined or the target's integers do not hold it (a division by zero, a shift beyond an int, a value
// beyond 32 bits), and for an integer operator with a double operand.
std::optional<ConstantNumber> appliedOperator(const ConstantNumber& a, std::string_view op, const ConstantNumber& b);

// None when an integer value lies beyond what the target's int and unsigned int hold.
std::optional<ConstantNumber> heldByTheTarget(const ConstantNumber& n);

// As a Constant's value is written: "3600000", "2.5".
std::string constantNumberText(const ConstantNumber& n);

// What an integer type of the model holds ("int8" ... "uint32"); none for another type.
std::optional<std::pair<long long, long long>> integerTypeRange(const std::string& dataType);

// A number converted to an integer type of the model as C converts it: toward zero, then modulo the
// type's width.
long double convertedToIntegerType(long double value, const std::pair<long long, long long>& range);

// A number as a variable of the model data type holds it, written as a Constant's value: an integer
// type's converted as above ("4464" for 70000 in "int16"), a single's rounded to a float
// ("0.10000000149011612"); none for a type that keeps the number as it is.
std::optional<std::string> storedNumberText(long double value, const std::string& dataType);
