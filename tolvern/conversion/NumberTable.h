// A map from 64-bit numbers to values whose entries never move: the element index's nodes and links, one
// look-up for nearly every element made. A slot holds the key itself, so a look-up reads no other entry.
#pragma once

#include "conversion/StableTable.h"

#include <cstdint>

struct NumberKeying {
    using View = uint64_t;
    static uint64_t tag(uint64_t key) { return key; }
    static bool same(uint64_t, uint64_t) { return true; }
    // Keys of one system differ in their low bits only: a multiplication makes the high bits, which choose
    // the slot, depend on all of them.
    static uint64_t spread(uint64_t key) { return key * 0x9E3779B97F4A7C15u; }
};

template <class Value> using NumberTable = StableTable<uint64_t, Value, NumberKeying>;
