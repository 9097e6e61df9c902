#include "model/KoForwardingVisitor.h"

// Every node kind's header, generated from model/KoNodeKinds.def: passing a node on converts it to its base.
#include "model/KoNodeHeaders.h"

#define KO_FORWARDED_NODE(kind, base, folder)                                                                \
    void KoForwardingVisitor::visit##kind(kind* node) { visit##base(node); }
#include "model/KoNodeKinds.def"
