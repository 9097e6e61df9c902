// A map from texts to values whose entries never move: the conversion's names, looked up several times for
// every element made. A slot holds the text's hash; the entry's text is compared only when the hashes are
// equal.
#pragma once

#include "conversion/StableTable.h"
#include "conversion/TextHash.h"

#include <cstdint>
#include <string>
#include <string_view>

struct TextKeying {
    using View = std::string_view;
    static uint64_t tag(std::string_view text) { return textHash(text); }
    // Kept as a string or as a view of a text that outlives the table.
    template <class Key> static bool same(const Key& key, std::string_view text) { return key == text; }
    // The hash's bits are mixed already.
    static uint64_t spread(uint64_t hash) { return hash; }
};

template <class Value> using NameTable = StableTable<std::string, Value, TextKeying>;
