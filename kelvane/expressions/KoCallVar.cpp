/*
 * Binds a name to its definition and keeps that binding right while the statement around it is
 * moved into place. The constructor looks the name up from the block it was written in;
 * setContainer repeats the look-up from the enclosing block and moves the use from the old
 * definition to the new one. The result of the last look-up is remembered so that repeated calls
 * cost little. The bound definition also supplies the name, with writtenName_ taking over when
 * there is none.
 */
#include "expressions/KoCallVar.h"

#include "model/KoBlock.h"
#include "model/KoDefFx.h"
#include "model/KoDefVar.h"
#include "model/KoVisitor.h"
#include "model/ScratchText.h"

KO_DEFINE_INSTANCE_LIST(KoCallVar)

KoCallVar::KoCallVar(KoProgram& program, const RWCString& identifier, KoBlock* scope)
    : KoCall(program), scope_(scope) {
    if (KoDef* found = lookUp(identifier.str()))
        bind(found);
    else
        writtenName_ = identifier;
    resolvedFrom_ = lookUpScope();
    resolvedRevision_ = program.scopeRevision();
    resolvedBinding_ = definition_;
    instanceList().append(this);
}

// The look-up record is not copied, so the copy's first setContainer with a placed statement
// searches afresh.
KoCallVar::KoCallVar(const KoCallVar& other)
    : KoCall(other), scope_(other.scope_), writtenName_(other.writtenName_) {
    if (other.definition_)
        bind(other.definition_);
    instanceList().append(this);
}

KoCallVar::~KoCallVar() {
    if (program().tearingDown())
        return;
    unbind();
    instanceList().remove(this);
}

void KoCallVar::setDefinition(KoDef* definition) {
    // Bound from outside: the next look-up is made whatever the last one found.
    resolvedFrom_ = nullptr;
    // The name must be saved before the binding is cleared, as a bound reference may have no
    // written name of its own. The use lists are left alone here, unlike in bind and unbind.
    if (definition_ && !definition)
        writtenName_ = definition_->identifier();
    definition_ = definition;
}

const RWCString& KoCallVar::variableName() const {
    return definition_ ? definition_->identifier() : writtenName_;
}

// Looked up from the block around the containing statement; before the reference has one (and inside
// statements that keep their block apart, such as return), from the block it was written in.
KoBlock* KoCallVar::lookUpScope() const {
    KoInstruction* from = container_ ? container_->container() : nullptr;
    while (from && !isKind<KoBlock>(from))
        from = from->container();
    return from ? static_cast<KoBlock*>(from) : scope_;
}

KoDef* KoCallVar::lookUp(std::string_view name) const {
    KoBlock* block = lookUpScope();
    return block ? block->findDefinition(name, nullptr) : nullptr;
}

// Expects a non-null definition. The use registered here is what unbind later removes, so the two
// must treat the same kinds alike.
void KoCallVar::bind(KoDef* definition) {
    definition_ = definition;
    if (isKind<KoDefVar>(definition))
        static_cast<KoDefVar*>(definition)->addUse(this);
    else if (isKind<KoDefFx>(definition))
        static_cast<KoDefFx*>(definition)->addReference(this);
}

void KoCallVar::unbind() {
    if (!definition_)
        return;
    if (isKind<KoDefVar>(definition_))
        static_cast<KoDefVar*>(definition_)->uses().remove(this);
    else if (isKind<KoDefFx>(definition_))
        static_cast<KoDefFx*>(definition_)->removeReference(this);
    definition_ = nullptr;
}

void KoCallVar::setContainer(KoInstruction* container) {
    KoExpression::setContainer(container);
    // A statement not yet placed in another one gives no better starting point, so the present
    // binding stays.
    if (!container || !container->container() || variableName().isNull())
        return;
    KoBlock* scope = lookUpScope();
    const unsigned long long revision = program().scopeRevision();
    if (scope && scope == resolvedFrom_ && revision == resolvedRevision_ && definition_ == resolvedBinding_)
        return;
    // The search comes before unbind because variableName reads the bound definition. If an inner
    // block declares its own x, a reference bound to the outer x moves to the inner one; if
    // nothing is found, the old binding stays.
    KoDef* found = scope ? scope->findDefinition(variableName().str(), nullptr) : nullptr;
    if (found && found != definition_) {
        unbind();
        bind(found);
    }
    resolvedFrom_ = scope;
    resolvedRevision_ = revision;
    resolvedBinding_ = definition_;
}

void KoCallVar::accept(KoVisitor& visitor) {
    visitor.visitKoCallVar(this);
}

SourceText& KoCallVar::dump(SourceText& os) {
    return os << className() << "(" << variableName() << ")\n";
}
