/*
 * Keeps the statements and declarations of one compound statement, prints them as C and resolves
 * names outward through the enclosing blocks. Copying clones the statements, while a definition
 * may be listed by several blocks and points to one of them as its container. Blocks that share
 * definitions are registered with the program under their serial number, so that a block being
 * deleted can hand its definitions on. Statements put into the list get this block as their
 * container, because findDefinition() climbs those links.
 */
#include "model/KoBlock.h"

#include "model/DeclarationSections.h"
#include "model/KoDef.h"
#include "model/KoDefVar.h"
#include "model/KoLink.h"
#include "model/KoProject.h"
#include "model/KoTaggedType.h"
#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoBlock)

void copyInstructionList(const RWTPtrDlist<KoInstruction>& source, RWTPtrDlist<KoInstruction>& destination) {
    // Source and destination must be different lists, since the destination is emptied before the
    // source is read.
    destination.clear();
    for (KoInstruction* statement : source)
        destination.append(statement->clone());
}

KoBlock::KoBlock(KoProgram& program, KoInstruction* container, const RWTPtrDlist<KoInstruction>& statements)
    : KoInstruction(program, container), serial_(program.nextBlockSerial()), statements_(statements) {
    for (KoInstruction* statement : statements_)
        statement->setContainer(this);
    instanceList().append(this);
}

KoBlock::KoBlock(const KoBlock& other)
    : KoInstruction(other), serial_(program().nextBlockSerial()), structures_(other.structures_),
      unions_(other.unions_), typedefs_(other.typedefs_), definitions_(other.definitions_) {
    copyInstructionList(other.statements_, statements_);
    // The source may have been unshared until now, so it is registered too; otherwise the copy's
    // destructor could not find it when handing the definitions back. If it is already registered,
    // emplace leaves that entry alone.
    program().sharingBlocks().emplace(other.serial_, const_cast<KoBlock*>(&other));
    shareDefinitions();
    for (KoDef* definition : definitions_)
        definition->setContainer(this);
    for (KoInstruction* statement : statements_)
        statement->setContainer(this);
    instanceList().append(this);
}

KoBlock::~KoBlock() {
    if (program().tearingDown())
        return;
    // Each statement leaves the list before it is deleted, because destructors such as KoBreak's
    // look for themselves in their block's list.
    for (size_t n = statements_.entries(); n > 0; --n)
        delete statements_.removeFirst();
    instanceList().remove(this);
    // Another block may be made where this one was.
    program().scopesChanged();
    // A copy shares its definitions with the block it was copied from and is their container; give them
    // back to another block that lists them (the first made), so that none is left pointing here.
    auto& sharing = program().sharingBlocks();
    // This block must leave the registry before the search below, or it could be chosen as the
    // holder of its own definitions.
    sharing.erase(serial_);
    for (KoDef* definition : definitions_) {
        // A later copy has made itself the container of these definitions, so they do not point
        // here and stay as they are.
        if (definition->container() != this)
            continue;
        KoBlock* holder = nullptr;
        // With block 4 copied as 7 and then as 9, deleting 9 passes its definitions to 4, the
        // lowest serial that lists them.
        for (auto& [serial, block] : sharing)
            if (block->lists(definition)) {
                holder = block;
                break;
            }
        definition->setContainer(holder);
        // No block lists it any more, so it has left the program with the statements: what its
        // initialiser reads must no longer count as uses of those variables.
        if (!holder && isKind<KoDefVar>(definition))
            static_cast<KoDefVar*>(definition)->dropInitializer();
    }
    structures_.clear();
    unions_.clear();
    typedefs_.clear();
    definitions_.clear();
    enums_.clear();
}

SourceText& KoBlock::printSource(SourceText& os) {
    os << "{\n";
    DeclarationSections::printTypes(*this, os);
    DeclarationSections::printDefinitions(*this, os);
    for (KoInstruction* statement : statements_) {
        statement->printSource(os);
        // A statement prints without its terminator, so "break" becomes "break ;" here; nested
        // blocks and conditionals get none.
        if (!isKind<KoBlock>(statement) && !isKind<KoConditional>(statement))
            os << " ;";
        os << "\n";
    }
    return os << "}\n";
}

void KoBlock::setContainer(KoInstruction* container) {
    KoInstruction::setContainer(container);
    // The statements keep this block as their container, not the new outer one; the call is
    // repeated so that nested statements renew their own links too.
    for (KoInstruction* statement : statements_)
        statement->setContainer(this);
}

