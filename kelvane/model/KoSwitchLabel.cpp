/*
 * Writes one case or default label, as box text or as C text, with a null expression marking the
 * default label in both. The label deletes its expression, except while the program is tearing
 * down.
 */
#include "model/KoSwitchLabel.h"

#include "expressions/KoExpression.h"

KoSwitchLabel::~KoSwitchLabel() {
    if (program().tearingDown())
        return;
    // The header only declares KoExpression, so the delete stands here, where the full type is
    // known and its destructor runs.
    delete expression_;
}

SourceText& KoSwitchLabel::dump(SourceText& os) {
    return os << className() << "(switch label)\n";
}

RWCString& KoSwitchLabel::appendLabel(RWCString& label) {
    if (!expression_)
        return label.append("default:");
    RWCString value;
    expression_->appendLabel(value);
    return label.append("case ").append(value.str()).append(":");
}

SourceText& KoSwitchLabel::printSource(SourceText& os) {
    if (!expression_)
        return os << "default:";
    os << "case ";
    expression_->printSource(os);
    return os << ":";
}
