/*
 * Builds the name map by giving the follower two actions, one that empties the map and one that
 * adds an enumeration's enumerators.
 */
#include "model/KoEnumeratorIndex.h"

#include "model/KoEnum.h"
#include "model/KoEnumValue.h"

void KoEnumeratorIndex::follow(const RWTPtrDlist<KoEnum>& list) {
    follower_.follow(
        list, [this] { first_.clear(); },
        [this](KoEnum* enumeration) {
            // try_emplace leaves an existing entry alone: if two enumerations both have RED, the
            // earlier object stays.
            for (KoEnumValue* value : enumeration->enumerators())
                first_.try_emplace(value->identifier().str(), value);
        });
}
