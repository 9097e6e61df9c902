#include "model/KoKindDispatch.h"

#include "model/KoNodeHeaders.h"

#include <array>
#include <string_view>

namespace {

// One kind a dispatch function tests for, and how it calls that kind's operation.
struct DispatchedKind {
    std::string_view group;
    KoKind kind;
    void (*visit)(KoVisitor& visitor, KoObject* node);
};

const DispatchedKind dispatchedKinds[] = {
#define KO_DISPATCHED_NODE(group, kind)                                                                      \
    {#group, KoKind::kind,                                                                                   \
     [](KoVisitor& visitor, KoObject* node) { visitor.visit##kind(static_cast<kind*>(node)); }},
#include "model/KoNodeKinds.def"
};

// The entry each kind of node takes in one group, or null: which entry a node takes depends on its kind
// alone, so the list is searched once per group, when the group is first used.
class Group {
public:
    explicit Group(std::string_view name) {
        for (unsigned kind = 0; kind < byKind_.size(); ++kind)
            for (const DispatchedKind& entry : dispatchedKinds)
                if (entry.group == name && kindSetOf(static_cast<KoKind>(kind)).contains(entry.kind)) {
                    byKind_[kind] = &entry;
                    break;
                }
    }

    bool dispatch(KoVisitor& visitor, KoObject* node) const {
        const DispatchedKind* entry = byKind_[static_cast<unsigned>(node->kind())];
        if (!entry)
            return false;
        entry->visit(visitor, node);
        return true;
    }

private:
    std::array<const DispatchedKind*, static_cast<unsigned>(KoKind::count)> byKind_{};
};

} // namespace

KoKindSet kindSetOf(KoKind kind) {
    switch (kind) {
#define KO_NODE(kind, folder)                                                                                \
    case KoKind::kind:                                                                                       \
        return kind::staticKinds;
#define KO_SHARED_NODE(kind, folder) KO_NODE(kind, folder)
#include "model/KoNodeKinds.def"
    default:
        return KoObject::staticKinds;
    }
}

namespace KoKindDispatch {

void conditional(KoVisitor& visitor, KoConditional* statement) {
    static const Group group("conditional");
    group.dispatch(visitor, statement);
}

void loop(KoVisitor& visitor, KoLoop* loop) {
    static const Group group("loop");
    group.dispatch(visitor, loop);
}

bool statement(KoVisitor& visitor, KoInstruction* statement) {
    static const Group group("statement");
    return group.dispatch(visitor, statement);
}

bool expression(KoVisitor& visitor, KoExpression* expression) {
    static const Group group("expression");
    return group.dispatch(visitor, expression);
}

bool reference(KoVisitor& visitor, KoCall* reference) {
    static const Group group("reference");
    return group.dispatch(visitor, reference);
}

} // namespace KoKindDispatch
