// The one interface through which passes and analyses walk the model: one visit operation per node
// kind, in the fixed order of model/KoNodeKinds.def, each doing nothing by default. A node's accept calls
// exactly one of them and never descends; the visitor decides what to visit next. The kinds that have no
// operation of their own are listed in KoNodeKinds.def.
#pragma once

#define KO_NODE(kind, folder) class kind;
#include "model/KoNodeKinds.def"

class KoVisitor {
public:
    KoVisitor() = default;
    virtual ~KoVisitor() = default;

#define KO_NODE(kind, folder)                                                                                \
    virtual void visit##kind(kind*) {}
#include "model/KoNodeKinds.def"
};
