/*
 * Prints a structure or union member by composing its declarator first and letting the type write
 * the declaration around it.
 */
#include "model/KoField.h"

#include "model/KoArgDatas.h"
#include "model/KoVisitor.h"

#include <sstream>

KO_DEFINE_INSTANCE_LIST(KoField)

KoField::KoField(KoProgram& program) : KoTaggedType(program) {
    instanceList().append(this);
}

KoField::KoField(KoProgram& program, const RWCString& name, KoType* type)
    : KoTaggedType(program, name, type) {
    instanceList().append(this);
}

KoField::KoField(const KoField& other) : KoTaggedType(other), arguments_(other.arguments_) {
    instanceList().append(this);
}

KoField::~KoField() {
    instanceList().remove(this);
}

void KoField::accept(KoVisitor& visitor) {
    visitor.visitKoField(this);
}

SourceText& KoField::printSource(SourceText& os) const {
    RWCString declarator = name_;
    if (arguments_) {
        SourceText composed;
        // The parentheses bind the "*" to the name; without them int *cmp(int a) would declare a
        // function returning a pointer.
        composed << "(*" << name_ << ")";
        arguments_->printSource(composed);
        declarator = composed.str();
    }
    // A member without a type is written as void, with or without a parameter list.
    if (!type_)
        return os << "void " << declarator;
    return type_->printDeclaration(declarator, os);
}
