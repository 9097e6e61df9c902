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

std::ostream& KoCase::dump(std::ostream& os) {
    return os << className() << "(case)\n";
}

std::ostream& KoCase::printSource(std::ostream& os) {
    if (labels_)
        labels_->printSource(os);
    if (body_)
        return body_->printSource(os);
    return os << "{\n}\n";
}

int KoCase::labelCount() const {
    return labels_ ? static_cast<int>(labels_->labels().entries()) : 0;
}
