/*
 * Enters each prefix decrement, built or cloned, in its own instance list as well as those of its
 * bases, and sends visitors to visitKoForeMinusMinus.
 */
#include "expressions/KoForeMinusMinus.h"

#include "model/KoVisitor.h"

KO_DEFINE_INSTANCE_LIST(KoForeMinusMinus)

KoForeMinusMinus::KoForeMinusMinus(KoProgram& program, KoCall* operand) : KoModifyingUnary(program, operand) {
    instanceList().append(this);
}

KoForeMinusMinus::KoForeMinusMinus(const KoForeMinusMinus& other) : KoModifyingUnary(other) {
    instanceList().append(this);
}

KoForeMinusMinus::~KoForeMinusMinus() {
    instanceList().remove(this);
}

void KoForeMinusMinus::accept(KoVisitor& visitor) {
    visitor.visitKoForeMinusMinus(this);
}
