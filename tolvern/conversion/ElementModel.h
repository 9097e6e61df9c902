// The small text operations every builder, the fix-up pass and the writer share, with the conversion they
// work on.
#pragma once

#include "conversion/Conversion.h"
#include "conversion/Element.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Replaces every occurrence of `from` (the first only, when `all` is false) by `to`.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to, bool all = true);

// Turns the XML entities the analyser writes ("&amp;", "&lt;", "&gt;") back into their characters, each
// exactly once: "&amp;lt;" becomes "&lt;".
std::string decodeEntities(std::string_view text);

// Decimal digits with at most one ".", where a "-" may stand first; not empty ("-" and "." count).
bool isNumber(std::string_view text);

// The key without the copy number a name made unique carries ("X#2" -> "X"), as a key names the system
// of the children made before it was numbered. A "#" that starts no number is part of the key: a diagram
// of a source a#b.c is named a#b_<function>.svg.
std::string_view withoutCopyNumber(std::string_view key);
