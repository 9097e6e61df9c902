// Kind tests for model nodes, from the one list of node kinds (model/KoNodeKinds.def):
//
//   if (isKind<KoLoop>(statement)) ...                 true for a loop of any kind
//   if (auto* loop = kindCast<KoWhile>(statement)) ... the node as a KoWhile, or null
//   if (isAnyKind<KoAdd, KoMinus>(expression)) ...
//   if (isExactKind<KoStructure>(type)) ...            a KoStructure, not a KoTaggedStructure
//
// A node answers for its own kind and for every base kind up to and including its family base (statement,
// expression, definition, type), never for the classes above that: a KoDefVar is a KoDefVar and a KoDef
// but not a KoInstruction. Each class keeps the set of kinds it answers for as a constant (KO_CLASS), so a
// test is one virtual call and one bit test. A null node is of no kind.
#pragma once

#include <cstdint>
#include <type_traits>

class KoObject;
#define KO_NODE(kind, folder) class kind;
#define KO_SHARED_NODE(kind, folder) class kind;
#include "model/KoNodeKinds.def"

// KoObject stands for a plain node that is of no kind from the list.
enum class KoKind : std::uint8_t {
    KoObject,
#define KO_NODE(kind, folder) kind,
#define KO_SHARED_NODE(kind, folder) kind,
#include "model/KoNodeKinds.def"
    count
};

// A set of kinds, small enough to be a constant of every class.
class KoKindSet {
public:
    constexpr KoKindSet() = default;
    constexpr KoKindSet with(KoKind kind) const {
        KoKindSet set = *this;
        set.words_[word(kind)] |= bit(kind);
        return set;
    }
    constexpr bool contains(KoKind kind) const { return words_[word(kind)] & bit(kind); }

private:
    static constexpr unsigned word(KoKind kind) { return static_cast<unsigned>(kind) / 64; }
    static constexpr std::uint64_t bit(KoKind kind) {
        return std::uint64_t{1} << static_cast<unsigned>(kind) % 64;
    }
    static_assert(static_cast<unsigned>(KoKind::count) <= 128, "more kinds than a kind set holds");
    std::uint64_t words_[2] = {0, 0};
};

// The kinds a node of the kind answers for.
KoKindSet kindSetOf(KoKind kind);

// The kind of a class, known from its declaration alone.
template <class T> struct KoKindOf;
template <> struct KoKindOf<KoObject> { static constexpr KoKind value = KoKind::KoObject; };
#define KO_NODE(kind, folder)                                                                                \
    template <> struct KoKindOf<kind> { static constexpr KoKind value = KoKind::kind; };
#define KO_SHARED_NODE(kind, folder) KO_NODE(kind, folder)
#include "model/KoNodeKinds.def"

template <class T, class Node> bool isKind(const Node* node) {
    return node && node->hasKind(KoKindOf<T>::value);
}

// Of the kind itself, not of a kind derived from it.
template <class T, class Node> bool isExactKind(const Node* node) {
    return node && node->kind() == KoKindOf<T>::value;
}

template <class... Ts, class Node> bool isAnyKind(const Node* node) {
    return node && (node->hasKind(KoKindOf<Ts>::value) || ...);
}

template <class T, class Node> auto kindCast(Node* node) {
    using Result = std::conditional_t<std::is_const_v<Node>, const T*, T*>;
    return isKind<T>(node) ? static_cast<Result>(node) : nullptr;
}
