// Questions about files that are answered without reading or changing them.
#pragma once

#include <string>

namespace FileProbe {

// True when the file can be opened for reading now. Never blocks, also not on a named pipe.
bool canOpenForReading(const std::string& path);

// True when the open descriptor is the null device, which discards whatever is written to it.
bool isNullDevice(int fd);

// True when the open descriptor is a terminal.
bool isTerminal(int fd);

} // namespace FileProbe
