/*
 * Receives the reader's events and passes each on to a builder or to the declaration notes. The
 * handlers share state kept in the model: variableDeclared opens the span in which an initialiser
 * may be drawn, groupClosed notes candidate boxes within it, and initialiserClosed ends it. A
 * declaration must therefore arrive before its initialiser's groups, and the closing call after
 * them.
 */
#include "lowering/DiagramGroupLowering.h"

#include "conversion/Conversion.h"
#include "lowering/BlockFactory.h"
#include "lowering/BlockGroupBuilder.h"
#include "lowering/Declarations.h"
#include "lowering/ForGroupBuilder.h"
#include "lowering/GroupRecords.h"
#include "lowering/IfGroupBuilder.h"
#include "lowering/LineGroupBuilder.h"
#include "lowering/QuestionGroupBuilder.h"
#include "lowering/SwitchGroupBuilder.h"
#include "lowering/WhileGroupBuilder.h"

#include <algorithm>

LoweredGroup DiagramGroupLowering::groupClosed(Conversion& model) {
    const GroupRecords group(model.tag_records, model.svg_tag_cnt);
    // Runs before the dispatch because the boxes it looks for, captioned CallVar or CallAddress,
    // have no branch of their own below.
    noteInitialisation(model, group);
    const std::string label = group.caption();
    LoweredGroup lowered;
    if (label == "IfElseIfElse")
        lowered.chainGoesOnUnderElse = buildIfElseIfGroup(model, group);
    else if (label == "Switch")
        buildSwitchGroup(model, group);
    else if (label == "Question")
        buildQuestionGroup(model, group);
    else if (label == "For")
        buildForGroup(model, group);
    else if (label == "While" || label == "DoWhile")
        buildWhileGroup(model, group, label);
    else if (model.svg_tag_cnt >= 2)
        buildOtherGroup(model);
    return lowered;
}

void DiagramGroupLowering::buildOtherGroup(Conversion& model) {
    // Every record a builder may read exists before it takes references to them.
    model.tagRecord(std::max<size_t>(model.svg_tag_cnt, 4));
    // Record 0 is the group itself and record 1 its first child, hence the minimum of two records
    // in groupClosed.
    const std::string& firstChild = model.tagRecord(1).tag;
    if (firstChild == "rect" || firstChild == "polygon" || firstChild == "ellipse")
        buildBlockGroup(model);
    else if (firstChild == "line" && model.tagRecord(0).link_kind == 'L')
        // Only a link id names the two ends of a connection; the flow line of the flowchart display and its
        // connectors ("O" ids) join no blocks.
        buildLineGroup(model);
}

void DiagramGroupLowering::variableDeclared(Conversion& model, const std::string& name,
                                            const std::string& storage, const std::string& type,
                                            const std::string& dimensions, const std::string& zeroValue) {
    // applyDeclarations later finds this memory by diagram and variable name, so the store and the
    // note must carry the same name.
    addDataStoreMemory(model, name);
    noteDeclaration(model, name, storage, type, dimensions, zeroValue);
}

// A name other than the last declared one marks nothing as initialised, but the span closes all
// the same.
void DiagramGroupLowering::initialiserClosed(Conversion& model, const std::string& name) {
    noteInitialised(model, name);
}
