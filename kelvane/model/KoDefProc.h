// A procedure declaration, whose type is the shared void(void) signature. Nothing in the analyser builds
// one (prototypes are KoDefFx objects without a body); the shared signature is made at start.
#pragma once

#include "model/KoDef.h"

class KoArgDatas;
class KoCallProc;
class KoSignature;

class KoDefProc : public KoDef {
public:
    KO_CLASS(KoDefProc, KoDef)
    KO_INSTANCE_LIST(KoDefProc)

    // The procedure owns its body (null for a prototype) and refers to its parameters and result type.
    KoDefProc(KoProgram& program, const RWCString& identifier, KoInstruction* container, KoInstruction* body,
              const RWTPtrDlist<KoCallProc>& calls, int storageClass, KoArgDatas* parameters,
              KoType* resultType);
    // The copy owns a clone of the body and has no calls.
    KoDefProc(const KoDefProc& other);
    // Deletes the body and leaves every call of the procedure unbound.
    ~KoDefProc() override;

    KoInstruction* clone() const override { return new KoDefProc(*this); }
    // The result type or "void ", the identifier, the parameters or "(void)", the body or ";".
    SourceText& printSource(SourceText& os) override;
    void accept(KoVisitor& visitor) override;
    KoType* getType() override;

    // Builds the shared void(void) signature once; later calls keep it.

    void addCall(KoCallProc* call) { calls_.append(call); }
    RWTPtrDlist<KoCallProc>& calls() { return calls_; }
    KoInstruction* body() const { return body_; }
    KoArgDatas* parameters() const { return parameters_; }
    KoType* resultType() const { return resultType_; }
    void setResultType(KoType* type) { resultType_ = type; }

private:
    RWTPtrDlist<KoCallProc> calls_; // the calls bound to the procedure, not owned
    KoInstruction* body_;           // owned
    KoArgDatas* parameters_;        // not owned; null means (void)
    KoType* resultType_;            // not owned; null means void
};
