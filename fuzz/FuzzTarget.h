// The entry point every fuzz target defines: libFuzzer calls it with each generated input, and the seed
// replay (SeedReplay.cpp) calls it with each seed file, so that plain builds run the same code.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
