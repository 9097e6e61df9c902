// The stop file through which the program that started the converter cancels it.
#pragma once

#include <string>

// Thrown when the stop file was found; the run ends as cancelled and the old model file stays.
struct Cancelled {};

// Where the stop file is looked for (by default "killtolvern" in the current folder).
void setStopFile(const std::string& path);

// When the stop file can be opened for reading: prints "canceled\n" on both streams and throws Cancelled.
void checkStopFile();
