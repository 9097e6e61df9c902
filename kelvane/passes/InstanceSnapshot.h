// A copy of a class's live-instance list that a pass walks while it changes the model: objects created
// during the walk are not in it, and deleting one does not disturb the walk.
#pragma once

#include "RWTPtrDlist.h"
#include "model/KoInstanceList.h"

template <class T> RWTPtrDlist<T> instanceSnapshot(const KoInstanceList<T>& list) {
    RWTPtrDlist<T> copy;
    for (T* item : list)
        copy.append(item);
    return copy;
}
