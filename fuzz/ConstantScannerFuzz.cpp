// Fuzz target of the workbench's constant scanner: the input is a C file (the first byte chooses whether
// comments are kept). Every literal it replaces must have its one definition line, and a copy without
// replacements must be the input itself, comments kept.
#include "FuzzTarget.h"

#include "workbench/ConstantExtraction.h"

#include <algorithm>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const bool keepComments = data[0] & 1;
    const std::string_view source(reinterpret_cast<const char*>(data) + 1, size - 1);
    ConstantExtraction state;
    const std::string copy = extractConstants(source, keepComments, state, "input.c");
    const long defined = std::count(state.headerLines.begin(), state.headerLines.end(), '\n');
    if (defined != state.counter - 1)
        __builtin_trap();
    if (keepComments && defined == 0 && copy != source)
        __builtin_trap();
    return 0;
}
