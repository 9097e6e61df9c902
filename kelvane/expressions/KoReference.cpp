/*
 * Prints the address-of operator by wrapping the operand in "&" and an empty closing text, so x
 * gives &x. Instances have their own list although visitors share visitKoUnary.
 */
#include "expressions/KoReference.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoReference)

KoReference::KoReference(KoProgram& program, KoExpression* operand) : KoUnary(program, operand) {
    instanceList().append(this);
}

KoReference::KoReference(const KoReference& other) : KoUnary(other) {
    instanceList().append(this);
}

KoReference::~KoReference() {
    instanceList().remove(this);
}

SourceText& KoReference::printSource(SourceText& os) {
    return printWrapped(os, "&", "");
}

void KoReference::accept(KoVisitor& visitor) {
    visitor.visitKoUnary(this);
}
