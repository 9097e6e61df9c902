// A structure or union member with a bit width; the name is empty for an unnamed bit-field.
#pragma once

#include "model/KoField.h"

#include <cstdint>

class KoBitField : public KoField {
public:
    KO_CLASS(KoBitField, KoField)
    KO_INSTANCE_LIST(KoBitField)

    KoBitField(KoProgram& program);
    // Note the order: type, width, name.
    KoBitField(KoProgram& program, KoType* type, uint32_t width, const RWCString& name);
    KoBitField(const KoBitField& other);
    ~KoBitField() override;

    void accept(KoVisitor& visitor) override;
    KoType* clone() const override { return new KoBitField(*this); }
    // "unsigned int flags:3"; unnamed "int :4".
    SourceText& printSource(SourceText& os) const override;

    uint32_t width() const { return width_; }

private:
    uint32_t width_ = 0;
};
