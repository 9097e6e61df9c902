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
    instanceList().append(this);
}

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
    if (definition_ && !definition)
        writtenName_ = definition_->identifier();
    definition_ = definition;
}

const RWCString& KoCallVar::variableName() const {
    return definition_ ? definition_->identifier() : writtenName_;
}

// Looked up from the block around the containing statement; before the reference has one (and inside
// statements that keep their block apart, such as return), from the block it was written in.
KoDef* KoCallVar::lookUp(std::string_view name) const {
    KoInstruction* from = container_ ? container_->container() : nullptr;
    while (from && !isKind<KoBlock>(from))
        from = from->container();
    KoBlock* block = from ? static_cast<KoBlock*>(from) : scope_;
    return block ? block->findDefinition(name, nullptr) : nullptr;
}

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
    if (!container || !container->container() || variableName().isNull())
        return;
    KoDef* found = lookUp(variableName().str());
    if (!found || found == definition_)
        return;
    unbind();
    bind(found);
}

void KoCallVar::accept(KoVisitor& visitor) {
    visitor.visitKoCallVar(this);
}

SourceText& KoCallVar::dump(SourceText& os) {
    return os << className() << "(" << variableName() << ")\n";
}
