#include "model/KoKindDispatch.h"

#include "model/KoNodeHeaders.h"

#include <string_view>
#include <unordered_map>

namespace {

// One kind a dispatch function tests for, and how it calls that kind's operation.
struct DispatchedKind {
    std::string_view group;
    std::string_view kind;
    void (*visit)(KoVisitor& visitor, KoObject* node);
};

const DispatchedKind dispatchedKinds[] = {
#define KO_DISPATCHED_NODE(group, kind)                                                                      \
    {#group, #kind,                                                                                          \
     [](KoVisitor& visitor, KoObject* node) { visitor.visit##kind(static_cast<kind*>(node)); }},
#include "model/KoNodeKinds.def"
};

// The kinds of one group, with the entry found for each class so far. Which entry a node takes depends on
// its class alone, so the list is searched once per class and group rather than for every node.
struct Group {
    std::string_view name;
    std::unordered_map<std::string_view, const DispatchedKind*> byClass;
};

bool dispatch(Group& group, KoVisitor& visitor, KoObject* node) {
    auto [known, added] = group.byClass.try_emplace(node->className(), nullptr);
    if (added)
        for (const DispatchedKind& entry : dispatchedKinds)
            if (entry.group == group.name && node->isA(entry.kind)) {
                known->second = &entry;
                break;
            }
    if (!known->second)
        return false;
    known->second->visit(visitor, node);
    return true;
}

} // namespace

namespace KoKindDispatch {

void conditional(KoVisitor& visitor, KoConditional* statement) {
    thread_local Group group{"conditional", {}};
    dispatch(group, visitor, statement);
}

void loop(KoVisitor& visitor, KoLoop* loop) {
    thread_local Group group{"loop", {}};
    dispatch(group, visitor, loop);
}

bool statement(KoVisitor& visitor, KoInstruction* statement) {
    thread_local Group group{"statement", {}};
    return dispatch(group, visitor, statement);
}

bool expression(KoVisitor& visitor, KoExpression* expression) {
    thread_local Group group{"expression", {}};
    return dispatch(group, visitor, expression);
}

bool reference(KoVisitor& visitor, KoCall* reference) {
    thread_local Group group{"reference", {}};
    return dispatch(group, visitor, reference);
}

} // namespace KoKindDispatch
