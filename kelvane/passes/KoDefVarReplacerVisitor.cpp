/*
 * Tests a local array step by step and rewrites the tree if its uses all name the same element. It
 * peels the array type to count the dimensions, then climbs from each reference through that many
 * subscripts, which refuses partial uses. Two analyses then check whether the block may change
 * what the subscripts read. Only after that are the accesses swapped for plain references, the old
 * nodes deleted and the definition given the element type.
 */
#include "passes/KoDefVarReplacerVisitor.h"

#include "common/RunContext.h"
#include "expressions/KoCallAddress.h"
#include "expressions/KoCallVar.h"
#include "model/KoBlock.h"
#include "model/KoDefVar.h"
#include "model/KoLtdArray.h"
#include "passes/KoAssignmentSafety.h"
#include "passes/KoChangedVarCollector.h"
#include "passes/KoExactComparator.h"
#include "passes/KoProfiler.h"
#include "passes/KoUsedVarCollector.h"

#include <vector>

void KoDefVarReplacerVisitor::visitKoDefVar(KoDefVar* definition) {
    // Extern and parameter arrays have storage shared with other code, and an initialiser may list
    // values for several elements.
    if (definition->storageClass() == KoDef::Extern || definition->storageClass() == KoDef::Argument ||
        definition->initializer() || KoAssignmentSafety::isVolatile(definition->getType()))
        return;
    KoInstruction* home = definition->container();
    if (!home || !isKind<KoBlock>(home) || isKind<KoFile>(home) || isKind<KoProject>(home))
        return;
    auto* block = static_cast<KoBlock*>(home);

    KoType* element = definition->getType();
    int levels = 0;
    // For int a[3][4] this ends with levels 2 and element int; a variable that is no array leaves
    // levels at 0.
    while (element && isKind<KoLtdArray>(element)) {
        element = static_cast<KoLtdArray*>(element)->elementType();
        ++levels;
    }
    if (levels == 0 || !element)
        return;

    std::vector<KoCallAddress*> accesses; // innermost level first, use by use
    KoCallAddress* model = nullptr;
    RWTPtrDlist<KoCallVar> uses = definition->uses();
    for (KoCallVar* use : uses) {
        KoExpression* reached = use;
        // With two levels, a[1][2] adds a[1] and then a[1][2]. A bare a, a lone a[1] or an a used
        // inside a subscript fails the parent test and keeps the array.
        for (int level = 0; level < levels; ++level) {
            KoExpression* parent = reached->parent();
            if (!parent || !isKind<KoCallAddress>(parent) ||
                static_cast<KoCallAddress*>(parent)->baseExpression() != reached)
                return;
            accesses.push_back(static_cast<KoCallAddress*>(parent));
            reached = parent;
        }
        // The element's address would outlive the array it points into.
        if (reached->parent() && isKind<KoReference>(reached->parent()))
            return;
        auto* complete = static_cast<KoCallAddress*>(reached);
        if (!model)
            model = complete;
        else if (!exact_.sameExpression(complete, model))
            return;
    }
    // An array without uses has no element to stand for.
    if (!model)
        return;

    KoUsedVarCollector reads(&exact_);
    reads.walk(model->base());
    reads.walk(model->index());
    KoChangedVarCollector writes(&exact_);
    for (KoInstruction* statement : block->instructions())
        writes.walk(statement);
    // The product is the intersection: one entry both read by the access and written in the block
    // is enough to refuse.
    if (!(reads * writes).isEmpty())
        return;
    // The collector above leaves out conditions and assigned values, `if (i++ > 0)` or `x = (a[i] = 5)`,
    // where the subscripts may change as much: every element use must name the one element.
    KoAssignmentSafety::Reads subscriptReads;
    // Goes from the last subscript to the first and merges their reads: for a[i][j] first j, then
    // i.
    for (KoExpression* level = model; level && isKind<KoCallAddress>(level);
         level = static_cast<KoCallAddress*>(level)->baseExpression()) {
        KoAssignmentSafety::Reads more = KoAssignmentSafety::readsOf(static_cast<KoCallAddress*>(level)->index());
        subscriptReads.variables.insert(more.variables.begin(), more.variables.end());
        subscriptReads.memory |= more.memory;
        subscriptReads.hasSideEffects |= more.hasSideEffects;
    }
    // A subscript such as i++ can name another element at each evaluation.
    if (subscriptReads.hasSideEffects)
        return;
    // Constant subscripts as in a[2] read nothing, so no statement can change which element is
    // meant.
    if (!subscriptReads.variables.empty() || subscriptReads.memory) {
        KoAssignmentSafety::Effects effects;
        for (KoInstruction* statement : block->instructions()) {
            KoAssignmentSafety::Effects more = KoAssignmentSafety::effectsOf(statement);
            effects.written.insert(more.written.begin(), more.written.end());
            effects.writesMemory |= more.writesMemory;
            effects.calls |= more.calls;
            effects.barrier |= more.barrier;
        }
        if (KoAssignmentSafety::interferes(effects, nullptr, subscriptReads))
            return;
    }

    // Innermost first, so an outer access is replaced after its base became the new variable. Only what
    // was really replaced is deleted.
    std::vector<KoCallAddress*> replaced;
    // The tree changes from here on; the tests that can refuse the array have all run.
    for (KoCallAddress* access : accesses) {
        auto* variable = new KoCallVar(access->program(), definition->identifier(), block);
        KoExpression* parent = access->parent();
        KoInstruction* statement = access->container();
        access->replaceWith(variable);
        // An access inside an expression must leave the new reference under the same parent; one
        // without a parent is checked by its statement instead.
        bool inPlace =
            parent ? variable->parent() == parent : statement && variable->container() == statement;
        if (inPlace)
            replaced.push_back(access);
        else
            delete variable;
    }
    for (KoCallAddress* access : replaced)
        delete access;
    // The type now fits the plain references: int a[3][4] becomes int a.
    definition->setType(element);
    pass_.setModified(1);
    ++context_.counts.arrayReplacements;
}
