#include "rewrites/ReturnBranches.h"

#include "conversion/BlockTypes.h"
#include "conversion/Conversion.h"
#include "lowering/BlockFactory.h"
#include "rewrites/StatementCopy.h"
#include "tree/ReturnJoins.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

// What one join made in the system of its If: the else branch, the Merge, the Outport and their lines,
// which move with the statements around that If when a later join takes them into its rest.
using MadeElements = std::vector<size_t>;

MadeElements join(Conversion& model, const ReturnJoin& planned, const std::vector<MadeElements>& made,
                  const std::unordered_set<std::string>& returning) {
    const size_t action = planned.action;
    const SharedText system = model.elements[action].system;
    const size_t firstMade = model.elements.size();
    const BlockPart chooserBlock = *model.elements[planned.chooser].block;

    // The else branch takes the rest.
    int32_t bottom = chooserBlock.position[BOTTOM];
    for (size_t b : planned.branches)
        bottom = std::max(bottom, model.elements[b].block->position[BOTTOM]);
    // Keyed after the returning body, without a copy number, which the writer reads as no part of a key.
    const size_t otherwise =
        addMadeSubSystem(model, model.makeUniqueName("If Action\\nSubsystem"), system, planned.body + " rest",
                         chooserBlock.position[RIGHT] + 50, bottom + 50, 80, 50);
    model.elements[otherwise].source_file = model.elements[action].source_file;
    model.elements[otherwise].block->ports[IFACTION_PORTS] = 1;
    const SharedText restSystem = model.elements[otherwise].block->system_key.str();
    addActionPort(model, restSystem, "else");
    const int32_t elsePort = ++model.elements[planned.chooser].block->ports[OUT_PORTS];
    addLine(model, planned.chooser, otherwise, elsePort, IFACTION_PORT);
    for (size_t i : planned.rest)
        model.moveToSystem(i, restSystem);
    for (uint32_t earlier : planned.joinsInRest)
        for (size_t i : made[earlier])
            model.moveToSystem(i, restSystem);

    // Branches without a return of their own run on into the rest too.
    std::vector<size_t> branches = planned.branches;
    branches.push_back(otherwise);
    for (size_t b : branches) {
        const std::string key = model.elements[b].block->system_key.str();
        if (b != otherwise && !returning.count(key))
            copyStatements(model, restSystem, key, true);
    }

    if (!planned.voidReturn) {
        // A Merge of every branch's return drives the system's output.
        Element merge;
        merge.kind = BLOCK;
        merge.system = system;
        merge.source_file = model.elements[action].source_file;
        merge.generated = true;
        merge.block->block_type = "Merge";
        merge.block->name = model.makeUniqueName("Merge");
        merge.block->inputs = std::to_string(branches.size());
        merge.block->ports = {static_cast<int32_t>(branches.size()), 1};
        const int32_t left = chooserBlock.position[RIGHT] + 200;
        merge.block->position = {left, bottom + 150, left + 30, bottom + 150 + 20 * int32_t(branches.size())};
        const size_t merged = model.appendElement(std::move(merge));
        for (size_t k = 0; k < branches.size(); ++k) {
            model.elements[branches[k]].block->ports[OUT_PORTS] = 1;
            addLine(model, branches[k], merged, 1, static_cast<int32_t>(k) + 1);
        }
        const size_t out = addInOutport(model, "Outport", "Out", system, left + 80, bottom + 150, 1);
        model.elements[out].source_file = model.elements[action].source_file;
        addLine(model, merged, out, 1, 1);
    }

    // The copies went into the branches and the else's action port into the rest.
    MadeElements beside;
    for (size_t i = firstMade; i < model.elements.size(); ++i)
        if (model.elements[i].system == system)
            beside.push_back(i);
    return beside;
}

} // namespace

void joinReturningBranches(Conversion& model, const ReturnJoinPlan& plan) {
    std::unordered_set<std::string> returning;
    for (const Conversion::ReturnInBody& r : plan.inBodies)
        returning.insert(r.diagram);
    std::vector<MadeElements> made;
    made.reserve(plan.joins.size());
    for (const ReturnJoin& planned : plan.joins)
        made.push_back(join(model, planned, made, returning));
}
