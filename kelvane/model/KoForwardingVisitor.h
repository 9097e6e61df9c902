// A visitor whose every operation passes the node on to the operation of its base kind, so that a
// visitor overriding, say, only visitKoExpression and visitKoInstruction sees every expression and every
// statement. visitKoInstruction and visitKoExpression end every chain; type kinds, enumerations and
// unreadable statements are not passed on.
#pragma once

#include "model/KoVisitor.h"

class KoForwardingVisitor : public KoVisitor {
public:
#define KO_FORWARDED_NODE(kind, base, folder) void visit##kind(kind* node) override;
#include "model/KoNodeKinds.def"
};
