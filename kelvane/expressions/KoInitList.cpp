/*
 * Holds the elements of a brace list as owned children, passing printing, the containing statement
 * and the search for calls on to each in source order.
 */
#include "expressions/KoInitList.h"

#include "expressions/ExpressionText.h"
#include "expressions/KoCall.h"

KO_DEFINE_INSTANCE_LIST(KoInitList)

KoInitList::KoInitList(KoProgram& program, const RWTPtrDlist<KoExpression>& elements)
    : KoExpression(program), elements_(elements) {
    for (KoExpression* element : elements_)
        element->setParent(this);
    instanceList().append(this);
}

KoInitList::KoInitList(const KoInitList& other) : KoExpression(other) {
    copyExpressionList(other.elements_, elements_);
    // A cloned element can still carry the original list as its parent, copied by the KoExpression
    // copy constructor, so it is redirected here.
    for (KoExpression* element : elements_)
        element->setParent(this);
    instanceList().append(this);
}

KoInitList::~KoInitList() {
    // While the program is being torn down, the elements are neither deleted nor is this node
    // taken off its own list here.
    if (program().tearingDown())
        return;
    elements_.clearAndDestroy();
    instanceList().remove(this);
}

SourceText& KoInitList::printSource(SourceText& os) {
    os << "{";
    bool first = true;
    for (KoExpression* element : elements_) {
        // The comma goes before each element but the first, so an empty list prints as {} and
        // three elements get two commas.
        if (!first)
            os << ",";
        first = false;
        element->printSource(os);
    }
    return os << "}";
}

RWCString& KoInitList::appendLabel(RWCString& label) {
    label.append("{");
    bool first = true;
    for (KoExpression* element : elements_) {
        if (!first)
            label.append(",");
        first = false;
        label.append(labelText(element));
    }
    return label.append("}");
}

SourceText& KoInitList::dump(SourceText& os) {
    os << className() << "(InitList) ";
    return printSource(os) << "\n";
}

void KoInitList::setContainer(KoInstruction* container) {
    KoExpression::setContainer(container);
    for (KoExpression* element : elements_)
        element->setContainer(container);
}

RWTPtrDlist<KoCall> KoInitList::getCalls() {
    RWTPtrDlist<KoCall> calls;
    for (KoExpression* element : elements_)
        for (KoCall* call : element->getCalls())
            calls.append(call);
    return calls;
}

void KoInitList::addInitializer(KoExpression* element) {
    if (!element)
        return;
    // The element's container stays as it was; a later setContainer on the list sets it.
    elements_.append(element);
    element->setParent(this);
}
