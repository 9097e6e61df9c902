// Evaluation of C literal texts: digit runs of the three integer bases and character constants, and the
// constant identifiers that the workbench's constant extraction puts in place of literals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

bool isDecimalDigit(char c);
bool isOctalDigit(char c);
bool isHexDigit(char c);
int hexDigitValue(char c);

// Value of the run of digits at the start of the text; the run ends at the first character that is no
// digit of the base, so suffixes are ignored. The arithmetic wraps at 32 bits; an empty run gives 0.
int32_t decimalValue(std::string_view text);
int32_t octalValue(std::string_view text);
int32_t hexValue(std::string_view text);

// Value of a character constant with or without its quotes, as gcc gives it for the target: one plain
// character or escape is reduced to a signed byte ('\xff' and '\377' give -1); several make an int of
// their bytes, the first highest and only the last four kept ('ab' gives 24930); a wide constant L'x' is
// the value of its character.
int32_t characterValue(std::string_view text);

// Splits a constant identifier `prefix` <n> "_" <literal> (the prefix "__vandor_ci" or "__vandor_cf").
// True when `text` has that form; `literal` is then the part after the number's underscore.
bool splitConstantIdentifier(std::string_view text, std::string_view prefix, std::string& literal);
