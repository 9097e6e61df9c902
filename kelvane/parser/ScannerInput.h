// The bytes the scanner reads: one source file at a time, held in memory. Sources written on Windows end
// their lines in CR LF; the CR is dropped here so that the scanner only ever sees LF line ends.
#pragma once

#include <cstddef>
#include <string>

class ScannerInput {
public:
    // Replaces the input with these bytes, read from their start.
    void load(std::string bytes);
    // Copies up to maxSize further bytes into buffer; 0 at the end of the input.
    size_t read(char* buffer, size_t maxSize);

private:
    std::string bytes_;
    size_t position_ = 0;
};
