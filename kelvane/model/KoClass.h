// The identity every model class carries: its class name, its kind and the kinds it answers for (its own
// and its base's, see model/KoKind.h), and a list of its live instances kept by the node's program
// (KoProgram).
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
// up to its family base. The class needs an entry in model/KoListedClasses.def.
#pragma once

#include "model/KoInstanceList.h"
#include "model/KoProgram.h"
#include "model/KoKind.h"

#include <string_view>

// clang-format off
#define KO_CLASS(Class, Base)                                                                                \
    static constexpr std::string_view staticClassName = #Class;                                              \
    std::string_view className() const override { return staticClassName; }                                  \
    static constexpr KoKindSet staticKinds = Base::staticKinds.with(KoKind::Class);                          \
    KoKind kind() const override { return KoKind::Class; }                                                   \
    bool hasKind(KoKind kind) const override { return staticKinds.contains(kind); }

// A family base (statement, expression, definition, type) answers only for its own kind.
#define KO_FAMILY_BASE(Class)                                                                                \
    static constexpr std::string_view staticClassName = #Class;                                              \
    std::string_view className() const override { return staticClassName; }                                  \
    static constexpr KoKindSet staticKinds = KoKindSet().with(KoKind::Class);                                \
    KoKind kind() const override { return KoKind::Class; }                                                   \
    bool hasKind(KoKind kind) const override { return staticKinds.contains(kind); }

// The slot is the object's own position in its class's list; only the list reads or writes it. The list is
// the one of the node's own program.
#define KO_INSTANCE_LIST(Class)                                                                              \
    static constexpr KoListId listId = KoListId::Class;                                                      \
    KoInstanceList<Class>& instanceList() { return program().list<Class>(); }                                \
    KoInstanceSlot<Class> instanceSlot_;

// Nothing is left to define out of line; the macro stays so that every listed class says so in one place.
#define KO_DEFINE_INSTANCE_LIST(Class)
// clang-format on
