// Time stamps: calendar fields, time values and their texts, and the build stamp shown in error reports.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

// On its first call only: the user's locale for every category but numbers, which stay "C", and the
// time-zone settings. Every other operation calls it first.
void Time_init();

// Builds the local time value (month 1-12); 0 and *out set, or 1 when it cannot be represented.
int Time_make(std::time_t* out, int year, int month, int day, int hour, int minute, int second);

// strftime of the local time, with every "%n" in the format first replaced by the English month
// abbreviation.
std::string Time_format(std::time_t time, std::string_view format);

// "%Y/%m/%d-%H:%M:%S".
std::string Time_toText(std::time_t time);

// Reads six integers, each followed by one separator character: year, month, day, hour, minute, second.
// Returns 2 when the text ends before the sixth, else the result of Time_make.
int Time_fromText(std::time_t* out, std::string_view text);

// The build date ("Mmm dd yyyy") and time ("hh:mm:ss") formatted with `format`; an unknown month counts
// as 13, which carries into the next year.
std::string Time_fromBuildDate(std::string_view dateText, std::string_view timeText, std::string_view format);
