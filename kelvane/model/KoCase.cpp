/*
 * Owns the labels and the body of one case group, deletes both with it, and prints the labels
 * ahead of the body.
 */
#include "model/KoCase.h"

#include "model/KoBlock.h"
#include "model/KoSwitchLabel.h"
#include "model/KoSwitchLabels.h"

KoCase::~KoCase() {
    if (program().tearingDown())
        return;
    delete labels_;
    delete body_;
}

SourceText& KoCase::dump(SourceText& os) {
    return os << className() << "(case)\n";
}

SourceText& KoCase::printSource(SourceText& os) {
    if (labels_)
        labels_->printSource(os);
    if (body_)
        return body_->printSource(os);
    // Without a body the group still prints an empty pair of braces.
    return os << "{\n}\n";
}

int KoCase::labelCount() const {
    return labels_ ? static_cast<int>(labels_->labels().entries()) : 0;
}
