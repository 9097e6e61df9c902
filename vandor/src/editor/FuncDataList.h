// The mark records of the drawings, one per drawing file, in order of adding. Used on the UI thread only.
#pragma once

#include "editor/FuncData.h"

#include <memory>
#include <string_view>
#include <vector>

class FuncDataList {
public:
    // Takes ownership; a null record is ignored.
    void Add(FuncData* record);
    int Count() const { return int(records_.size()); }
    // None outside 0..Count()-1.
    FuncData* Get(int index) const;
    int IndexOf(std::string_view name) const;
    FuncData* FindByName(std::string_view name) const;
    void RemoveAt(int index);
    void RemoveByName(std::string_view name);
    void Clear() { records_.clear(); }

private:
    std::vector<std::unique_ptr<FuncData>> records_;
};
