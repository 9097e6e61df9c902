// Kind tests by name, for tables of expected kinds written as text.
#pragma once

#include "model/KoObject.h"

#include <stdexcept>
#include <string>
#include <string_view>

// Compares exactly, case included, with the spelling of each kind. An unknown name throws, so a
// misspelt table entry cannot pass for a kind that merely does not match.
inline KoKind kindNamed(std::string_view name) {
    if (name == "KoObject")
        return KoKind::KoObject;
#define KO_NODE(kind, folder)                                                                                \
    if (name == #kind)                                                                                       \
        return KoKind::kind;
#define KO_SHARED_NODE(kind, folder) KO_NODE(kind, folder)
#include "model/KoNodeKinds.def"
    throw std::invalid_argument("no node kind " + std::string(name));
}

// The node must not be null, since it is asked directly.
inline bool hasKindNamed(const KoObject* node, std::string_view name) {
    return node->hasKind(kindNamed(name));
}
