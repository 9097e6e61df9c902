// Scopes, name look-ups, comments and the placement of statements in their blocks.
#include "building/ModelParseActions.h"

#include "building/CommentFlush.h"
#include "building/ModelParseActionsHandles.h"
#include "model/KoBlock.h"
#include "model/KoCase.h"
#include "model/KoDefVar.h"
#include "model/KoEnum.h"
#include "model/KoEnumValue.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"
#include "model/KoTaggedStructure.h"
#include "model/KoTaggedType.h"
#include "model/KoTaggedUnion.h"

using namespace ModelHandles;

namespace {

// The first element of one of a block's lists that `matches`, searched from `from` outwards.
template <class Item, class Matches>
Item* findOutwards(KoBlock* from, RWTPtrDlist<Item>& (KoBlock::*list)(), Matches matches) {
    for (KoInstruction* statement = from; statement; statement = statement->container()) {
        if (!isKind<KoBlock>(statement))
            continue;
        for (Item* item : (static_cast<KoBlock*>(statement)->*list)())
            if (matches(item))
                return item;
    }
    return nullptr;
}

} // namespace

KoBlock* ModelParseActions::enclosingBlock(KoBlock* block) {
    for (KoInstruction* statement = block ? block->container() : nullptr; statement;
         statement = statement->container())
        if (isKind<KoBlock>(statement))
            return static_cast<KoBlock*>(statement);
    return nullptr;
}

// Both are asked for every identifier the scanner reads: each block looks up through its own index.
KoTaggedType* ModelParseActions::findTypedef(std::string_view name) const {
    for (KoInstruction* statement = currentScope(); statement; statement = statement->container())
        if (isKind<KoBlock>(statement))
            if (KoTaggedType* found = static_cast<KoBlock*>(statement)->findTypedef(name))
                return found;
    return nullptr;
}

KoTaggedStructure* ModelParseActions::findStructure(std::string_view tag) const {
    return findOutwards(currentScope(), &KoBlock::structures,
                        [tag](KoTaggedStructure* type) { return type->tag().str() == tag; });
}

KoTaggedUnion* ModelParseActions::findUnion(std::string_view tag) const {
    return findOutwards(currentScope(), &KoBlock::unions,
                        [tag](KoTaggedUnion* type) { return type->tag().str() == tag; });
}

KoEnum* ModelParseActions::findEnumeration(std::string_view tag) const {
    return findOutwards(currentScope(), &KoBlock::enums,
                        [tag](KoEnum* type) { return !tag.empty() && type->tag().str() == tag; });
}

KoEnumValue* ModelParseActions::findEnumValue(std::string_view name) const {
    for (KoInstruction* statement = currentScope(); statement; statement = statement->container())
        if (isKind<KoBlock>(statement))
            if (KoEnumValue* found = static_cast<KoBlock*>(statement)->findEnumerator(name))
                return found;
    return nullptr;
}

void ModelParseActions::followFile() {
    KoBlock* file = currentScope();
    while (file && !isKind<KoFile>(file) && enclosingBlock(file))
        file = enclosingBlock(file);
    if (file == file_)
        return;
    file_ = file;
    openAggregates_.clear();
    unseenStructures_.clear();
    unseenUnions_.clear();
    unseenEnumerations_.clear();
}

bool ModelParseActions::isTypedefName(const RWCString& name) {
    return typeAndValueNames_.contains(name.str()) && findTypedef(name.str()) != nullptr;
}

bool ModelParseActions::isEnumValue(const RWCString& name) {
    return typeAndValueNames_.contains(name.str()) && findEnumValue(name.str()) != nullptr;
}

void ModelParseActions::addComment(const RWCString& text, int kind, int line) {
    flushComment(currentScope(), text.str(), kind, line);
}

ParseStmt* ModelParseActions::openBlock() {
    auto* block = new KoBlock(program_, currentScope(), RWTPtrDlist<KoInstruction>());
    currentScope_ = block;
    RWTPtrDlist<KoDef> parameters;
    for (KoDefVar* parameter : pendingParameters_)
        parameters.append(parameter);
    block->adoptDefinitions(parameters);
    pendingParameters_.clear();
    return handle(static_cast<KoInstruction*>(block));
}

void ModelParseActions::closeBlock() {
    // A file is never left: braces are balanced by the grammar, and the driver starts each file afresh.
    if (KoBlock* enclosing = enclosingBlock(currentScope()))
        currentScope_ = enclosing;
}

void ModelParseActions::openCaseBlock() {
    currentScope_ = new KoBlock(program_, currentScope(), RWTPtrDlist<KoInstruction>());
}

ParseCase* ModelParseActions::closeCaseBlock(const ParseLabelList& labels) {
    auto* caseLabels = new KoSwitchLabels(program_);
    for (ParseLabel* label : labels)
        caseLabels->add(node(label));
    KoBlock* body = currentScope();
    closeBlock();
    // A case whose statements are one compound statement takes that block as its body, as the printed
    // case writes its body: reading the printed source back gives the same model, not one more block.
    if (!body->hasDeclarations() && body->enums().isEmpty() && body->instructions().entries() == 1 &&
        isKind<KoBlock>(body->instructions().first())) {
        auto* inner = static_cast<KoBlock*>(body->instructions().removeFirst());
        inner->setContainer(body->container());
        delete body;
        body = inner;
    }
    return handle(new KoCase(program_, caseLabels, body));
}

void ModelParseActions::addStatement(ParseStmt* statement) {
    addStatementTo(currentScope(), node(statement));
}
