// One line of the call list: a function definition or a call of a function, as the parser met it.
#pragma once

#include "RWCString.h"

#include <cstdint>

struct KoCallListEntry {
    // Numbered from 1 in the order of recording.
    uint32_t id = 0;
    // The defined or the called function.
    RWCString name;
    // 0 for a definition; for a call the id of the definition recorded last, the caller.
    uint32_t parent = 0;
    // For a definition the path of the source being parsed; empty for a call.
    RWCString file;
    // The 1-based line the scanner was on.
    uint32_t line = 0;
};
