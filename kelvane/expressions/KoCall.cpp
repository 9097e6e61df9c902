#include "expressions/KoCall.h"

#include "diagram/KoGrid.h"
#include "model/KoBlock.h"
#include "model/KoDef.h"
#include "model/KoLink.h"
#include "model/KoVisitor.h"

#include <algorithm>

KO_DEFINE_INSTANCE_LIST(KoCall)

KoCall::KoCall() {
    instanceList().append(this);
}

KoCall::KoCall(const KoCall& other) : KoExpression(other), representative_(other.representative_) {
    instanceList().append(this);
}

KoCall::~KoCall() {
    instanceList().remove(this);
}

SvgWriter& KoCall::drawSvg(SvgWriter& os) {
    return os << className();
}

std::ostream& KoCall::dump(std::ostream& os) {
    os << className() << "(Call) ";
    return printSource(os) << "\n";
}

bool KoCall::refersToArgumentOrFileLevel() {
    KoDef* definition = getDefinition();
    if (!definition)
        return false;
    KoBlock* scope = definition->scope();
    return definition->storageClass() == KoDef::Argument || (scope && isKind<KoFile>(scope));
}

const RWCString& KoCall::getName(DrawingContext& context) {
    if (refersToArgumentOrFileLevel()) {
        if (name_.isNull()) {
            const char* letter = getDefinition()->storageClass() == KoDef::Argument ? "V" : "P";
            name_ = letter + std::to_string(context.nextElementNumber());
        }
        return name_;
    }
    return KoObject::getName(context);
}

KoObject* KoCall::diagramNode() {
    if (inputs_.isEmpty())
        return !representative_ || representative_ == this ? this : nullptr;
    return KoObject::diagramNode();
}

void KoCall::layout(DrawingContext& context) {
    labelLen_ = labelLength();
    computeSize();
    KoGrid* grid = context.currentGrid();
    if (!grid)
        return;
    if (!isAssignmentTarget()) {
        if (representative_ != this)
            return;
        column_ = 0;
        row_ = grid->rowCount();
        grid->place(this);
        return;
    }
    KoLink* input = inputs_.first();
    if (!input || !input->source())
        return;
    KoObject* source = input->source();
    int m = 0;
    for (KoLink* link : source->outputs())
        m = std::max(m, link->target()->column() - 1);
    column_ = std::max(source->column(), m) + 1;
    row_ = input->outPort() == 0 ? source->row() : grid->rowCount();
    grid->place(this);
}

RWTPtrDlist<KoCall> KoCall::getCalls() {
    RWTPtrDlist<KoCall> calls;
    calls.append(this);
    return calls;
}

void KoCall::accept(KoVisitor& visitor) {
    visitor.visitKoCall(this);
}

bool KoCall::isAssignmentTarget() {
    return parent_ && isKind<KoCall>(parent_) && isKind<KoAssignment>(parent_) && parent_->assigns(this);
}
