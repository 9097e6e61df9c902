#include "model/KoKindDispatch.h"

#include "model/KoNodeHeaders.h"

#include <string_view>

namespace {

// One kind a dispatch function tests for, and how it calls that kind's operation.
struct DispatchedKind {
    std::string_view group;
    std::string_view kind;
    void (*visit)(KoVisitor& visitor, KoObject* node);
};

const DispatchedKind dispatchedKinds[] = {
#define KO_DISPATCHED_NODE(group, kind)                                                                      \
    {#group, #kind, [](KoVisitor& visitor, KoObject* node) { visitor.visit##kind(static_cast<kind*>(node)); }},
#include "model/KoNodeKinds.def"
};

bool dispatch(std::string_view group, KoVisitor& visitor, KoObject* node) {
    for (const DispatchedKind& entry : dispatchedKinds)
        if (entry.group == group && node->isA(entry.kind)) {
            entry.visit(visitor, node);
            return true;
        }
    return false;
}

} // namespace

namespace KoKindDispatch {

void conditional(KoVisitor& visitor, KoConditional* statement) {
    dispatch("conditional", visitor, statement);
}

void loop(KoVisitor& visitor, KoLoop* loop) {
    dispatch("loop", visitor, loop);
}

bool statement(KoVisitor& visitor, KoInstruction* statement) {
    return dispatch("statement", visitor, statement);
}

bool expression(KoVisitor& visitor, KoExpression* expression) {
    return dispatch("expression", visitor, expression);
}

bool reference(KoVisitor& visitor, KoCall* reference) {
    return dispatch("reference", visitor, reference);
}

} // namespace KoKindDispatch
