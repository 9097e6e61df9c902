// The three parts of a for loop's header as the analyser draws them, and what the model can build of them:
// an initialisation that assigns the loop variable, and a step that adds to, subtracts from, multiplies or
// divides the loop variable.
#pragma once

#include "lowering/GroupRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The header texts as plain C, each empty when the loop has no such part.
struct ForHeader {
    std::string initialisation;
    std::string condition;
    std::string step;
};

// Reads each part by the label it is drawn beside ("1st exp", "2nd exp", "3rd exp"), so that a missing
// part shifts none of the others.
ForHeader readForHeader(const GroupRecords& group);

// `variable = value`.
struct ForInitialisation {
    std::string variable;
    std::string value;
};

// `variable = variable <operation> operand`, in any of the C forms that mean it (`i++`, `++i`, `i += 2`,
// `i = (i * 2)`); operation is one of '+', '-', '*', '/'.
struct ForStep {
    std::string variable;
    char operation = '+';
    std::string operand;
};

std::optional<ForInitialisation> parseInitialisation(std::string_view text);
std::optional<ForStep> parseStep(std::string_view text);

// The parts of a header's initialisation or step joined by commas at its top level (`i++, j--`), in the
// order C runs them; the text itself when it has no comma.
std::vector<std::string> commaParts(std::string_view text);

// A step of any other form that assigns the loop variable once, as the assignment of a value text:
// `v &= v - 1` gives `v` and "(v)&(v - 1)", `v >>= 1` "(v)>>(1)", `v = v % 7` "v % 7".
std::optional<ForInitialisation> parseStepAssignment(std::string_view text);

// The text without surrounding blanks and without the parentheses that enclose all of it: "((i))" gives "i",
// "(a)+(b)" stays as it is.
std::string stripParentheses(std::string_view text);
