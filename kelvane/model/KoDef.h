// Base of the declarations: what a C declaration introduces into a scope, with its identifier, its
// storage class and, once all files are parsed, the definition it is bound to.
#pragma once

#include "model/KoInstruction.h"

class KoBlock;
class KoType;

class KoDef : public KoInstruction {
public:
    KO_FAMILY_BASE(KoDef)
    KO_INSTANCE_LIST(KoDef)

    // Storage class codes.
    enum { NoStorage = 0, Static = 1, Extern = 2, Register = 3, Argument = 4 };

    KoDef(KoProgram& program, KoInstruction* container, const RWCString& identifier, int storageClass);
    // Copies the identifier and the storage class, not the binding.
    KoDef(const KoDef& other);
    // Leaves the definition list of its scope.
    ~KoDef() override;

    KoInstruction* clone() const override { return new KoDef(*this); }
    // The storage word, " " and a void declaration of the identifier.
    SourceText& printSource(SourceText& os) override;
    void accept(KoVisitor& visitor) override;
    SourceText& dump(SourceText& os) override;
    // The declared type; a plain declaration declares void.
    virtual KoType* getType();

    const RWCString& identifier() const { return identifier_; }
    int storageClass() const { return storageClass_; }
    void setStorageClass(int code) { storageClass_ = code; }
    // The block that declares the definition (its container), null when that is no block.
    KoBlock* scope() const;
    KoDef* definition() const { return definition_; }
    void setDefinition(KoDef* definition) { definition_ = definition; }
    // The storage class as C writes it: " " for none, nothing for a parameter.
    const char* storageWord() const;
    // The storage class as the declare comment of a diagram names it: "auto" for none and for any
    // code it does not know, "argument" for a parameter.
    const char* commentWord() const;
    // Every live declaration bound to this one.
    RWTPtrDlist<KoDef> boundDeclarations() const;

protected:
    RWCString identifier_;
    int storageClass_;
    KoDef* definition_ = nullptr; // the definition bound across files, not owned
};
