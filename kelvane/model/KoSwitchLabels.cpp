/*
 * Keeps the labels of one case group and prints them in list order, one per line; an empty list
 * prints nothing.
 */
#include "model/KoSwitchLabels.h"

#include "model/KoSwitchLabel.h"

KoSwitchLabels::~KoSwitchLabels() {
    if (program().tearingDown())
        return;
    // Deletes the labels as well as emptying the list.
    labels_.clearAndDestroy();
}

SourceText& KoSwitchLabels::dump(SourceText& os) {
    return os << className() << "(switch labels)\n";
}

SourceText& KoSwitchLabels::printSource(SourceText& os) {
    for (KoSwitchLabel* label : labels_)
        label->printSource(os) << '\n';
    return os;
}
