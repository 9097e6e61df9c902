/*
 * Keeps the owned mark records and finds them by position or by name, the name functions going
 * through IndexOf.
 */
#include "editor/FuncDataList.h"

void FuncDataList::Add(FuncData* record) {
    if (record)
        records_.emplace_back(record);
}

FuncData* FuncDataList::Get(int index) const {
    if (index < 0 || size_t(index) >= records_.size())
        return nullptr;
    return records_[size_t(index)].get();
}

int FuncDataList::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i]->name.str() == name)
            return int(i);
    // Get and RemoveAt both accept -1, so an unknown name needs no check in FindByName or
    // RemoveByName.
    return -1;
}

FuncData* FuncDataList::FindByName(std::string_view name) const {
    return Get(IndexOf(name));
}

void FuncDataList::RemoveAt(int index) {
    if (index >= 0 && size_t(index) < records_.size())
        records_.erase(records_.begin() + index);
}

void FuncDataList::RemoveByName(std::string_view name) {
    RemoveAt(IndexOf(name));
}
