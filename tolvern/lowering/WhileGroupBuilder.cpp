/*
 * Reads the loop's condition from the drawing, builds the frame, then passes that frame and the
 * same text to addBodyCondition.
 */
#include "lowering/WhileGroupBuilder.h"

#include "lowering/ControlBlocks.h"
#include "lowering/LoopFrame.h"

void buildWhileGroup(Conversion& model, const GroupRecords& group, const std::string& caption) {
    const bool doWhile = caption == "DoWhile";
    // The condition follows the label "exp", in one or more pieces.
    const std::string condition = joinedText(group, findText(group, "exp", 2) + 1);
    const int32_t frameX = group[1].x;
    const int32_t frameY = group[1].y;
    // With frameX 100, a while's frame stands at 272 and a do-while's at 100.
    const LoopFrame frame =
        addLoopFrame(model, group, doWhile, doWhile ? frameX : frameX + 172, frameY, condition, frameX);
    addBodyCondition(model, frame, condition, frameX, frameY);
}
