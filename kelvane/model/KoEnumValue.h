// One enumerator: its name and the value the parser counted for it.
#pragma once

#include "model/KoType.h"

#include <cstdint>

// Holds an enumerator as a type node whose name and signed 32-bit value are fixed by the
// constructor, since only getters are offered.
class KoEnumValue : public KoType {
public:
    KO_CLASS(KoEnumValue, KoType)
    KO_INSTANCE_LIST(KoEnumValue)

    KoEnumValue(KoProgram& program);
    KoEnumValue(KoProgram& program, const RWCString& identifier, int32_t value);
    KoEnumValue(const KoEnumValue& other);
    ~KoEnumValue() override;

    void accept(KoVisitor& visitor) override;
    KoType* clone() const override { return new KoEnumValue(*this); }
    // "RED=0", "MINUS=-1".
    SourceText& printSource(SourceText& os) const override;

    const RWCString& identifier() const { return identifier_; }
    int32_t value() const { return value_; }

private:
    RWCString identifier_;
    // Remains 0 when the object is built from the program alone, without a name or value.
    int32_t value_ = 0;
};
