// The identity every model class carries: its class name, its kind and the kinds it answers for (its own
// and its base's, see model/KoKind.h), and a process-wide list of its live instances.
//
//   class KoBreak : public KoInstruction {
//   public:
//       KO_CLASS(KoBreak, KoInstruction)
//       KO_INSTANCE_LIST(KoBreak)
//       ...
//   };
//   KO_DEFINE_INSTANCE_LIST(KoBreak)      // in KoBreak.cpp
//
// Constructors (the copy constructor included) append the object to instanceList() and the destructor
// removes it; each class does so for its own list, so an object is listed under its class and every base
// up to its family base.
#pragma once

#include "model/KoInstanceList.h"
#include "model/KoKind.h"

#include <string_view>

// clang-format off
#define KO_CLASS(Class, Base)                                                                                \
    static constexpr std::string_view staticClassName = #Class;                                              \
    std::string_view className() const override { return staticClassName; }                                  \
    bool isA(std::string_view name) const override { return name == staticClassName || Base::isA(name); }    \
    static constexpr KoKindSet staticKinds = Base::staticKinds.with(KoKind::Class);                          \
    KoKind kind() const override { return KoKind::Class; }                                                   \
    bool hasKind(KoKind kind) const override { return staticKinds.contains(kind); }

// A family base (statement, expression, definition, type) answers only for its own kind.
#define KO_FAMILY_BASE(Class)                                                                                \
    static constexpr std::string_view staticClassName = #Class;                                              \
    std::string_view className() const override { return staticClassName; }                                  \
    bool isA(std::string_view name) const override { return name == staticClassName; }                       \
    static constexpr KoKindSet staticKinds = KoKindSet().with(KoKind::Class);                                \
    KoKind kind() const override { return KoKind::Class; }                                                   \
    bool hasKind(KoKind kind) const override { return staticKinds.contains(kind); }

// The slot is the object's own position in its class's list; only the list reads or writes it.
#define KO_INSTANCE_LIST(Class)                                                                              \
    static KoInstanceList<Class>& instanceList();                                                            \
    KoInstanceSlot<Class> instanceSlot_;

// The list is never destroyed: the model lives until the program ends, and emptying every list on the
// way out would only cost time.
#define KO_DEFINE_INSTANCE_LIST(Class)                                                                       \
    KoInstanceList<Class>& Class::instanceList()                                                             \
    {                                                                                                        \
        static KoInstanceList<Class>& list = *new KoInstanceList<Class>;                                     \
        return list;                                                                                         \
    }
// clang-format on
