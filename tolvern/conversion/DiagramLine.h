// The source line a warning names for a diagram node. A statement's node id carries the analyser's line
// index, one less than the line of the prepared source, which the body diagrams' names and the call list
// give; a warning names the line the user finds the statement on.
#pragma once

#include <cstdint>
#include <string>

inline int32_t diagramLine(int32_t idLine) {
    return idLine + 1;
}

// "line <n>" for a node id's line.
inline std::string lineText(int32_t idLine) {
    return "line " + std::to_string(diagramLine(idLine));
}
