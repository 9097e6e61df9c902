// A function declaration or definition; a prototype has no body. Its diagram is the diagram of its body.
#pragma once

#include "model/KoDef.h"

class KoArgDatas;
class KoBlock;
class KoCallVar;
class KoType;

class KoDefFx : public KoDef {
public:
    KO_CLASS(KoDefFx, KoDef)
    KO_INSTANCE_LIST(KoDefFx)

    // A declarator of function type; the function holds its type.
    KoDefFx(KoProgram& program, KoInstruction* container, const RWCString& identifier, KoType* type,
            const RWTPtrDlist<KoCallVar>& references, int storageClass);
    // A function header; the parameter list (null for "(void)") is referred to, not owned.
    KoDefFx(KoProgram& program, const RWCString& identifier, KoInstruction* container,
            const RWTPtrDlist<KoCallVar>& references, int storageClass, KoArgDatas* parameters);
    // The copy shares the type as one more holder, refers to the same parameter list, gets a copy of the
    // reference list and has no body and no result type.
    KoDefFx(const KoDefFx& other);
    // Lets go of the type and leaves every reference to the function unbound; the body, the parameters
    // and the result type are not deleted.
    ~KoDefFx() override;

    KoInstruction* clone() const override { return new KoDefFx(*this); }
    // The storage word, " ", the result type and " " (or "void "), the identifier, the parameters (or
    // "(void)") and the body's C text; a prototype ends with its parameters.
    SourceText& printSource(SourceText& os) override;
    void accept(KoVisitor& visitor) override;
    KoType* getType() override { return type_; }

    KoBlock* body() const { return body_; }
    void setBody(KoBlock* body) { body_ = body; }
    KoType* resultType() const { return resultType_; }
    void setResultType(KoType* type) { resultType_ = type; }
    KoArgDatas* parameters() const { return parameters_; }
    void addReference(KoCallVar* reference) { references_.append(reference); }
    RWTPtrDlist<KoCallVar> references() const { return references_; }
    // Forgets a reference that no longer names the function.
    void removeReference(KoCallVar* reference) { references_.remove(reference); }

private:
    KoType* type_ = nullptr;            // held
    RWTPtrDlist<KoCallVar> references_; // the references bound to the function, not owned
    KoArgDatas* parameters_ = nullptr;  // not owned; null means (void)
    KoBlock* body_ = nullptr;           // not owned; null for a prototype
    KoType* resultType_ = nullptr;      // not owned; null means void
};
