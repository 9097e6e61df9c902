/*
 * Lists each node, made or copied, with its program, takes it out on destruction, and makes its
 * diagram box on demand.
 */
#include "model/KoObject.h"

#include "model/KoProgram.h"

#include <iostream>

KoObject::KoObject(KoProgram& program) : program_(&program) {
    program_->nodes().append(this);
}

KoObject::KoObject(const KoObject& other) : program_(other.program_) {
    program_->nodes().append(this);
}

KoObject::~KoObject() {
    program_->nodes().remove(this);
}

SourceText& KoObject::dump(SourceText& os) {
    return os << className() << "(Object)\n";
}

const KoDiagramBox KoObject::emptyBox;

void KoObject::makeBox() {
    KoDiagramBoxes& boxes = program_->diagramBoxes();
    box_ = boxes.make();
    // Stored with the pointer so that hasBox rejects the box once the program's boxes reach
    // another generation.
    boxGeneration_ = boxes.generation();
}

int KoObject::labelLength() {
    RWCString label;
    appendLabel(label);
    return static_cast<int>(label.length()) + 2;
}
