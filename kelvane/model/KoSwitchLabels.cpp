#include "model/KoSwitchLabels.h"

#include "model/KoSwitchLabel.h"

KoSwitchLabels::~KoSwitchLabels() {
    if (program().tearingDown())
        return;
    labels_.clearAndDestroy();
}

std::ostream& KoSwitchLabels::dump(std::ostream& os) {
    return os << className() << "(switch labels)\n";
}

std::ostream& KoSwitchLabels::printSource(std::ostream& os) {
    for (KoSwitchLabel* label : labels_)
        label->printSource(os) << std::endl;
    return os;
}
