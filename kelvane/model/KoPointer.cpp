/*
 * Makes, copies, frees and prints a pointer type, which holds its pointee. A declaration is
 * printed from the outside in: each pointer puts its star before the name and passes the result to
 * its pointee.
 */
#include "model/KoPointer.h"

KO_DEFINE_INSTANCE_LIST(KoPointer)

KoPointer::KoPointer(KoProgram& program, KoType* pointee) : KoType(program), pointee_(hold(pointee)) {
    instanceList().append(this);
}

KoPointer::KoPointer(const KoPointer& other)
    : KoType(other), pointee_(hold(other.pointee_ ? other.pointee_->clone() : nullptr)) {
    instanceList().append(this);
}

KoPointer::~KoPointer() {
    if (program().tearingDown())
        return;
    release(pointee_);
    instanceList().remove(this);
}

SourceText& KoPointer::printSource(SourceText& os) const {
    return printComponent(pointee_, os) << starText();
}

bool KoPointer::composesDeclarator() const {
    return pointee_ && pointee_->composesDeclarator();
}

SourceText& KoPointer::printDeclaration(const RWCString& name, SourceText& os) const {
    // Past this test pointee_ is not null, since composesDeclarator is false without one.
    if (!composesDeclarator())
        return KoType::printDeclaration(name, os);
    RWCString declarator = starText() + std::string(name.str());
    // Only the innermost pointer adds parentheses: for a pointer to a pointer to int[3], p becomes
    // *p, then (**p).
    if (!isKind<KoPointer>(pointee_))
        declarator = "(" + declarator.str() + ")";
    return pointee_->printDeclaration(declarator, os);
}

RWCString& KoPointer::appendLabel(RWCString& label) {
    return appendComponentLabel(pointee_, label).append(starText());
}
