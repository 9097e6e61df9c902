/*
 * Supplies the steps control-flow builders share: making a group's block, reading its texts, and
 * giving a chooser block one action subsystem per branch. The text helpers only read the records,
 * and the index one returns can start the next search. The chooser must already be in the model
 * when its branches are added, because its system and position are read from there.
 */
#include "lowering/ControlBlocks.h"

#include "lowering/BlockFactory.h"
#include "conversion/ElementModel.h"

// The element is returned without being added to the model, which is left to the caller. Record 0
// is read only when ofNode is set.
Element controlBlock(Conversion& model, const GroupRecords& group, const std::string& blockType,
                     const std::string& name, bool ofNode) {
    Element e;
    e.kind = BLOCK;
    e.source_file = model.current_source_file;
    e.system = model.currentSystem();
    e.generated = true;
    e.block->block_type = blockType;
    e.block->name = model.makeUniqueName(name);
    if (ofNode) {
        e.block->node_kind = group[0].kind;
        e.block->node_no = group[0].number;
        e.block->src_line = group[0].source_line;
    }
    return e;
}

std::string joinedText(const GroupRecords& group, size_t first) {
    std::string text;
    for (size_t i = first; i + 1 < group.size() && group.isText(i); ++i)
        text += group.shown(i);
    // Decoding follows the joining, so an entity cut between two pieces, such as "&l" and "t;", is
    // still recognised.
    return decodeEntities(text);
}

size_t findText(const GroupRecords& group, const std::string& text, size_t from) {
    for (size_t i = from; i < group.size(); ++i)
        if (group.isText(i) && group.shown(i) == text)
            return i;
    return group.size();
}

size_t nextText(const GroupRecords& group, size_t from) {
    while (from < group.size() && !group.isText(from))
        ++from;
    return from;
}

std::vector<size_t> addActionBranches(Conversion& model, size_t chooser, const std::string& name,
                                      const std::vector<ActionBranch>& branches) {
    std::vector<size_t> actions;
    const SharedText system = model.elements[chooser].system;
    const int32_t count = static_cast<int32_t>(branches.size());
    int32_t top = model.elements[chooser].block->position[TOP] + 30;
    for (int32_t k = 0; k < count; ++k) {
        const ActionBranch& branch = branches[static_cast<size_t>(k)];
        const std::array<int32_t, 4> from = model.elements[chooser].block->position;
        const std::optional<std::string> key =
            branch.body.empty() ? std::nullopt : std::optional<std::string>(branch.body);
        const size_t action = addSubSystem(model, name, system, key, from[RIGHT] + 50, top, 80, 50);
        actions.push_back(action);
        model.elements[action].block->ports[IFACTION_PORTS] += 1;
        addActionPort(model, model.elements[action].block->system_key.str(), branch.actionType);

        const std::array<int32_t, 4> to = model.elements[action].block->position;
        // Lines start 5 past the chooser's right edge. With that edge at 200 and actions spanning
        // 250 to 330, the first runs 40 + 250 - 200 - 5 = 85, to the action's middle at 290. Of
        // three branches, the later ones turn down after 30 and 15, so their vertical parts stay
        // apart.
        std::vector<Point> points;
        if (k == 0)
            points = {{(to[RIGHT] - to[LEFT]) / 2 + to[LEFT] - from[RIGHT] - 5, 0}};
        else
            points = {{(to[LEFT] - from[RIGHT] - 5) / count * (count - k), 0},
                      {0, to[TOP] - from[TOP] - 50 * k - 39}};
        addLine(model, chooser, action, k + 1, IFACTION_PORT, points);
        top += 100;
    }
    return actions;
}
