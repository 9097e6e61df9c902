// The box group of a statement drawn as one box of its own (return, break, continue, unreadable).
#pragma once

#include "diagram/SvgWriter.h"
#include <string_view>

class KoObject;

enum class StatementBoxStyle {
    Rounded,    // white with rounded corners, black text
    Unreadable, // red, white text
};

// The group with the node's element id, the box at the node's cell, the centred text and the caption.
SvgWriter& drawStatementBox(SvgWriter& os, KoObject& node, StatementBoxStyle style, std::string_view text);
