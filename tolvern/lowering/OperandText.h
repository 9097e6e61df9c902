// What a value text of a diagram (an operand of a condition, a call's argument, a loop's start value, a
// switch's expression) is to the model: a constant, the name of a variable (a data store of that name),
// or C the converter cannot build into blocks. The last is reported: a read of a data store named after
// the text would find no memory and mean nothing the C means.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class Conversion;

// The text without surrounding blanks and enclosing parentheses: "((a))" -> "a".
std::string strippedOperand(std::string_view text);

// A C identifier and nothing else: "count", not "p->count" or "i + 1".
bool isIdentifier(std::string_view text);

// A variable, a member reached through "." or "->", as the analyser names data stores.
bool isVariableName(std::string_view text);

struct OperandValue {
    std::optional<std::string> constant; // the Constant's value, when it is one
    std::string store;                   // else the data store read
    std::string constantType;            // the Constant's data type, for a float's or an unsigned literal
};

// The constant or the data store the text stands for; a text that is neither is kept as the store's name
// and reported as the `role` ("the condition operand", "the argument" ...) of the diagram being read.
OperandValue operandValue(Conversion& model, std::string_view text, const std::string& role);
