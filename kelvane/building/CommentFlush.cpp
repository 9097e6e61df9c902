/*
 * Turns comment text into a node appended to the block's instructions; the test follows the
 * trimming, so blanks alone or a null block create nothing.
 */
#include "building/CommentFlush.h"

#include "model/KoBlock.h"
#include "model/KoComment.h"
#include "model/StringFunctions.h"

KoComment* flushComment(KoBlock* currentScope, std::string_view commentText, int linePosition, int line) {
    std::string text = trimBlanks(commentText);
    if (text.empty() || !currentScope)
        return nullptr;
    auto* comment = new KoComment(currentScope->program(), currentScope, RWCString(text), linePosition, line);
    currentScope->addInstruction(comment);
    return comment;
}