void KoBlock::accept(KoVisitor& visitor) {
    visitor.visitKoBlock(this);
}

SourceText& KoBlock::dump(SourceText& os) {
    os << className() << "(Block)\n";
    for (KoInstruction* statement : statements_)
        statement->dump(os);
    return os;
}

void KoBlock::addInstruction(KoInstruction* statement) {
    if (!statement)
        return;
    statements_.append(statement);
    statement->setContainer(this);
}

void KoBlock::adoptDefinitions(const RWTPtrDlist<KoDef>& definitions) {
    program().scopesChanged();
    for (KoDef* definition : definitions) {
        definition->setContainer(this);
        definitions_.append(definition);
    }
}

bool KoBlock::hasDeclarations() const {
    return !definitions_.isEmpty() || !typedefs_.isEmpty() || !structures_.isEmpty() || !unions_.isEmpty();
}

// What is put into this block's list gets this block as its container.
bool KoBlock::replaceInstruction(KoInstruction* old, KoBlock* replacement) {
    size_t index = statements_.index(old);
    if (index == RWTPtrDlist<KoInstruction>::npos)
        return false;
    // A replacement with declarations goes in whole, so that its names keep a scope of their own.
    if (replacement->hasDeclarations()) {
        statements_.insertAt(index, replacement);
        replacement->setContainer(this);
    } else {
        // Each statement goes in ahead of the old one: with a, old, b and a replacement of x, y,
        // the index runs from 1 to 3 and the list becomes a, x, y, old, b before old is removed.
        // An empty replacement just removes old.
        for (KoInstruction* statement : replacement->statements_) {
            statements_.insertAt(index++, statement);
            statement->setContainer(this);
        }
        // The statements now belong here; deleting the emptied block must not take them along.
        replacement->statements_.clear();
    }
    statements_.remove(old);
    return true;
}

bool KoBlock::replaceStatement(KoInstruction* old, KoInstruction* replacement) {
    size_t index = statements_.index(old);
    if (index == RWTPtrDlist<KoInstruction>::npos)
        return false;
    // Inserting first moves the old statement one place on, so the index needs no correction and
    // the old one is then removed by pointer.
    statements_.insertAt(index, replacement);
    replacement->setContainer(this);
    statements_.remove(old);
    return true;
}

bool KoBlock::replaceDefinition(KoDef* old, KoDef* replacement) {
    size_t index = definitions_.index(old);
    if (index == RWTPtrDlist<KoDef>::npos)
        return false;
    // The name index follows this list, so the change is announced before the list is touched, and
    // only once the old definition has been found.
    program().scopesChanged();
    definitions_.insertAt(index, replacement);
    replacement->setContainer(this);
    definitions_.remove(old);
    return true;
}

KoDef* KoBlock::findDefinition(std::string_view identifier, const KoBlock* stop) {
    for (KoInstruction* scope = this; scope; scope = scope->container()) {
        // The test comes before the lookup, so passing this block itself as the stop gives null at
        // once. A null stop lets the search run to the outermost container.
        if (scope == stop)
            return nullptr;
        // Statements between two blocks, such as a conditional, declare nothing and are only
        // climbed through.
        if (!isKind<KoBlock>(scope))
            continue;
        auto* block = static_cast<KoBlock*>(scope);
        if (KoDef* definition = block->definitionIndex_.find(block->definitions_, identifier))
            return definition;
    }
    return nullptr;
}

void KoBlock::shareDefinitions() {
    program().sharingBlocks().emplace(serial_, this);
}

bool KoBlock::lists(KoDef* definition) {
    // The index finds the first of each name; a later one of the same name needs the walk.
    KoDef* named = definitionIndex_.find(definitions_, definition->identifier().str());
    return named == definition || (named && definitions_.contains(definition));
}

KoTaggedType* KoBlock::findTypedef(std::string_view name) {
    return typedefIndex_.find(typedefs_, name);
}

KoEnumValue* KoBlock::findEnumerator(std::string_view name) {
    return enumeratorIndex_.find(enums_, name);
}

std::string_view KoBlock::TypedefName::operator()(const KoTaggedType* type) const {
    return type->name().str();
}

std::string_view KoBlock::DefinitionName::operator()(const KoDef* definition) const {
    return definition->identifier().str();
}
