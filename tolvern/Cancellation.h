// The stop file through which the program that started the converter cancels it.
#pragma once

#include <string>

class Console;

// Thrown when the stop file was found; the run ends as cancelled and the old model file stays.
struct Cancelled {};

// Where the stop file is looked for (by default "killtolvern" in the current folder). The next check
// looks at the file whatever the time.
void setStopFile(const std::string& path);

// When the stop file can be opened for reading: prints "canceled\n" on both streams of the console and throws
// Cancelled. Called before every element of a pass, so it looks at the file at most once per few
// milliseconds: a cancel is still seen at once, and a large model does not cost a system call per element.
void checkStopFile(Console& console);
