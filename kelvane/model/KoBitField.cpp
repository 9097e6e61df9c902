/*
 * Models a bit-field member on top of KoField by adding a width, and prints it as type, blank,
 * optional name, colon and width; each constructor enters the object in its class's instance list
 * and the destructor takes it out.
 */
#include "model/KoBitField.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoBitField)

KoBitField::KoBitField(KoProgram& program) : KoField(program) {
    instanceList().append(this);
}

KoBitField::KoBitField(KoProgram& program, KoType* type, uint32_t width, const RWCString& name)
    : KoField(program, name, type), width_(width) {
    instanceList().append(this);
}

KoBitField::KoBitField(const KoBitField& other) : KoField(other), width_(other.width_) {
    instanceList().append(this);
}

KoBitField::~KoBitField() {
    instanceList().remove(this);
}

void KoBitField::accept(KoVisitor& visitor) {
    visitor.visitKoBitField(this);
}

SourceText& KoBitField::printSource(SourceText& os) const {
    printComponent(type_, os) << " ";
    if (!name_.isNull())
        os << name_;
    return os << ":" << width_;
}
