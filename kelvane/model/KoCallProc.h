// A procedure-call statement bound by name to a KoDefProc. Nothing in the analyser builds one.
#pragma once

#include "model/KoInstruction.h"

class KoDef;
class KoDefProc;

class KoCallProc : public KoInstruction {
public:
    KO_CLASS(KoCallProc, KoInstruction)
    KO_INSTANCE_LIST(KoCallProc)

    // Binds to the procedure of that name visible from the container; warns on standard error when
    // there is none. The call owns its arguments.
    KoCallProc(KoProgram& program, const RWCString& procedureName, KoInstruction* container,
               const RWTPtrDlist<KoExpression>& arguments);
    // The copy is one more call of the same procedure, with clones of the arguments.
    KoCallProc(const KoCallProc& other);
    ~KoCallProc() override;

    KoInstruction* clone() const override { return new KoCallProc(*this); }
    // "name(a,b)"; an unbound call writes nothing.
    SourceText& printSource(SourceText& os) override;
    SourceText& dump(SourceText& os) override;
    virtual SourceText& printText(SourceText& os) { return printSource(os); }
    virtual KoDef* getDefinition() { return nullptr; }

    KoDefProc* definition() const { return definition_; }
    void setDefinition(KoDefProc* procedure) { definition_ = procedure; }
    // The bound procedure's identifier, empty when unbound.
    RWCString procedureName() const;
    const RWTPtrDlist<KoExpression>& arguments() const { return arguments_; }

private:
    KoDefProc* definition_ = nullptr;     // not owned
    RWTPtrDlist<KoExpression> arguments_; // owned
};
