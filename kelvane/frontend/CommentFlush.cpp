/*
 * Turns collected comment text into a KoComment instruction appended to the current scope; text
 * that is empty after trimming, or a null scope, adds nothing and gives null.
 */
#include "CommentFlush.h"

#include "KoBlock.h"
#include "KoComment.h"
#include "StringFunctions.h"

KoComment* flushComment(KoBlock* currentScope, std::string_view commentText, int linePosition, int line) {
    std::string text = trimBlanks(commentText);
    if (text.empty() || !currentScope)
        return nullptr;
    auto* comment = new KoComment(currentScope, RWCString(text), linePosition, line);
    currentScope->addInstruction(comment);
    return comment;
}
