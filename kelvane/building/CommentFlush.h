// What the scanner does at the end of a comment: the collected text becomes a comment statement of the
// block being parsed.
#pragma once

#include <string_view>

class KoBlock;
class KoComment;

// Trims the text; when something is left and a block is open, adds a comment with the scanner's
// line-position flag (0, 1 or 2) and line to the block and returns it, else returns null.
KoComment* flushComment(KoBlock* currentScope, std::string_view commentText, int linePosition, int line);
