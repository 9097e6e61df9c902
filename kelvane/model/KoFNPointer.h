// A pointer written with the near or far keyword.
#pragma once

#include "model/KoPointer.h"

class KoFNPointer : public KoPointer {
public:
    KO_CLASS(KoFNPointer, KoPointer)
    KO_INSTANCE_LIST(KoFNPointer)

    // Modifier codes.
    enum { NoModifier = 0, Near = 1, Far = 2 };

    KoFNPointer(KoProgram& program, KoType* pointee, int modifier);
    KoFNPointer(const KoFNPointer& other);
    ~KoFNPointer() override;

    KoType* clone() const override { return new KoFNPointer(*this); }

    int modifier() const { return modifier_; }
    // "", "__near" or "__far".
    const char* modifierWord() const;

protected:
    // " __far *": blanks on both sides of the modifier.
    std::string starText() const override;

private:
    int modifier_;
};
