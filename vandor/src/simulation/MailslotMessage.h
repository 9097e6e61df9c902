// The messages the simulation harness sends over the mailslot: "end" (with its NUL) ends a run; any other
// message holds records "name,value" separated by ";", the value as C's "%f" prints it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Sample {
    std::string name;
    double value = 0.0;
};

// The text of a message: the bytes up to the first NUL.
std::string_view MessageText(std::string_view message);

bool IsEndMessage(std::string_view message);

// The records of a data message, in order. A record without a comma has no value and is left out.
std::vector<Sample> SplitMessage(std::string_view text);
