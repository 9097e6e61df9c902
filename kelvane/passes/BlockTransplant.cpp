/*
 * Empties one block into a newly allocated one, list by list. Each list is first handed over and
 * then cleared in the old block, so no definition, type or statement stays listed in both.
 */
#include "passes/BlockTransplant.h"

#include "model/KoBlock.h"

KoBlock* transplantBlock(KoBlock* block) {
    auto* moved = new KoBlock(block->program(), nullptr, RWTPtrDlist<KoInstruction>());
    moved->setLine(block->getLine());
    // Definitions first, so that the statements find them from their new block.
    moved->adoptDefinitions(block->definitions());
    block->definitions().clear();
    for (KoTaggedStructure* type : block->structures())
        moved->addStructure(type);
    block->structures().clear();
    for (KoTaggedUnion* type : block->unions())
        moved->addUnion(type);
    block->unions().clear();
    for (KoTaggedType* type : block->typedefs())
        moved->addTypedef(type);
    block->typedefs().clear();
    for (KoEnum* type : block->enums())
        moved->addEnum(type);
    block->enums().clear();
    // The loop walks a copy because the old list is emptied before the first addInstruction.
    const RWTPtrDlist<KoInstruction> statements = block->instructions();
    block->instructions().clear();
    for (KoInstruction* statement : statements)
        moved->addInstruction(statement);
    return moved;
}
