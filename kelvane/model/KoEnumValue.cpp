/*
 * Ties one enumerator's name and number to the model: every constructor enters the new object in
 * the instance list of its kind, and the destructor takes it out again.
 */
#include "model/KoEnumValue.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoEnumValue)

KoEnumValue::KoEnumValue(KoProgram& program) : KoType(program) {
    instanceList().append(this);
}

KoEnumValue::KoEnumValue(KoProgram& program, const RWCString& identifier, int32_t value)
    : KoType(program), identifier_(identifier), value_(value) {
    instanceList().append(this);
}

// The copy registers itself too, so the destructor's removal has an entry to match.
KoEnumValue::KoEnumValue(const KoEnumValue& other)
    : KoType(other), identifier_(other.identifier_), value_(other.value_) {
    instanceList().append(this);
}

KoEnumValue::~KoEnumValue() {
    instanceList().remove(this);
}

void KoEnumValue::accept(KoVisitor& visitor) {
    visitor.visitKoEnumValue(this);
}

SourceText& KoEnumValue::printSource(SourceText& os) const {
    return os << identifier_ << "=" << value_;
}
