// A reference to a variable or a function by its name, bound to the definition visible where it is
// written. Prints as the name and is drawn as a white box.
#pragma once

#include "expressions/KoCall.h"

class KoCallVar : public KoCall {
public:
    KO_CLASS(KoCallVar, KoCall)
    KO_INSTANCE_LIST(KoCallVar)

    // Binds to the definition of `identifier` visible from `scope`; an unbound reference keeps the name.
    KoCallVar(KoProgram& program, const RWCString& identifier, KoBlock* scope);
    // The copy is bound to the same definition, as one more use of it.
    KoCallVar(const KoCallVar& other);
    ~KoCallVar() override;

    KoExpression* clone() const override { return new KoCallVar(*this); }
    SourceText& printSource(SourceText& os) override { return os << variableName(); }
    // Stores the statement and binds again to the definition visible from it.
    void setContainer(KoInstruction* container) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;
    RWCString& appendLabel(RWCString& label) override { return label.append(variableName().str()); }
    KoBlock* getScope() override { return scope_; }
    KoDef* getDefinition() override { return definition_; }

    // The bound definition's identifier, else the name as written.
    const RWCString& variableName() const;
    KoDef* definition() const { return definition_; }
    // Stores the binding; a definition that goes away unbinds its references so. An unbound reference
    // keeps the identifier it had, so it still prints its name.
    void setDefinition(KoDef* definition);

private:
    // The block a look-up starts from.
    KoBlock* lookUpScope() const;
    KoDef* lookUp(std::string_view name) const;
    void bind(KoDef* definition);
    void unbind();

    KoBlock* scope_;              // the block the reference was written in, not owned
    RWCString writtenName_;       // the name as written, used while no definition is bound
    KoDef* definition_ = nullptr; // a KoDefVar or KoDefFx, not owned
    // The last look-up: the block it started from (not owned; null when there is none to go by), the
    // program's scope revision then and the binding it left. A statement is put into its block, then each
    // enclosing statement into its own, and every step hands the reference its statement again: while
    // none of these has changed, a look-up would find what it found.
    const KoBlock* resolvedFrom_ = nullptr;
    unsigned long long resolvedRevision_ = 0;
    KoDef* resolvedBinding_ = nullptr;
};
