#include "model/KoEnumeratorIndex.h"

#include "model/KoEnum.h"
#include "model/KoEnumValue.h"

#include <iterator>

void KoEnumeratorIndex::follow(const RWTPtrDlist<KoEnum>& list) {
    if (list.stamp() != stamp_ || list.entries() < indexed_) {
        first_.clear();
        indexed_ = 0;
        stamp_ = list.stamp();
    }
    if (indexed_ == list.entries())
        return;
    auto enumeration = list.end();
    std::advance(enumeration, -static_cast<long>(list.entries() - indexed_));
    for (; enumeration != list.end(); ++enumeration)
        for (KoEnumValue* value : (*enumeration)->enumerators())
            first_.try_emplace(value->identifier().str(), value);
    indexed_ = list.entries();
}
