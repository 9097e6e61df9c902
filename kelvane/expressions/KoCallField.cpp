/*
 * Represents a member access as a field name on top of an owned structure expression. Text and
 * label are built around the structure's own, and scope and definition are asked of it, so nested
 * accesses resolve step by step to the variable they start from.
 */
#include "expressions/KoCallField.h"

#include "expressions/ExpressionText.h"

KO_DEFINE_INSTANCE_LIST(KoCallField)

KoCallField::KoCallField(KoProgram& program, const RWCString& fieldName, KoExpression* structure)
    : KoCall(program), structure_(structure), fieldName_(fieldName) {
    if (structure_)
        structure_->setParent(this);
    instanceList().append(this);
}

KoCallField::KoCallField(const KoCallField& other)
    : KoCall(other), structure_(other.structure_ ? other.structure_->clone() : nullptr),
      fieldName_(other.fieldName_) {
    if (structure_)
        structure_->setParent(this);
    instanceList().append(this);
}

KoCallField::~KoCallField() {
    if (program().tearingDown())
        return;
    delete structure_;
    instanceList().remove(this);
}

KoCall* KoCallField::structure() const {
    return structure_ && isKind<KoCall>(structure_) ? static_cast<KoCall*>(structure_) : nullptr;
}

// The parentheses are put in whatever the structure is, so no binding test is needed: a.b.c prints
// as ((a).b).c, and p->f as (p[0]).f.
SourceText& KoCallField::printSource(SourceText& os) {
    if (!structure_)
        return os;
    os << "(";
    structure_->printSource(os);
    return os << ")." << fieldName_;
}

RWCString& KoCallField::appendLabel(RWCString& label) {
    if (!structure_)
        return label;
    return label.append("(").append(labelText(structure_)).append(").").append(fieldName_.str());
}

SourceText& KoCallField::dump(SourceText& os) {
    os << className() << "(Field) ";
    return printSource(os) << "\n";
}

void KoCallField::setContainer(KoInstruction* container) {
    KoCall::setContainer(container);
    if (structure_)
        structure_->setContainer(container);
}

KoBlock* KoCallField::getScope() {
    KoCall* reference = structure();
    return reference ? reference->getScope() : nullptr;
}

// For a.b.c the call passes through a.b to a. A structure that is not a reference gives null, as
// does a function call.
KoDef* KoCallField::getDefinition() {
    KoCall* reference = structure();
    return reference ? reference->getDefinition() : nullptr;
}
