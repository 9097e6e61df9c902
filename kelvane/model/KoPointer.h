// A pointer type; it owns the type pointed to.
#pragma once

#include "model/KoType.h"

class KoPointer : public KoType {
public:
    KO_CLASS(KoPointer, KoType)
    KO_INSTANCE_LIST(KoPointer)

    explicit KoPointer(KoProgram& program, KoType* pointee);
    // The copy points to a clone of the pointee.
    KoPointer(const KoPointer& other);
    ~KoPointer() override;

    KoType* clone() const override { return new KoPointer(*this); }
    // The pointee's C text and "*": char*, char**.
    SourceText& printSource(SourceText& os) const override;
    // "char* p"; a pointer to an array or a function puts its name in parentheses inside the pointee's
    // declarator: int (*p) [3], int (*f) (int).
    SourceText& printDeclaration(const RWCString& name, SourceText& os) const override;
    bool composesDeclarator() const override;
    RWCString& appendLabel(RWCString& label) override;

    KoType* pointee() const { return pointee_; }

protected:
    // The text between the pointee and the name: "*", or the modifier and "*" of a near or far pointer.
    virtual std::string starText() const { return "*"; }

private:
    KoType* pointee_; // held
};
