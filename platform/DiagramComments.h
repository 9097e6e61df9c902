// The comments a diagram carries besides its drawing, which the analyser writes and the converter reads
// (the GUI keeps them, in place, when it saves a diagram). Each is one line, "<!--" and fields separated by
// commas and "-->", no field holding a comma or "--".
#pragma once

#include <string_view>

namespace DiagramComments {

// "declare", storage word, type word, name[, dimensions]: a variable the diagram's function declares; for
// an array of its own (no parameter's, no extern one) its dimensions as C writes them ("[3]", "[2][3]",
// "[]" for one left out). A reader takes the fields it knows and ignores any after them.
inline constexpr std::string_view declare = "declare";
// "initialized", name: the nodes drawn since the variable's declare comment are its initialiser, not a
// statement; it follows them. A variable without an initialiser has none.
inline constexpr std::string_view initialized = "initialized";

} // namespace DiagramComments
