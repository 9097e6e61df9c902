// The kind tests of every kind of the list, held against the class hierarchy.
#include "KindNames.h"
#include "ModelBuilders.h"
#include "TestNode.h"
#include "model/KoNodeHeaders.h"

#include <gtest/gtest.h>

#include <iterator>
#include <type_traits>

namespace {

// Every class of the list declares its own kind rather than inheriting its base's.
#define KO_NODE(Class, folder)                                                                               \
    static_assert(std::is_same_v<decltype(&Class::kind), KoKind (Class::*)() const>, #Class " has no kind");
#define KO_SHARED_NODE(Class, folder) KO_NODE(Class, folder)
#include "model/KoNodeKinds.def"

// Whether T is the class of the kind or derives from it.
template <class T> bool derivesFrom(KoKind kind) {
    if (kind == KoKind::KoObject)
        return std::is_base_of_v<KoObject, T>;
#define KO_NODE(Class, folder)                                                                               \
    if (kind == KoKind::Class)                                                                               \
        return std::is_base_of_v<Class, T>;
#define KO_SHARED_NODE(Class, folder) KO_NODE(Class, folder)
#include "model/KoNodeKinds.def"
    return false;
}

// Whether the answers of T stop below the class of the kind: T is or derives from a family base (where
// the answers stop) that itself derives from that class.
template <class T> bool stopsBelow(KoKind kind) {
    auto stopsAt = [kind]<class Family>(Family*) {
        return std::is_base_of_v<Family, T> && KoKindOf<Family>::value != kind && derivesFrom<Family>(kind);
    };
    return stopsAt(static_cast<KoInstruction*>(nullptr)) || stopsAt(static_cast<KoExpression*>(nullptr)) ||
           stopsAt(static_cast<KoDef*>(nullptr)) || stopsAt(static_cast<KoType*>(nullptr));
}

struct KindEntry {
    const char* name;
    KoKind kind;
    KoKindSet answers;
    bool (*derivesFrom)(KoKind);
    bool (*stopsBelow)(KoKind);
};

const KindEntry kinds[] = {
    {"KoObject", KoKind::KoObject, KoObject::staticKinds, derivesFrom<KoObject>, stopsBelow<KoObject>},
#define KO_NODE(kind, folder) {#kind, KoKind::kind, kind::staticKinds, derivesFrom<kind>, stopsBelow<kind>},
#define KO_SHARED_NODE(kind, folder) KO_NODE(kind, folder)
#include "model/KoNodeKinds.def"
};

} // namespace

TEST(KoKind, EveryKindAnswersForItselfAndItsBasesUpToItsFamilyBaseAndForNoOther) {
    ASSERT_EQ(std::size(kinds), static_cast<size_t>(KoKind::count));
    for (const KindEntry& node : kinds)
        for (const KindEntry& asked : kinds) {
            bool expected = node.derivesFrom(asked.kind) && !node.stopsBelow(asked.kind);
            EXPECT_EQ(node.answers.contains(asked.kind), expected) << node.name << " as " << asked.name;
        }
}

TEST(KoKind, TestsAndCastsGoThroughTheNodesOwnKind) {
    KoBlock* block = newBlock();
    KoInstruction* statement = block;
    TestNode plain;
    EXPECT_EQ(statement->kind(), KoKind::KoBlock);
    EXPECT_TRUE(isKind<KoInstruction>(statement));
    EXPECT_TRUE((isAnyKind<KoLoop, KoBlock>(statement)));
    EXPECT_FALSE((isAnyKind<KoLoop, KoDef>(statement)));
    EXPECT_EQ(kindCast<KoBlock>(statement), block);
    EXPECT_EQ(kindCast<KoFile>(statement), nullptr);
    EXPECT_EQ(kindCast<KoBlock>(static_cast<KoInstruction*>(nullptr)), nullptr);
    EXPECT_FALSE(isKind<KoObject>(statement));
    EXPECT_TRUE(isKind<KoObject>(&plain));
    const KoInstruction* constant = block;
    static_assert(std::is_same_v<decltype(kindCast<KoBlock>(constant)), const KoBlock*>);
    delete block;
}
