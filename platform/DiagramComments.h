// The comments a diagram carries besides its drawing, which the analyser writes and the converter reads
// (the GUI keeps them, in place, when it saves a diagram). Each is one line, "<!--" and fields separated by
// commas and "-->", no field holding a comma or "--".
#pragma once

#include <string_view>

namespace DiagramComments {

// "declare", storage word, type word, name: a variable the diagram's function declares.
inline constexpr std::string_view declare = "declare";
// "initialized", name: the nodes drawn since the variable's declare comment are its initialiser, not a
// statement; it follows them. A variable without an initialiser has none.
inline constexpr std::string_view initialized = "initialized";

} // namespace DiagramComments
